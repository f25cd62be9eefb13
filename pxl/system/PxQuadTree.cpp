/*
 * Finds overlapping pairs among one or two sets of objects by sorting them into a tree of
 * rectangles and comparing only objects that share a node. overlap drives a search: it takes a
 * root from the cache, load files the objects through add and addObject, execute walks the tree
 * and calls the callbacks, and destroy returns tree and list nodes to their caches. The current
 * object, its edges, the iterator and the callbacks travel in shared fields, not parameters, so
 * they must be set before the step that reads them.
 */
#include "pxl/system/PxQuadTree.h"

#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/system/PxLinkedList.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

PxQuadTree::PxQuadTree(double X, double Y, double Width, double Height, PxQuadTree* parent)
{
    reset(X, Y, Width, Height, parent);
}

PxQuadTree* PxQuadTree::recycle(double X, double Y, double Width, double Height, PxQuadTree* parent)
{
    if (_cachedTreesHead == nullptr)
        return new PxQuadTree(X, Y, Width, Height, parent);
    PxQuadTree* tree = _cachedTreesHead;
    _cachedTreesHead = tree->next;
    --_NUM_CACHED_QUAD_TREES;
    // reset gives a cached node fresh lists and clears its child pointers, so it starts out like a
    // new one.
    tree->reset(X, Y, Width, Height, parent);
    return tree;
}

void PxQuadTree::clearCache()
{
    // Only cached nodes are reachable from this head; a tree in use is not freed.
    PxQuadTree* tree = _cachedTreesHead;
    while (tree != nullptr)
    {
        PxQuadTree* following = tree->next;
        delete tree;
        tree = following;
    }
    _cachedTreesHead = nullptr;
    _NUM_CACHED_QUAD_TREES = 0;
}

// The first object fills the empty node the list starts with; each later one gets a new node. The
// tail is passed by reference so that the caller's pointer moves along while its head stays put.
void PxQuadTree::appendTo(PxLinkedList*& tail, const std::shared_ptr<PxObject>& object)
{
    if (tail->object)
    {
        PxLinkedList* node = PxLinkedList::recycle();
        tail->next = node;
        tail = node;
    }
    tail->object = object;
}

void PxQuadTree::copyList(PxLinkedList* from, PxLinkedList*& tail)
{
    for (PxLinkedList* node = from; node != nullptr && node->object; node = node->next)
        appendTo(tail, node->object);
}

void PxQuadTree::reset(double X, double Y, double Width, double Height, PxQuadTree* parent)
{
    exists = true;
    set(X, Y, Width, Height);
    // Head and tail start as the same empty node, which appendTo and copyList expect.
    _headA = _tailA = PxLinkedList::recycle();
    _headB = _tailB = PxLinkedList::recycle();
    if (parent != nullptr)
    {
        // The parent's lists hold objects that cover its whole area, and so this child's too. A
        // child made after they were filed has to copy them, or it would miss their overlaps with
        // its own objects.
        copyList(parent->_headA, _tailA);
        copyList(parent->_headB, _tailB);
    }
    else
    {
        // A divisor below 1 would make every node subdivide without end.
        const int32_t divisor = divisions < 1 ? 1 : divisions;
        // Only the root works this out, and its descendants compare against the same value. An 800
        // by 600 world with 6 divisions gives 1400 / 12, floored to 116: nodes of 400 by 300 and
        // 200 by 150 still split, those of 100 by 75 do not.
        _min = rt::floorInt((Width + Height) / static_cast<double>(rt::mul32(2, divisor)));
    }
    _canSubdivide = Width > _min || Height > _min;

    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
    _leftEdge = X;
    _rightEdge = X + Width;
    _halfWidth = Width * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = Y;
    _bottomEdge = Y + Height;
    _halfHeight = Height * 0.5;
    _midpointY = _topEdge + _halfHeight;
}

void PxQuadTree::load(const std::shared_ptr<PxBasic>& objectOrGroup1,
                      const std::shared_ptr<PxBasic>& objectOrGroup2, NotifyCallback notifyCallback,
                      ProcessCallback processCallback)
{
    add(objectOrGroup1, A_LIST);
    if (objectOrGroup2)
    {
        add(objectOrGroup2, B_LIST);
        // Set even if the second group turns out empty: the search then finds no pairs, whereas a
        // null second argument compares the first set with itself.
        _useBothLists = true;
    }
    else
        _useBothLists = false;
    _notifyCallback = std::move(notifyCallback);
    _processingCallback = std::move(processCallback);
}

namespace
{
// Only positioned objects take part; any other kind of basic object is passed over.
bool isPositioned(const PxBasic& basic)
{
    return basic.pxlType == PxType::OBJECT || basic.pxlType == PxType::TILEMAP;
}
} // namespace

