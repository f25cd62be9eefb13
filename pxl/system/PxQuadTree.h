#pragma once
#include "pxl/math/PxRect.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pxl
{

class PxBasic;
class PxLinkedList;
class PxObject;

// The spatial index behind the world overlap and collision tests. A root over the world bounds is
// loaded with the objects of one or two objects or groups, walked for pairs whose swept boxes
// overlap, and dismantled again; trees and list nodes come from class-wide caches, so a call in
// steady state makes nothing new. Objects are placed by their current box and tested by their
// swept box, and only objects that share a node are tested against each other.
//
// The working state of a walk is class-wide: one load-and-walk at a time, and a callback must not
// start another.
class PxQuadTree : public PxRect
{
public:
    // (object, candidate) -> whether the pair counts.
    using ProcessCallback =
        std::function<bool(const std::shared_ptr<PxObject>&, const std::shared_ptr<PxObject>&)>;
    using NotifyCallback =
        std::function<void(const std::shared_ptr<PxObject>&, const std::shared_ptr<PxObject>&)>;

    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;

    // Divisor of the minimum node size, set before a root is made (below 1 counts as 1).
    static inline int32_t divisions = 0;

    static inline int32_t _NUM_CACHED_QUAD_TREES = 0;
    static inline PxQuadTree* _cachedTreesHead = nullptr;

    bool exists = false;
    // The following tree in the cache.
    PxQuadTree* next = nullptr;

    PxQuadTree(double X, double Y, double Width, double Height, PxQuadTree* parent = nullptr);

    // A cached tree reset to the area, else a new one. The cache owns it from its destroy on.
    static PxQuadTree* recycle(double X, double Y, double Width, double Height, PxQuadTree* parent = nullptr);
    // Frees every cached tree.
    static void clearCache();

    // A child starts with copies of its parent's lists; a root computes the minimum node size.
    void reset(double X, double Y, double Width, double Height, PxQuadTree* parent = nullptr);
    void load(const std::shared_ptr<PxBasic>& objectOrGroup1,
              const std::shared_ptr<PxBasic>& objectOrGroup2 = nullptr,
              NotifyCallback notifyCallback = nullptr, ProcessCallback processCallback = nullptr);
    // Existing members with collisions allowed, recursing into nested groups that exist.
    void add(const std::shared_ptr<PxBasic>& objectOrGroup, int32_t list);
    void addObject();
    void addToList();
    // True when at least one overlapping pair counted in this node or below.
    bool execute();
    bool overlapNode();
    // Returns the tree, its children and its list nodes to the caches.
    void destroy() override;

    // The world overlap test over PxG::worldBounds with PxG::worldDivisions: the second argument
    // is dropped when it is the first; a null first tests nothing (the global access point passes
    // the current state for it). Each overlapping pair goes to process (when given), and when
    // that accepts it, to notify. True when any pair counted.
    static bool overlap(std::shared_ptr<PxBasic> objectOrGroup1 = nullptr,
                        std::shared_ptr<PxBasic> objectOrGroup2 = nullptr,
                        NotifyCallback notifyCallback = nullptr, ProcessCallback processCallback = nullptr);
    // overlap with separation as the process callback: only pairs that were moved count.
    static bool collide(std::shared_ptr<PxBasic> objectOrGroup1 = nullptr,
                        std::shared_ptr<PxBasic> objectOrGroup2 = nullptr,
                        NotifyCallback notifyCallback = nullptr);

private:
    // Puts the object into the list that ends at tail, as its new last entry.
    static void appendTo(PxLinkedList*& tail, const std::shared_ptr<PxObject>& object);
    static void copyList(PxLinkedList* from, PxLinkedList*& tail);
    PxQuadTree* child(PxQuadTree*& slot, double X, double Y);

    bool _canSubdivide = false;
    PxLinkedList* _headA = nullptr;
    PxLinkedList* _tailA = nullptr;
    PxLinkedList* _headB = nullptr;
    PxLinkedList* _tailB = nullptr;
    PxQuadTree* _northWestTree = nullptr;
    PxQuadTree* _northEastTree = nullptr;
    PxQuadTree* _southEastTree = nullptr;
    PxQuadTree* _southWestTree = nullptr;
    double _leftEdge = 0;
    double _rightEdge = 0;
    double _topEdge = 0;
    double _bottomEdge = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
    double _midpointX = 0;
    double _midpointY = 0;

    // A search is running (overlap refuses to start another from its callbacks).
    static inline bool _searching = false;
    static inline int32_t _min = 0;
    static inline std::shared_ptr<PxObject> _object;
    static inline double _objectLeftEdge = 0;
    static inline double _objectTopEdge = 0;
    static inline double _objectRightEdge = 0;
    static inline double _objectBottomEdge = 0;
    static inline int32_t _list = A_LIST;
    static inline bool _useBothLists = false;
    static inline ProcessCallback _processingCallback;
    static inline NotifyCallback _notifyCallback;
    static inline PxLinkedList* _iterator = nullptr;
    static inline double _objectHullX = 0;
    static inline double _objectHullY = 0;
    static inline double _objectHullWidth = 0;
    static inline double _objectHullHeight = 0;
    static inline double _checkObjectHullX = 0;
    static inline double _checkObjectHullY = 0;
    static inline double _checkObjectHullWidth = 0;
    static inline double _checkObjectHullHeight = 0;
};

} // namespace pxl
