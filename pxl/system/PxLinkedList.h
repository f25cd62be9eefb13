#pragma once
#include "pxl/util/IPxDestroyable.h"

#include <cstdint>
#include <memory>

namespace pxl
{

class PxObject;

// One node of the quad tree's object lists. Nodes come from a class-wide cache and go back to it
// on destroy; the cache owns them for the rest of the run. An empty list is a single node without
// an object; in a non-empty list every node holds one.
class PxLinkedList : public IPxDestroyable
{
public:
    std::shared_ptr<PxObject> object;
    PxLinkedList* next = nullptr;
    // True while in use, false while cached.
    bool exists = true;

    static inline int32_t _NUM_CACHED_FLX_LIST = 0;
    static inline PxLinkedList* _cachedListsHead = nullptr;

    // A cached node, else a new one.
    static PxLinkedList* recycle();
    // Frees every cached node.
    static void clearCache();

    // Caches this node and the nodes in use behind it, keeping their order in front of the cache.
    // A cached node ignores it.
    void destroy() override;
};

} // namespace pxl