void PxQuadTree::add(const std::shared_ptr<PxBasic>& objectOrGroup, int32_t list)
{
    _list = list;
    auto place = [this](const std::shared_ptr<PxBasic>& basic)
    {
        if (!isPositioned(*basic))
            return;
        _object = std::static_pointer_cast<PxObject>(basic);
        if (_object->get_allowCollisions() == 0)
            return;
        // addObject reads these edges in each node it visits, so they are filled in before the
        // descent starts.
        _objectLeftEdge = _object->get_x();
        _objectTopEdge = _object->get_y();
        _objectRightEdge = _object->get_x() + _object->get_width();
        _objectBottomEdge = _object->get_y() + _object->get_height();
        addObject();
    };

    if (!objectOrGroup)
        return;
    if (std::shared_ptr<PxTypedGroupBase> group = PxTypedGroupBase::resolveGroup(objectOrGroup))
    {
        for (int32_t i = 0; i < group->get_length(); ++i)
        {
            std::shared_ptr<PxBasic> member = group->getBasic(i);
            // A nested group that does not exist is skipped together with all its members.
            if (!member || !member->exists)
                continue;
            if (PxTypedGroupBase::resolveGroup(member))
                add(member, list);
            else
                place(member);
        }
    }
    else if (objectOrGroup->exists)
        place(objectOrGroup);
}

// Quadrants are created on first use, so areas without objects cost no nodes.
PxQuadTree* PxQuadTree::child(PxQuadTree*& slot, double X, double Y)
{
    if (slot == nullptr)
        slot = recycle(X, Y, _halfWidth, _halfHeight, this);
    return slot;
}

void PxQuadTree::addObject()
{
    const double L = _objectLeftEdge, T = _objectTopEdge, R = _objectRightEdge, B = _objectBottomEdge;
    // An object stays at this node when the node cannot split further or lies wholly inside the
    // object, since splitting would then separate nothing.
    if (!_canSubdivide || (_leftEdge >= L && _rightEdge <= R && _topEdge >= T && _bottomEdge <= B))
    {
        addToList();
        return;
    }
    // Shortcut for an object strictly inside one quadrant, which needs a single descent. In an 800
    // by 600 world at the origin, a box from 10 to 30 on both axes goes to the north-west child
    // alone.
    if (L > _leftEdge && R < _midpointX)
    {
        if (T > _topEdge && B < _midpointY)
        {
            child(_northWestTree, _leftEdge, _topEdge)->addObject();
            return;
        }
        if (T > _midpointY && B < _bottomEdge)
        {
            child(_southWestTree, _leftEdge, _midpointY)->addObject();
            return;
        }
    }
    if (L > _midpointX && R < _rightEdge)
    {
        if (T > _topEdge && B < _midpointY)
        {
            child(_northEastTree, _midpointX, _topEdge)->addObject();
            return;
        }
        if (T > _midpointY && B < _bottomEdge)
        {
            child(_southEastTree, _midpointX, _midpointY)->addObject();
            return;
        }
    }
    // Reached by objects that cross or touch a dividing line; they go into each quadrant they
    // overlap. In the same world, a box from 390 to 410 across and 10 to 30 down is filed both
    // north-west and north-east.
    if (R > _leftEdge && L < _midpointX && B > _topEdge && T < _midpointY)
        child(_northWestTree, _leftEdge, _topEdge)->addObject();
    if (R > _midpointX && L < _rightEdge && B > _topEdge && T < _midpointY)
        child(_northEastTree, _midpointX, _topEdge)->addObject();
    if (R > _midpointX && L < _rightEdge && B > _midpointY && T < _bottomEdge)
        child(_southEastTree, _midpointX, _midpointY)->addObject();
    if (R > _leftEdge && L < _midpointX && B > _midpointY && T < _bottomEdge)
        child(_southWestTree, _leftEdge, _midpointY)->addObject();
}

void PxQuadTree::addToList()
{
    appendTo(_list == A_LIST ? _tailA : _tailB, _object);
    if (!_canSubdivide)
        return;
    // Passes the object on to the children that exist already; those made later copy it in reset.
    for (PxQuadTree* tree : {_northWestTree, _northEastTree, _southEastTree, _southWestTree})
        if (tree != nullptr)
            tree->addToList();
}

bool PxQuadTree::execute()
{
    bool overlapProcessed = false;
    if (_headA->object)
    {
        for (PxLinkedList* node = _headA; node != nullptr; node = node->next)
        {
            _object = node->object;
            // With two lists each A object meets the whole B list. With one list it meets only the
            // nodes behind it, so A, B, C gives A-B, A-C and B-C, each once in this node.
            _iterator = _useBothLists ? _headB : node->next;
            // Tested again here because a callback may have changed these since the object was
            // filed.
            if (_object && _object->exists && _object->get_allowCollisions() > 0 && _iterator != nullptr &&
                _iterator->object && overlapNode())
                overlapProcessed = true;
        }
    }
    // Objects can sit in several nodes, so the same pair may reach the callbacks more than once in
    // a search.
    for (PxQuadTree* tree : {_northWestTree, _northEastTree, _southEastTree, _southWestTree})
        if (tree != nullptr && tree->execute())
            overlapProcessed = true;
    return overlapProcessed;
}

