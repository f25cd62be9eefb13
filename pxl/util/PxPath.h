#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/IPxPath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pxl
{

class PxObject;
class PxPoint;

// Steers an object through a list of nodes at a constant speed: every step it sets the object's
// velocity toward the current node, and the object's own motion moves it. Within one step's travel
// of the node the object is snapped onto it and the next node becomes the target. The mode decides
// what happens at the ends (stop, wrap, or turn back) and can restrict the movement to one axis.
//
// A path is attached by the object's set_path; the object holds the path, the path holds its
// object weakly and does nothing once the object is gone. The nodes are pooled points owned by
// the path: the constructor and start copy the points they are given, and destroy gives the
// path's own points back to the pool.
class PxPath : public IPxPath, public IPxDestroyable, public std::enable_shared_from_this<PxPath>
{
public:
    using NodeList = std::vector<PxPoint*>;
    using Callback = std::function<void(PxPath*)>;

    static constexpr int32_t FORWARD = 0x000000;
    static constexpr int32_t BACKWARD = 0x000001;
    static constexpr int32_t LOOP_FORWARD = 0x000010;
    static constexpr int32_t LOOP_BACKWARD = 0x000100;
    static constexpr int32_t YOYO = 0x001000;
    static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
    static constexpr int32_t VERTICAL_ONLY = 0x100000;

    // Pixels per second.
    double speed = 0;
    // Direction of the last velocity in degrees: 0 up, 90 right, 180 down, -90 left.
    double angle = 0;
    // The object's centre, not its top-left corner, follows the nodes.
    bool autoCenter = true;
    // The object updates the path only while this is set.
    bool active = false;
    // Called at every end, wrap and turn.
    Callback onComplete;
    // The node the object is heading for.
    int32_t nodeIndex = 0;
    // Set once a stopping mode has reached its end, and by cancel.
    bool finished = false;
    std::weak_ptr<PxObject> object;

    // Copies the points given; the caller keeps its own.
    explicit PxPath(const NodeList* nodes = nullptr);
    PxPath(const PxPath&) = delete;
    PxPath& operator=(const PxPath&) = delete;
    ~PxPath() override = default;

    // Replaces the nodes when some are given (copies of the points, or the very list when
    // keepGiven), sets speed (as its absolute value), mode and rotation, and, with nodes, starts
    // from the end the mode begins at. Returns the path.
    std::shared_ptr<PxPath> start(const std::shared_ptr<NodeList>& nodes = nullptr, double speed = 100,
                                  int32_t mode = FORWARD, bool autoRotate = false, bool keepGiven = false);
    std::shared_ptr<PxPath> restart();
    // autoCenter back to true.
    std::shared_ptr<PxPath> reset();
    std::shared_ptr<PxPath> setProperties(double speed = 100, int32_t mode = FORWARD,
                                          bool autoRotate = false);
    // Places the object on the node (the index limited to the list) and steps on as on arrival.
    std::shared_ptr<PxPath> setNode(int32_t index);

    void update(double elapsed) override;
    void calculateVelocity(PxPoint* node, bool onlyX, bool onlyY);
    // Places the object on the current node, steps the index per the mode and returns the new
    // current node, or null when the index is outside the list.
    PxPoint* advancePath(bool placeOnNode = true);
    // Ends the path and stops the object, without onComplete.
    std::shared_ptr<PxPath> cancel();
    // Finished and inactive; gives the object back the immovable flag it had before the path.
    void onEnd();
    // Gives every node back to the pool and lets go of the object and the callback.
    void destroy() override;

    // The live list, not a copy.
    const std::shared_ptr<NodeList>& get_nodes() const { return _nodes; }
    // Makes that very list the node list; null keeps the current one.
    const std::shared_ptr<NodeList>& set_nodes(const std::shared_ptr<NodeList>& nodes);

    // The node lists' operations; none of them changes nodeIndex.
    std::shared_ptr<PxPath> add(double x, double y);
    // A negative index adds nothing; one past the end appends.
    std::shared_ptr<PxPath> addAt(double x, double y, int32_t index);
    // A copy of the node, or with keepGiven the node itself, which the path then owns.
    std::shared_ptr<PxPath> addPoint(PxPoint* node, bool keepGiven = false);
    std::shared_ptr<PxPath> addPointAt(PxPoint* node, int32_t index, bool keepGiven = false);
    // Takes out the very node; it is the caller's from then on. Null when it is not listed.
    PxPoint* remove(PxPoint* node);
    // Takes out the node at the index (a negative index counts from the end; one at or past the
    // end takes the last node) and returns it; null for an empty list.
    PxPoint* removeAt(int32_t index);
    PxPoint* head() const;
    PxPoint* tail() const;

    int32_t get_mode() const { return _mode; }
    bool get_autoRotate() const { return _autoRotate; }

    // IPxPath
    bool get_active() const override { return active; }
    void set_object(const std::shared_ptr<PxObject>& value) override { object = value; }

protected:
    std::shared_ptr<NodeList> _nodes;
    int32_t _mode = FORWARD;
    // +1 or -1: added to nodeIndex at every node.
    int32_t _inc = 1;
    bool _autoRotate = false;
    // The object's flag from before the first update, until the path ends.
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;

    // Scratch for the object's centre, shared by every path.
    static PxPoint& centre();

    void chooseStart();
    // The object's centre (or corner) into the scratch point.
    void computeCentre(PxObject& target);
    PxPoint* nodeAt(int64_t index) const;
    void callComplete();
    static std::shared_ptr<NodeList> copyOf(const NodeList& nodes);
};

} // namespace pxl
