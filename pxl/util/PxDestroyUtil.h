#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/IPxPooled.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace displaykit
{
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
} // namespace displaykit

namespace pxl
{

// Releases one reference and returns null, so a field is released and cleared in one
// assignment: `velocity = PxDestroyUtil::put(velocity);`.
class PxDestroyUtil
{
public:
    template <typename T> static T* destroy(T* object)
    {
        static_assert(Destroyable<T>);
        if (object != nullptr)
            object->destroy();
        return nullptr;
    }

    template <typename T> static std::shared_ptr<T> destroy(const std::shared_ptr<T>& object)
    {
        destroy(object.get());
        return nullptr;
    }

    // Destroys every element and empties the array; the array itself stays valid for anyone else
    // who holds it. The length is re-read on every step, as a destroy may shorten the array.
    template <typename P> static std::vector<P>* destroyArray(std::vector<P>* array)
    {
        if (array == nullptr)
            return nullptr;
        for (size_t i = 0; i < array->size(); ++i)
            destroy((*array)[i]);
        array->clear();
        return nullptr;
    }

    template <typename T> static T* put(T* object)
    {
        static_assert(Pooled<T>);
        if (object != nullptr)
            object->put();
        return nullptr;
    }

    template <typename T> static std::vector<T*>* putArray(std::vector<T*>* array)
    {
        if (array == nullptr)
            return nullptr;
        for (size_t i = 0; i < array->size(); ++i)
            put((*array)[i]);
        array->clear();
        return nullptr;
    }

    static std::shared_ptr<displaykit::BitmapData>
    dispose(const std::shared_ptr<displaykit::BitmapData>& bitmap);

    // Keeps a bitmap that already has the wanted size, so a caller that redraws can reuse it: the
    // same bitmap when its width and height equal the given ones exactly, otherwise null (after
    // disposing a bitmap that was there).
    static std::shared_ptr<displaykit::BitmapData>
    disposeIfNotEqual(const std::shared_ptr<displaykit::BitmapData>& bitmap, double width, double height);

    // Takes the child out of the container when it is one of its direct children; anything else
    // (a null, an object elsewhere in the tree, a deeper descendant) is left alone.
    static std::shared_ptr<displaykit::DisplayObject>
    removeChild(displaykit::DisplayObjectContainer* parent,
                const std::shared_ptr<displaykit::DisplayObject>& child);
    template <typename C>
    static std::shared_ptr<displaykit::DisplayObject>
    removeChild(const std::shared_ptr<C>& parent, const std::shared_ptr<displaykit::DisplayObject>& child)
    {
        return removeChild(parent.get(), child);
    }
};

} // namespace pxl
