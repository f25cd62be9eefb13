/*
 * Steers an object along a list of nodes, mainly by setting its velocity. start or restart picks
 * the first node and direction through chooseStart; each update then measures the distance to the
 * current node, calls advancePath when this step would reach it, and aims the velocity with
 * calculateVelocity. The object is held weakly, so it may vanish between steps. All paths share
 * one scratch point for the object's position, so computeCentre has to run before that point is
 * read. Both cancel and reaching the final node go through onEnd.
 */
#include "pxl/util/PxPath.h"

#include "pxl/PxObject.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/PxDestroyUtil.h"

#include <cmath>

namespace pxl
{

PxPath::PxPath(const NodeList* nodes) : _nodes(nodes ? copyOf(*nodes) : std::make_shared<NodeList>()) {}

std::shared_ptr<PxPath::NodeList> PxPath::copyOf(const NodeList& nodes)
{
    // Null entries stay in place as null so that indexes match the given list; the other nodes
    // become separate pooled points, unaffected by later changes to the originals.
    auto copy = std::make_shared<NodeList>();
    copy->reserve(nodes.size());
    for (PxPoint* node : nodes)
        copy->push_back(node ? PxPoint::get(node->get_x(), node->get_y()) : nullptr);
    return copy;
}

PxPoint& PxPath::centre()
{
    // Taken from the pool once and never given back.
    static PxPoint* point = PxPoint::get(0, 0);
    return *point;
}

std::shared_ptr<PxPath> PxPath::start(const std::shared_ptr<NodeList>& nodes, double speed, int32_t mode,
                                      bool autoRotate, bool keepGiven)
{
    // With keepGiven the caller's list itself is used: later edits to it show up in the path, and
    // destroy empties it and puts its points.
    if (nodes)
        _nodes = keepGiven ? nodes : copyOf(*nodes);
    _mode = mode;
    _autoRotate = autoRotate;
    this->speed = std::fabs(speed);
    if (!_nodes->empty())
    {
        finished = false;
        _firstUpdate = true;
        active = true;
        chooseStart();
    }
    return shared_from_this();
}

std::shared_ptr<PxPath> PxPath::restart()
{
    finished = false;
    _firstUpdate = true;
    active = !_nodes->empty();
    if (active)
        chooseStart();
    return shared_from_this();
}

std::shared_ptr<PxPath> PxPath::reset()
{
    autoCenter = true;
    return shared_from_this();
}

std::shared_ptr<PxPath> PxPath::setProperties(double speed, int32_t mode, bool autoRotate)
{
    // The sign of speed is dropped, as direction comes from _inc. Neither _inc nor nodeIndex
    // changes here; a new mode picks its starting end at the next start or restart.
    this->speed = std::fabs(speed);
    _mode = mode;
    _autoRotate = autoRotate;
    return shared_from_this();
}

std::shared_ptr<PxPath> PxPath::setNode(int32_t index)
{
    int32_t last = static_cast<int32_t>(_nodes->size()) - 1;
    if (index < 0)
        index = 0;
    else if (index > last)
        index = last;
    // The given node counts as reached and advancePath moves on: going forward through four nodes,
    // setNode(1) leaves nodeIndex at 2, and setNode(9), clamped to 3, ends a plain forward path.
    nodeIndex = index;
    advancePath();
    return shared_from_this();
}

void PxPath::chooseStart()
{
    // The axis flags are masked off because the comparison is exact: LOOP_BACKWARD with
    // HORIZONTAL_ONLY must still start at the last node.
    int32_t direction = _mode & ~(HORIZONTAL_ONLY | VERTICAL_ONLY);
    if (direction == BACKWARD || direction == LOOP_BACKWARD)
    {
        nodeIndex = static_cast<int32_t>(_nodes->size()) - 1;
        _inc = -1;
    }
    else
    {
        nodeIndex = 0;
        _inc = 1;
    }
}

PxPoint* PxPath::nodeAt(int64_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < _nodes->size() ? (*_nodes)[index] : nullptr;
}

void PxPath::computeCentre(PxObject& target)
{
    double cx = target.get_x();
    double cy = target.get_y();
    if (autoCenter)
    {
        // advancePath subtracts the same half size when placing: a 20 wide object put on a node at
        // x 100 gets x 90, and its centre reads 100 again.
        cx += target.get_width() * 0.5;
        cy += target.get_height() * 0.5;
    }
    centre().set(cx, cy);
}

void PxPath::update(double elapsed)
{
    // Held for the step: a callback may drop the object's last other owner.
    std::shared_ptr<PxObject> target = object.lock();
    if (!target)
        return;
    // A destroyed object has no motion points left to steer.
    if (!target->velocity)
        return;

    if (_firstUpdate)
    {
        _wasObjectImmovable = target->get_immovable();
        target->set_immovable(true);
        _firstUpdate = false;
    }

    computeCentre(*target);
    PxPoint* node = nodeAt(nodeIndex);
    if (!node)
    {
        // The index left the list (nodes removed, or a mode changed against the direction of
        // travel): the path ends here.
        cancel();
        return;
    }

    bool onlyX = (_mode & HORIZONTAL_ONLY) != 0;
    bool onlyY = (_mode & VERTICAL_ONLY) != 0;
    double dx = node->get_x() - centre().get_x();
    double dy = node->get_y() - centre().get_y();
    double distance;
    if (onlyX)
        distance = std::fabs(dx);
    else if (onlyY)
        distance = std::fabs(dy);
    else
        distance = std::sqrt(dx * dx + dy * dy);

    // At speed 100 and an elapsed time of 0.1 the reach is 10, so a node 8 away counts as reached
    // and one 12 away does not. Speed 0 never reaches a node.
    if (distance < elapsed * speed)
        node = advancePath();

    // advancePath may have run a callback that destroyed the path or the object, so both are
    // checked anew, and the centre is measured again after a possible move.
    target = object.lock();
    if (!target || !target->velocity || speed == 0)
        return;

    computeCentre(*target);
    if (!node)
    {
        cancel();
        return;
    }
    if (centre().equals(node))
        target->velocity->set(0, 0);
    else
        calculateVelocity(node, onlyX, onlyY);

    if (_autoRotate)
    {
        target->angularVelocity = 0;
        target->angularAcceleration = 0;
        target->set_angle(angle);
    }

    // advancePath may have ended the path, yet a velocity was set after that; cancel zeroes it so
    // the object does not drift on.
    if (finished)
        cancel();
}

void PxPath::calculateVelocity(PxPoint* node, bool onlyX, bool onlyY)
{
    std::shared_ptr<PxObject> target = object.lock();
    if (!target || !target->velocity || !node)
        return;
    PxPoint& p = centre();
    PxPoint* v = target->velocity;

    // Angles count from straight up: 0 is up, 90 right, 180 down, -90 left. In an axis-only mode
    // the other axis keeps whatever velocity it had.
    if (onlyX || p.get_y() == node->get_y())
    {
        v->set_x(node->get_x() > p.get_x() ? speed : -speed);
        angle = v->get_x() < 0 ? -90 : 90;
        if (!onlyX)
            v->set_y(0);
    }
    else if (onlyY || p.get_x() == node->get_x())
    {
        v->set_y(node->get_y() > p.get_y() ? speed : -speed);
        angle = v->get_y() < 0 ? 0 : 180;
        if (!onlyY)
            v->set_x(0);
    }
    else
    {
        angle = p.angleBetween(node);
        v->set(0, -speed);
        v->rotate(PxPoint::weak(0, 0), angle);
    }
}

PxPoint* PxPath::advancePath(bool placeOnNode)
{
    if (placeOnNode)
    {
        PxPoint* node = nodeAt(nodeIndex);
        std::shared_ptr<PxObject> target = object.lock();
        if (node && target)
        {
            if ((_mode & VERTICAL_ONLY) == 0)
                target->set_x(autoCenter ? node->get_x() - target->get_width() * 0.5 : node->get_x());
            if ((_mode & HORIZONTAL_ONLY) == 0)
                target->set_y(autoCenter ? node->get_y() - target->get_height() * 0.5 : node->get_y());
        }
    }

    int32_t length = static_cast<int32_t>(_nodes->size());
    nodeIndex += _inc;

    if ((_mode & BACKWARD) != 0)
    {
        if (nodeIndex < 0)
        {
            nodeIndex = 0;
            // onEnd comes before the callback so that a restart made inside the callback is not
            // undone.
            onEnd();
            callComplete();
        }
    }
    else if ((_mode & LOOP_FORWARD) != 0)
    {
        if (nodeIndex >= length)
        {
            nodeIndex = 0;
            callComplete();
        }
    }
    else if ((_mode & LOOP_BACKWARD) != 0)
    {
        if (nodeIndex < 0)
        {
            nodeIndex = length - 1 < 0 ? 0 : length - 1;
            callComplete();
        }
    }
    else if ((_mode & YOYO) != 0)
    {
        if (_inc > 0 && nodeIndex >= length)
        {
            // The turning node has just been visited, so the path goes to its neighbour: with 4
            // nodes index 4 becomes 2, and at the other end -1 becomes 1.
            nodeIndex = length - 2 < 0 ? 0 : length - 2;
            _inc = -_inc;
            callComplete();
        }
        else if (_inc <= 0 && nodeIndex < 0)
        {
            nodeIndex = length > 1 ? 1 : 0;
            _inc = -_inc;
            callComplete();
        }
    }
    else if (nodeIndex >= length)
    {
        nodeIndex = length - 1;
        onEnd();
        callComplete();
    }

    return nodeAt(nodeIndex);
}

void PxPath::callComplete()
{
    if (!onComplete)
        return;
    // From a copy: the callback may destroy the path, which drops the field.
    Callback running = onComplete;
    running(this);
}

std::shared_ptr<PxPath> PxPath::cancel()
{
    onEnd();
    if (std::shared_ptr<PxObject> target = object.lock())
        if (target->velocity)
            target->velocity->set(0, 0);
    // shared_from_this would throw on a path that no shared_ptr owns; this returns null instead.
    return weak_from_this().lock();
}

void PxPath::onEnd()
{
    finished = true;
    active = false;
    if (_wasObjectImmovable)
    {
        if (std::shared_ptr<PxObject> target = object.lock())
            target->set_immovable(*_wasObjectImmovable);
        // Cleared so that a second onEnd, as when update cancels a finished path, does not
        // overwrite the object's flag again.
        _wasObjectImmovable.reset();
    }
}

void PxPath::destroy()
{
    PxDestroyUtil::putArray(_nodes.get());
    // A fresh empty list rather than none, so every operation stays safe on a destroyed path.
    _nodes = std::make_shared<NodeList>();
    object.reset();
    onComplete = nullptr;
}

const std::shared_ptr<PxPath::NodeList>& PxPath::set_nodes(const std::shared_ptr<NodeList>& nodes)
{
    if (nodes)
        _nodes = nodes;
    return _nodes;
}

std::shared_ptr<PxPath> PxPath::add(double x, double y)
{
    _nodes->push_back(PxPoint::get(x, y));
    return shared_from_this();
}

std::shared_ptr<PxPath> PxPath::addAt(double x, double y, int32_t index)
{
    if (index < 0)
        return shared_from_this();
    // An index past the end appends. nodeIndex is not shifted, so inserting ahead of the current
    // node changes which node it refers to.
    size_t at = std::min(static_cast<size_t>(index), _nodes->size());
    _nodes->insert(_nodes->begin() + static_cast<std::ptrdiff_t>(at), PxPoint::get(x, y));
    return shared_from_this();
}

std::shared_ptr<PxPath> PxPath::addPoint(PxPoint* node, bool keepGiven)
{
    if (node)
        _nodes->push_back(keepGiven ? node : PxPoint::get(node->get_x(), node->get_y()));
    return shared_from_this();
}

std::shared_ptr<PxPath> PxPath::addPointAt(PxPoint* node, int32_t index, bool keepGiven)
{
    if (index < 0 || !node)
        return shared_from_this();
    size_t at = std::min(static_cast<size_t>(index), _nodes->size());
    _nodes->insert(_nodes->begin() + static_cast<std::ptrdiff_t>(at),
                   keepGiven ? node : PxPoint::get(node->get_x(), node->get_y()));
    return shared_from_this();
}

PxPoint* PxPath::remove(PxPoint* node)
{
    for (auto it = _nodes->begin(); it != _nodes->end(); ++it)
    {
        // Matches by pointer, not by coordinates, and the removed point is handed to the caller
        // without being put.
        if (*it == node)
        {
            _nodes->erase(it);
            return node;
        }
    }
    return nullptr;
}

PxPoint* PxPath::removeAt(int32_t index)
{
    if (_nodes->empty())
        return nullptr;
    int64_t length = static_cast<int64_t>(_nodes->size());
    int64_t at = index;
    // With 4 nodes, 7 removes index 3, -1 also removes index 3, and -9 removes index 0.
    if (at >= length - 1)
        at = length - 1;
    else if (at < 0)
        at = std::max<int64_t>(length + at, 0);
    PxPoint* node = (*_nodes)[at];
    _nodes->erase(_nodes->begin() + static_cast<std::ptrdiff_t>(at));
    return node;
}

PxPoint* PxPath::head() const
{
    return _nodes->empty() ? nullptr : _nodes->front();
}

PxPoint* PxPath::tail() const
{
    return _nodes->empty() ? nullptr : _nodes->back();
}

} // namespace pxl