bool PxQuadTree::overlapNode()
{
    // The object's swept box over its latest update, once for all candidates.
    const std::shared_ptr<PxObject> object = _object;
    // The box spans the last and the present position: moving from x 10 to 30 at width 16 gives a
    // hull from 10 with width 36, which catches what was passed on the way.
    _objectHullX = object->get_x() < object->last->get_x() ? object->get_x() : object->last->get_x();
    _objectHullY = object->get_y() < object->last->get_y() ? object->get_y() : object->last->get_y();
    _objectHullWidth = std::fabs(object->get_x() - object->last->get_x()) + object->get_width();
    _objectHullHeight = std::fabs(object->get_y() - object->last->get_y()) + object->get_height();

    bool overlapProcessed = false;
    while (_iterator != nullptr)
    {
        // Local shared pointers keep both objects alive while the callbacks run. The comparison
        // with object matters for two lists, where the same object may be in both.
        const std::shared_ptr<PxObject> candidate = _iterator->object;
        if (candidate && candidate != object && candidate->exists && candidate->get_allowCollisions() > 0)
        {
            _checkObjectHullX =
                candidate->get_x() < candidate->last->get_x() ? candidate->get_x() : candidate->last->get_x();
            _checkObjectHullY =
                candidate->get_y() < candidate->last->get_y() ? candidate->get_y() : candidate->last->get_y();
            _checkObjectHullWidth =
                std::fabs(candidate->get_x() - candidate->last->get_x()) + candidate->get_width();
            _checkObjectHullHeight =
                std::fabs(candidate->get_y() - candidate->last->get_y()) + candidate->get_height();
            // Strict comparisons: a hull ending at 46 does not overlap one starting at 46.
            if (_objectHullX + _objectHullWidth > _checkObjectHullX &&
                _checkObjectHullX + _checkObjectHullWidth > _objectHullX &&
                _objectHullY + _objectHullHeight > _checkObjectHullY &&
                _checkObjectHullY + _checkObjectHullHeight > _objectHullY)
            {
                // A processing callback that returns false vetoes the pair: it is neither notified
                // nor counted in the result.
                if (!_processingCallback || _processingCallback(object, candidate))
                {
                    overlapProcessed = true;
                    if (_notifyCallback)
                        _notifyCallback(object, candidate);
                }
            }
        }
        if (_iterator != nullptr)
            _iterator = _iterator->next;
    }
    return overlapProcessed;
}

void PxQuadTree::destroy()
{
    // Destroying a head caches the whole chain behind it, so the tails are already cached by their
    // turn and ignore the call.
    for (PxLinkedList** list : {&_headA, &_headB, &_tailA, &_tailB})
    {
        if (*list != nullptr)
            (*list)->destroy();
        *list = nullptr;
    }
    for (PxQuadTree** tree : {&_northWestTree, &_northEastTree, &_southWestTree, &_southEastTree})
    {
        if (*tree != nullptr)
            (*tree)->destroy();
        *tree = nullptr;
    }
    exists = false;
    // The children were cached above, so this node ends up in front of them and is the next one
    // recycled.
    next = _cachedTreesHead;
    ++_NUM_CACHED_QUAD_TREES;
    _cachedTreesHead = this;
    _object = nullptr;
    // Clearing the callbacks releases whatever they captured instead of holding it until the next
    // search.
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
    PxRect::destroy();
}

bool PxQuadTree::overlap(std::shared_ptr<PxBasic> objectOrGroup1, std::shared_ptr<PxBasic> objectOrGroup2,
                         NotifyCallback notifyCallback, ProcessCallback processCallback)
{
    if (!objectOrGroup1)
        return false;
    // The same group given twice becomes a search of one list, which tests each pair once per node
    // instead of in both orders.
    if (objectOrGroup2 == objectOrGroup1)
        objectOrGroup2 = nullptr;
    // The search keeps its working state in class-wide fields: a search started from one of its own
    // callbacks would overwrite the outer one's and silently cut its results.
    if (_searching)
        throw rt::Error("PxG::overlap and PxG::collide cannot be called from inside their own callbacks.");
    // Must come before recycle, because the root's reset reads it to set the smallest node size.
    divisions = PxG::worldDivisions;
    const PxRect* bounds = PxG::worldBounds;
    PxQuadTree* quadTree = recycle(bounds->x, bounds->y, bounds->width, bounds->height);
    // Ends the search and returns the tree to the cache, also when a callback throws.
    struct Search
    {
        PxQuadTree* tree;
        Search(PxQuadTree* t) : tree(t) { _searching = true; }
        ~Search()
        {
            tree->destroy();
            _searching = false;
        }
    } search(quadTree);
    quadTree->load(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), std::move(processCallback));
    // The result is worked out before the guard's destructor takes the tree apart.
    return quadTree->execute();
}

bool PxQuadTree::collide(std::shared_ptr<PxBasic> objectOrGroup1, std::shared_ptr<PxBasic> objectOrGroup2,
                         NotifyCallback notifyCallback)
{
    // separate serves as the processing callback, so only pairs for which it returns true are
    // notified and make the result true.
    return overlap(std::move(objectOrGroup1), std::move(objectOrGroup2), std::move(notifyCallback),
                   &PxObject::separate);
}

} // namespace pxl
