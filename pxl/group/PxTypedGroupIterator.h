#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pxl
{

// Walks a group's member list as it was when the iterator was made: entries appended later are
// never reached, empty slots and members the filter rejects are skipped. It shares the list, so
// a member put into an empty slot ahead of the cursor is reached, and slots that the list has
// lost since (a splice, a clear) count as empty.
template <typename T> class PxTypedGroupIterator
{
public:
    using MemberList = std::vector<std::shared_ptr<T>>;
    using Filter = std::function<bool(const std::shared_ptr<T>&)>;

    PxTypedGroupIterator(std::shared_ptr<MemberList> groupMembers, Filter filter = nullptr)
        : _groupMembers(std::move(groupMembers)), _filter(std::move(filter)),
          _length(_groupMembers ? static_cast<int32_t>(_groupMembers->size()) : 0)
    {
    }

    // Moves the cursor to the next accepted member; false when there is none.
    bool hasNext()
    {
        while (_cursor < _length && !accepts(_cursor))
            ++_cursor;
        return _cursor < _length;
    }

    // The next accepted member, or null when there is none.
    std::shared_ptr<T> next()
    {
        if (!hasNext())
            return nullptr;
        return (*_groupMembers)[static_cast<size_t>(_cursor++)];
    }

private:
    bool accepts(int32_t index) const
    {
        if (static_cast<size_t>(index) >= _groupMembers->size())
            return false;
        const std::shared_ptr<T>& member = (*_groupMembers)[static_cast<size_t>(index)];
        return member && (!_filter || _filter(member));
    }

    std::shared_ptr<MemberList> _groupMembers;
    Filter _filter;
    int32_t _cursor = 0;
    int32_t _length;
};

} // namespace pxl
