#include "pxl/system/PxLinkedList.h"

#include "pxl/PxObject.h"

namespace pxl
{

PxLinkedList* PxLinkedList::recycle()
{
    if (_cachedListsHead == nullptr)
        return new PxLinkedList();
    PxLinkedList* node = _cachedListsHead;
    _cachedListsHead = node->next;
    --_NUM_CACHED_FLX_LIST;
    node->exists = true;
    node->next = nullptr;
    return node;
}

void PxLinkedList::clearCache()
{
    PxLinkedList* node = _cachedListsHead;
    while (node != nullptr)
    {
        PxLinkedList* following = node->next;
        delete node;
        node = following;
    }
    _cachedListsHead = nullptr;
    _NUM_CACHED_FLX_LIST = 0;
}

void PxLinkedList::destroy()
{
    if (!exists)
        return;
    // A loop rather than recursion, so long lists cannot exhaust the stack: the nodes in use from
    // here on keep their order and go in front of the cache, and the walk stops at a cached node.
    PxLinkedList* lastInUse = this;
    for (PxLinkedList* node = this; node != nullptr && node->exists; node = node->next)
    {
        node->object = nullptr;
        node->exists = false;
        ++_NUM_CACHED_FLX_LIST;
        lastInUse = node;
    }
    lastInUse->next = _cachedListsHead;
    _cachedListsHead = this;
}

} // namespace pxl
