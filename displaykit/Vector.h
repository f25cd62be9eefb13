#pragma once
#include "runtime/Error.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace displaykit
{

// The growable typed array that draw batches fill with vertices, indices and texture coordinates.
// Writing at or past the end grows it with zeros up to that index; reading past the end gives zero.
// The storage is a std::vector, so a Vector hands its data to Graphics without a copy.
template <typename T> class Vector
{
public:
    Vector() = default;
    Vector(std::initializer_list<T> values) : items_(values) {}
    explicit Vector(std::vector<T> values) : items_(std::move(values)) {}

    int32_t get_length() const { return int32_t(items_.size()); }
    int32_t length() const { return get_length(); }
    // Shortens or grows (with zeros); a negative length counts as 0.
    int32_t set_length(int32_t value)
    {
        items_.resize(size_t(std::max(value, 0)));
        return get_length();
    }

    T& operator[](int32_t index)
    {
        if (index < 0)
            throw rt::Error("Vector index out of range: " + std::to_string(index));
        if (size_t(index) >= items_.size())
            items_.resize(size_t(index) + 1);
        return items_[size_t(index)];
    }
    T operator[](int32_t index) const { return get(index); }
    T get(int32_t index) const
    {
        return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : T{};
    }

    // Appends the values; returns the new length.
    template <typename... Values> int32_t push(Values... values)
    {
        (items_.push_back(T(values)), ...);
        return get_length();
    }
    // Appends count zeros (none for a negative count) and gives where they begin, for the caller to
    // fill in one pass; valid until the length next changes.
    T* grow(int32_t count)
    {
        const size_t at = items_.size();
        items_.resize(at + size_t(std::max(count, 0)));
        return items_.data() + at;
    }
    // Removes deleteCount items from start (negative: counted from the end) and inserts the values there;
    // returns the removed items.
    template <typename... Values>
    Vector splice(int32_t start, int32_t deleteCount = INT32_MAX, Values... values)
    {
        const int64_t n = int64_t(items_.size());
        int64_t from = start < 0 ? std::max<int64_t>(n + start, 0) : std::min<int64_t>(start, n);
        int64_t count = std::clamp<int64_t>(deleteCount, 0, n - from);
        Vector removed(std::vector<T>(items_.begin() + from, items_.begin() + from + count));
        items_.erase(items_.begin() + from, items_.begin() + from + count);
        items_.insert(items_.begin() + from, {T(values)...});
        return removed;
    }

    const std::vector<T>& data() const { return items_; }
    operator const std::vector<T>&() const { return items_; } // NOLINT: hands the data to Graphics
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

} // namespace displaykit
