#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace pxl
{

namespace detail
{
template <typename T> struct IsVector : std::false_type
{
};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type
{
};
template <typename T> struct IsSharedVector : std::false_type
{
};
template <typename T> struct IsSharedVector<std::shared_ptr<T>> : IsVector<std::remove_const_t<T>>
{
};
template <typename T> struct IsVectorPointer : std::false_type
{
};
template <typename T> struct IsVectorPointer<T*> : IsVector<std::remove_const_t<T>>
{
};
} // namespace detail

// List helpers. Arrays keep their identity: shortening and emptying work in place, so every
// holder of the list sees the change. Elements compare with ==: objects held by pointer compare
// by identity, numbers by value, strings by their characters.
class PxArrayUtil
{
public:
    // Drops elements from the end down to newLength; never lengthens, and a negative length
    // changes nothing.
    template <typename T> static std::vector<T>& setLength(std::vector<T>& array, int32_t newLength)
    {
        if (newLength < 0)
            return array;
        while (array.size() > static_cast<size_t>(newLength))
            array.pop_back();
        return array;
    }

    // The rows one after another in a new array.
    static std::vector<int32_t> flatten2DArray(const std::vector<std::vector<int32_t>>& rows);

    // Removes the first occurrence of element by moving the last element into its place.
    template <typename T> static std::vector<T>& fastSplice(std::vector<T>& array, const T& element)
    {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == element)
                return swapAndPop(array, static_cast<int32_t>(i));
        return array;
    }

    // Stores the last element at index and drops the last one; order is not kept. An index
    // outside the array changes nothing.
    template <typename T> static std::vector<T>& swapAndPop(std::vector<T>& array, int32_t index)
    {
        if (index < 0 || static_cast<size_t>(index) >= array.size())
            return array;
        if (static_cast<size_t>(index) != array.size() - 1)
            array[index] = std::move(array.back());
        array.pop_back();
        return array;
    }

    // Empties the array in place from the end; recursive also empties element arrays first.
    template <typename T> static std::vector<T>& clearArray(std::vector<T>& array, bool recursive = false)
    {
        while (!array.empty())
        {
            if (recursive)
                clearElement(array.back());
            array.pop_back();
        }
        return array;
    }

    template <typename T> static std::vector<T>* clearArray(std::vector<T>* array, bool recursive = false)
    {
        if (array)
            clearArray(*array, recursive);
        return array;
    }

    template <typename T>
    static std::shared_ptr<std::vector<T>> clearArray(const std::shared_ptr<std::vector<T>>& array,
                                                      bool recursive = false)
    {
        clearArray(array.get(), recursive);
        return array;
    }

    // Both null, or the same length with equal elements at every index.
    template <typename T> static bool equals(const std::vector<T>* array1, const std::vector<T>* array2)
    {
        if (!array1 || !array2)
            return array1 == array2;
        return *array1 == *array2;
    }

    template <typename T> static bool equals(const std::vector<T>& array1, const std::vector<T>& array2)
    {
        return array1 == array2;
    }

    // The last element; the empty value of T (null for pointers) for an empty or null array.
    template <typename T> static T last(const std::vector<T>* array)
    {
        if (!array || array->empty())
            return T{};
        return array->back();
    }

    template <typename T> static T last(const std::vector<T>& array) { return last(&array); }

    // Appends element, to a new array when there is none, and returns the array.
    template <typename T>
    static std::shared_ptr<std::vector<T>> safePush(std::shared_ptr<std::vector<T>> array, T element)
    {
        if (!array)
            array = std::make_shared<std::vector<T>>();
        array->push_back(std::move(element));
        return array;
    }

    template <typename T> static bool contains(const std::vector<T>& array, const T& element)
    {
        for (const T& item : array)
            if (item == element)
                return true;
        return false;
    }

private:
    template <typename T> static void clearElement(T& element)
    {
        if constexpr (detail::IsVector<T>::value)
            clearArray(element, true);
        else if constexpr (detail::IsSharedVector<T>::value || detail::IsVectorPointer<T>::value)
        {
            if (element)
                clearArray(*element, true);
        }
    }
};

} // namespace pxl
