#pragma once
#include "pxl/PxBasic.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/group/PxTypedGroupIterator.h"
#include "pxl/util/PxArrayUtil.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxSort.h"
#include "pxl/util/PxTypedSignal.h"
#include "runtime/Class.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace pxl
{

// The engine's container: an ordered list of members of one base type that is itself a basic
// object, so groups nest. Members update and draw in list order.
//
// A slot emptied by remove stays in the list as null until add or insert fills it again; only a
// splicing remove, a smaller maxSize and clear shorten the list. The loops read the length anew at
// every step, so members appended during a pass are visited in that pass. Each member stays alive
// while its own update, draw, kill, revive or destroy runs, so it may take itself (or others) out
// of the group: kill, revive and destroy hold the member; update and draw, which run every frame
// for every member, do not count references per member but keep whatever the group lets go of
// during the pass until the pass ends.
template <typename T> class PxTypedGroup : public PxTypedGroupBase
{
    static_assert(std::is_base_of_v<PxBasic, T>, "group members are basic objects");
    RT_TEMPLATE_CLASS(PxTypedGroup, PxTypedGroupBase, "pxl.group.PxTypedGroup", T)

public:
    using MemberList = std::vector<std::shared_ptr<T>>;
    using Function = std::function<void(const std::shared_ptr<T>&)>;
    using Factory = std::function<std::shared_ptr<T>()>;
    // (order, a, b): negative puts a before b.
    using SortFunction =
        std::function<int32_t(int32_t, const std::shared_ptr<T>&, const std::shared_ptr<T>&)>;
    using Signal = PxTypedSignal<void(std::shared_ptr<T>)>;
    using Iterator = PxTypedGroupIterator<T>;

    // The slots in update and draw order; null entries are free. Null once the group is destroyed.
    std::shared_ptr<MemberList> members = std::make_shared<MemberList>();

    // A negative size counts as its absolute value.
    explicit PxTypedGroup(int32_t maxSize = 0) { this->maxSize = absSize(maxSize); }

    // Made on first read; nothing is dispatched before.
    const std::shared_ptr<Signal>& get_memberAdded()
    {
        if (!_memberAdded)
            _memberAdded = std::make_shared<Signal>();
        return _memberAdded;
    }
    const std::shared_ptr<Signal>& get_memberRemoved()
    {
        if (!_memberRemoved)
            _memberRemoved = std::make_shared<Signal>();
        return _memberRemoved;
    }

    // Into the first free slot, else at the end. A full group returns the object without adding
    // it; an object already present is returned unchanged and not announced again.
    std::shared_ptr<T> add(std::shared_ptr<T> basic)
    {
        if (!basic || !members)
            return nullptr;
        if (contains(basic))
            return basic;
        const int32_t index = getFirstNull();
        if (index != -1)
            (*members)[static_cast<size_t>(index)] = basic;
        else
        {
            if (maxSize > 0 && length >= maxSize)
                return basic;
            members->push_back(basic);
            ++length;
        }
        announceAdded(basic);
        return basic;
    }

    // Into the slot at position when it is free, else inserted there (later entries move up; a
    // position past the end appends, a negative one counts as 0). Full-group and duplicate rules
    // as for add.
    std::shared_ptr<T> insert(int32_t position, std::shared_ptr<T> basic)
    {
        if (!basic || !members)
            return nullptr;
        if (contains(basic))
            return basic;
        position = std::max(position, 0);
        if (position < length && !(*members)[static_cast<size_t>(position)])
        {
            (*members)[static_cast<size_t>(position)] = basic;
            announceAdded(basic);
            return basic;
        }
        if (maxSize > 0 && length >= maxSize)
            return basic;
        if (position >= length)
            members->push_back(basic);
        else
            members->insert(members->begin() + position, basic);
        ++length;
        announceAdded(basic);
        return basic;
    }

    // Empties the object's slot, or takes the slot out with splice. Null looks for an empty slot
    // like any other value. The object is neither killed nor destroyed.
    std::shared_ptr<T> remove(std::shared_ptr<T> basic, bool splice = false)
    {
        if (!members)
            return nullptr;
        auto at = std::find(members->begin(), members->end(), basic);
        if (at == members->end())
            return nullptr;
        keepUntilPassEnds(std::move(*at));
        if (splice)
        {
            members->erase(at);
            --length;
        }
        if (_memberRemoved)
            _memberRemoved->dispatch(basic);
        return basic;
    }

    // Puts newObject into oldObject's slot, unchecked: it may be null or already a member.
    std::shared_ptr<T> replace(std::shared_ptr<T> oldObject, std::shared_ptr<T> newObject)
    {
        if (!members)
            return nullptr;
        auto at = std::find(members->begin(), members->end(), oldObject);
        if (at == members->end())
            return nullptr;
        keepUntilPassEnds(std::exchange(*at, newObject));
        if (_memberRemoved)
            _memberRemoved->dispatch(oldObject);
        announceAdded(newObject);
        return newObject;
    }

    // Shrinking below the current length announces and destroys the members beyond the new size
    // and drops their slots; they do not come back when the size grows again.
    int32_t set_maxSize(int32_t size)
    {
        maxSize = absSize(size);
        if (_marker >= maxSize)
            _marker = 0;
        if (maxSize == 0 || !members || length <= maxSize)
            return maxSize;
        const int32_t oldLength = length;
        for (int32_t i = maxSize; i < oldLength; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (!basic)
                continue;
            if (_memberRemoved)
                _memberRemoved->dispatch(basic);
            basic->destroy();
        }
        if (members)
        {
            for (size_t i = static_cast<size_t>(maxSize); i < members->size(); ++i)
                keepUntilPassEnds(std::move((*members)[i]));
            PxArrayUtil::setLength(*members, maxSize);
            length = static_cast<int32_t>(members->size());
        }
        return maxSize;
    }

    // Unlimited group: the first member that does not exist (and is of the class) is revived and
    // returned, else a new one is made and added. A group not yet full makes a new one. A full
    // group hands out its slots in turn, whatever state the member is in (null for an empty slot).
    // New objects come from the factory, else from the class; with neither the result is null.
    std::shared_ptr<T> recycle(rt::Class objectClass = nullptr, const Factory& objectFactory = nullptr,
                               bool force = false, bool revive = true)
    {
        if (maxSize == 0)
        {
            if (std::shared_ptr<T> basic = getFirstAvailable(objectClass, force))
            {
                if (revive)
                    basic->revive();
                return basic;
            }
            return recycleCreateObject(objectClass, objectFactory);
        }
        if (length < maxSize)
            return recycleCreateObject(objectClass, objectFactory);
        std::shared_ptr<T> basic = slot(_marker++);
        if (_marker >= maxSize)
            _marker = 0;
        if (basic && revive)
            basic->revive();
        return basic;
    }

    // The factory's object, else a new instance of the class, else null; added and returned even
    // when a full group refuses it.
    std::shared_ptr<T> recycleCreateObject(rt::Class objectClass = nullptr,
                                           const Factory& objectFactory = nullptr)
    {
        std::shared_ptr<T> object;
        if (objectFactory)
            object = objectFactory();
        else if (objectClass)
            object = castMember<T>(rt::createInstance(objectClass));
        if (object)
            add(object);
        return object;
    }

    // The first member that does not exist and is of the class or a subclass (any class when
    // null). force asks for the class itself, compared by name; force without a class finds nothing.
    std::shared_ptr<T> getFirstAvailable(rt::Class objectClass = nullptr, bool force = false) const
    {
        for (int32_t i = 0; i < length; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (!basic || basic->exists || (objectClass && !rt::isInstance(basic.get(), objectClass)))
                continue;
            if (force && (!objectClass || basic->getClass()->fullName != objectClass->fullName))
                continue;
            return basic;
        }
        return nullptr;
    }

    // Index of the first empty slot, or -1.
    int32_t getFirstNull() const
    {
        // Read in place: a copy of each member would cost two atomic counts, and adding many members
        // scans the list once for each.
        const int32_t end = members ? std::min(length, static_cast<int32_t>(members->size())) : 0;
        for (int32_t i = 0; i < end; ++i)
            if (!(*members)[static_cast<size_t>(i)])
                return i;
        return end < length ? end : -1;
    }

    std::shared_ptr<T> getFirstExisting() const
    {
        return findFirst([](const T& basic) { return basic.exists; });
    }
    std::shared_ptr<T> getFirstAlive() const
    {
        return findFirst([](const T& basic) { return basic.exists && basic.alive; });
    }
    // Not alive, whatever exists says.
    std::shared_ptr<T> getFirstDead() const
    {
        return findFirst([](const T& basic) { return !basic.alive; });
    }

    // Members that exist and are alive; -1 when no slot holds a member.
    int32_t countLiving() const
    {
        return count([](const T& basic) { return basic.exists && basic.alive; });
    }
    // Members that are not alive; -1 when no slot holds a member.
    int32_t countDead() const
    {
        return count([](const T& basic) { return !basic.alive; });
    }

    // A random entry between start and end (both included; end 0 or less means the last). Empty
    // slots can be drawn, so the result may be null.
    std::shared_ptr<T> getRandom(int32_t startIndex = 0, int32_t endIndex = 0) const
    {
        if (!members)
            return nullptr;
        if (startIndex < 0)
            startIndex = 0;
        if (endIndex <= 0)
            endIndex = length;
        return PxG::random->getObject(*members, nullptr, startIndex, endIndex).value_or(nullptr);
    }

    // Sorts the members in place; the order argument is passed first on every comparison. Equal
    // members keep their relative order. The comparison sees empty slots as null.
    void sort(const SortFunction& function, int32_t order = PxSort::ASCENDING)
    {
        if (!members || members->size() < 2)
            return;
        MemberList scratch(members->size());
        mergeSort(*members, scratch, 0, members->size(), function, order);
    }

    // The forEach family: the function gets every member that passes the filter, in slot order.
    // With recurse, a member that is (or carries) a group has that group walked the same way
    // first, so a nested group is reached only if it passes the filter itself and is handed over
    // after its own members.
    void forEach(const Function& function, bool recurse = false)
    {
        walk(MemberFilter::Any, function, recurse);
    }
    void forEachAlive(const Function& function, bool recurse = false)
    {
        walk(MemberFilter::Alive, function, recurse);
    }
    void forEachDead(const Function& function, bool recurse = false)
    {
        walk(MemberFilter::Dead, function, recurse);
    }
    void forEachExists(const Function& function, bool recurse = false)
    {
        walk(MemberFilter::Exists, function, recurse);
    }
    // Every member is recursed into whatever its class; the function gets the instances of the
    // class (subclasses included) as K.
    template <typename K = T>
    void forEachOfType(rt::Class objectClass,
                       const std::type_identity_t<std::function<void(const std::shared_ptr<K>&)>>& function,
                       bool recurse = false)
    {
        walk(
            MemberFilter::Any,
            [&](const std::shared_ptr<PxBasic>& basic)
            {
                if (!rt::isInstance(basic.get(), objectClass))
                    return;
                if (std::shared_ptr<K> typed = castMember<K>(basic))
                    function(typed);
            },
            recurse);
    }

    Iterator iterator(typename Iterator::Filter filter = nullptr) const
    {
        return Iterator(members, std::move(filter));
    }

    // Empties the group without killing or destroying anyone; each member is announced as removed.
    void clear()
    {
        length = 0;
        if (_memberRemoved)
        {
            for (size_t i = 0; members && i < members->size(); ++i)
            {
                std::shared_ptr<T> basic = (*members)[i];
                if (basic)
                    _memberRemoved->dispatch(basic);
            }
        }
        if (members)
        {
            for (std::shared_ptr<T>& basic : *members)
                keepUntilPassEnds(std::move(basic));
            PxArrayUtil::clearArray(*members);
        }
        // A listener may have added to the list that was just emptied.
        length = 0;
    }

    void update(double elapsed) override
    {
        eachMemberInPass(
            [elapsed](const Slots& slots, size_t at)
            {
                if (const T* ahead = slots.at(at + PREFETCH_AHEAD))
                    ahead->prefetchForUpdate();
                if (const T* ahead = slots.at(at + OWNED_AHEAD))
                    ahead->prefetchOwnedForUpdate();
                T* basic = slots.at(at);
                if (basic && basic->exists && basic->active)
                    basic->update(elapsed);
            });
    }

    // Members without cameras of their own draw on this group's cameras, when it has some.
    void draw() override
    {
        DefaultCamerasScope scope(get_cameras());
        eachMemberInPass(
            [](const Slots& slots, size_t at)
            {
                if (const T* ahead = slots.at(at + PREFETCH_AHEAD))
                    ahead->prefetchForDraw();
                T* basic = slots.at(at);
                if (basic && basic->exists && basic->visible)
                    basic->draw();
            });
    }

    // Kills the members that exist, then the group.
    void kill() override
    {
        for (int32_t i = 0; i < length; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (basic && basic->exists)
                basic->kill();
        }
        PxBasic::kill();
    }

    // Revives the members that do not exist, then the group.
    void revive() override
    {
        for (int32_t i = 0; i < length; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (basic && !basic->exists)
                basic->revive();
        }
        PxBasic::revive();
    }

    // Destroys the signals (kept, destroyed) and every member, then drops the list; nothing is
    // announced. The length stays as it was.
    void destroy() override
    {
        PxBasic::destroy();
        PxDestroyUtil::destroy(_memberAdded);
        PxDestroyUtil::destroy(_memberRemoved);
        if (!members)
            return;
        for (int32_t i = 0; i < length; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (basic)
                basic->destroy();
        }
        // Destroyed from inside its own update or draw, the group keeps the list until the pass ends.
        if (passDepth_ > 0 && members)
            retiredLists_.push_back(std::move(members));
        members = nullptr;
    }

    std::shared_ptr<PxBasic> getBasic(int32_t index) const override { return slot(index); }

    std::shared_ptr<PxBasic> removeBasic(const std::shared_ptr<PxBasic>& basic) override
    {
        auto member = std::dynamic_pointer_cast<T>(basic);
        if (!member)
            return nullptr;
        return remove(std::move(member));
    }

    void forEachBasic(MemberFilter filter, const BasicFunction& function, bool recurse = false) override
    {
        walk(filter, function, recurse);
    }

protected:
    std::shared_ptr<Signal> _memberAdded;
    std::shared_ptr<Signal> _memberRemoved;

    // The entry at index; null for an empty slot, an index outside the list or a destroyed group.
    std::shared_ptr<T> slot(int32_t index) const
    {
        if (!members || index < 0 || static_cast<size_t>(index) >= members->size())
            return nullptr;
        return (*members)[static_cast<size_t>(index)];
    }

    // How many members ahead the passes ask for a member's memory (see PxObject::prefetchForUpdate):
    // enough for the trips to arrive before the member's turn, few enough to stay in the cache. With
    // many members a pass waits on memory's throughput more than on one trip: at 50,000 sprites, 8
    // ahead left the pass waiting at the members' first lines, and 24 to 32 ran it about a tenth
    // faster (32 × 7 lines is 14 KB, far inside the second-level cache the hints fill).
    static constexpr int32_t PREFETCH_AHEAD = 32;
    // The hint for what a member points at reads the member's own pointers, which the first hint
    // asked for PREFETCH_AHEAD - OWNED_AHEAD members before. With many members the trips queue, and
    // at half the distance the read itself waited for memory (at 50,000 sprites, a third of the
    // group's own time in the update pass): a quarter gives the member's lines longer to arrive.
    static constexpr int32_t OWNED_AHEAD = PREFETCH_AHEAD / 4;
    // The hints need the member's pointer PREFETCH_AHEAD steps ahead, so the list's own lines are
    // asked for further ahead still. The processor's own prefetching did not keep up with a list read
    // at this pace while the members' hints filled its queue: at 50,000 sprites half the group's time
    // in the update pass went to reading the slot for the hint, and asking 2 KB ahead took a tenth
    // off the frame.
    static constexpr size_t SLOTS_AHEAD = 4 * PREFETCH_AHEAD;

    // The member list as a pass sees it at one step.
    struct Slots
    {
        const std::shared_ptr<T>* data;
        size_t size;
        // The member at index without taking a reference, or null (an empty slot, or past the end).
        T* at(size_t index) const { return index < size ? data[index].get() : nullptr; }
    };
    // An update or draw pass: visit(slots, i) for each index below the length. The list and the
    // length are read anew at each step (a member may change either), once for the member and the
    // hints together. The hints are the member type's (PxBasic's ask for the first line only), so the
    // type must be complete wherever a pass is compiled, and every copy of a pass asks for the same
    // lines.
    template <typename Visit> void eachMemberInPass(Visit visit)
    {
        PassScope pass(*this);
        for (int32_t i = 0; i < length; ++i)
        {
            const MemberList* list = members.get();
            if (!list)
                break; // nothing runs, so nothing can bring a list back
            const size_t size = list->size();
            if (size_t(i) + SLOTS_AHEAD < size)
                prefetchLine(list->data() + size_t(i) + SLOTS_AHEAD);
            visit(Slots{list->data(), size}, static_cast<size_t>(i));
        }
    }

    // slot() without taking a reference; valid while the group holds the member or a pass keeps it.
    T* slotPointer(int32_t index) const
    {
        if (!members || index < 0 || static_cast<size_t>(index) >= members->size())
            return nullptr;
        return (*members)[static_cast<size_t>(index)].get();
    }

    // A member the group lets go of while an update or draw pass runs is kept until the outermost
    // pass ends, so the member whose update or draw is running stays alive however it leaves.
    void keepUntilPassEnds(std::shared_ptr<T>&& basic)
    {
        if (passDepth_ > 0 && basic)
            released_.push_back(std::move(basic));
        else
            basic = nullptr;
    }

private:
    // One update or draw pass over the members; passes nest (a member may update its own group).
    class PassScope
    {
    public:
        explicit PassScope(PxTypedGroup& group) : group_(group) { ++group_.passDepth_; }
        ~PassScope()
        {
            if (--group_.passDepth_ > 0 || (group_.released_.empty() && group_.retiredLists_.empty()))
                return;
            // Moved out first: releasing a member may run code that uses the group again.
            MemberList released = std::move(group_.released_);
            std::vector<std::shared_ptr<MemberList>> retired = std::move(group_.retiredLists_);
            group_.released_.clear();
            group_.retiredLists_.clear();
        }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        PxTypedGroup& group_;
    };

    int32_t passDepth_ = 0;
    MemberList released_;
    std::vector<std::shared_ptr<MemberList>> retiredLists_;

    // Puts the previous default cameras back however the draw ends.
    class DefaultCamerasScope
    {
    public:
        explicit DefaultCamerasScope(std::shared_ptr<PxCameraList> cameras)
            : saved_(std::exchange(PxCamera::defaultCameras, std::move(cameras)))
        {
        }
        ~DefaultCamerasScope() { PxCamera::defaultCameras = std::move(saved_); }
        DefaultCamerasScope(const DefaultCamerasScope&) = delete;
        DefaultCamerasScope& operator=(const DefaultCamerasScope&) = delete;

    private:
        std::shared_ptr<PxCameraList> saved_;
    };

    static int32_t absSize(int32_t size) { return rt::toInt(std::fabs(static_cast<double>(size))); }

    // A member seen as K: a plain conversion when K is a base, a checked cast otherwise.
    template <typename K, typename Src>
    static std::shared_ptr<K> castMember(const std::shared_ptr<Src>& basic)
    {
        if constexpr (std::is_base_of_v<K, Src>)
            return basic;
        else
            return std::dynamic_pointer_cast<K>(basic);
    }

    bool contains(const std::shared_ptr<T>& basic) const
    {
        return std::find(members->begin(), members->end(), basic) != members->end();
    }

    void announceAdded(const std::shared_ptr<T>& basic)
    {
        if (_memberAdded)
            _memberAdded->dispatch(basic);
    }

    template <typename Pred> std::shared_ptr<T> findFirst(Pred pred) const
    {
        for (int32_t i = 0; i < length; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (basic && pred(*basic))
                return basic;
        }
        return nullptr;
    }

    template <typename Pred> int32_t count(Pred pred) const
    {
        int32_t result = -1;
        for (int32_t i = 0; i < length; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (!basic)
                continue;
            if (result < 0)
                result = 0;
            if (pred(*basic))
                ++result;
        }
        return result;
    }

    // F takes a member as T or as PxBasic. A nested group may hold other types: the function
    // reaches only the members it can take.
    template <typename F> void walk(MemberFilter filter, const F& function, bool recurse)
    {
        for (int32_t i = 0; i < length; ++i)
        {
            std::shared_ptr<T> basic = slot(i);
            if (!basic || !passes(filter, *basic))
                continue;
            if (recurse && (basic->pxlType == PxType::GROUP || basic->pxlType == PxType::SPRITEGROUP))
            {
                if (std::shared_ptr<PxTypedGroupBase> group = resolveGroup(basic))
                    group->forEachBasic(filter, asBasicFunction(function), true);
            }
            function(basic);
        }
    }

    template <typename F> static BasicFunction asBasicFunction(const F& function)
    {
        if constexpr (std::is_invocable_v<const F&, const std::shared_ptr<PxBasic>&>)
            return std::cref(function);
        else
            return [&function](const std::shared_ptr<PxBasic>& basic)
            {
                if (std::shared_ptr<T> typed = castMember<T>(basic))
                    function(typed);
            };
    }

    // Top-down merge sort: stable, and safe with comparisons that contradict each other.
    static void mergeSort(MemberList& list, MemberList& scratch, size_t begin, size_t end,
                          const SortFunction& function, int32_t order)
    {
        if (end - begin < 2)
            return;
        const size_t middle = begin + (end - begin) / 2;
        mergeSort(list, scratch, begin, middle, function, order);
        mergeSort(list, scratch, middle, end, function, order);
        size_t left = begin, right = middle, out = begin;
        while (left < middle && right < end)
        {
            // The right entry goes first only when it must: equal entries keep their order.
            if (function(order, list[right], list[left]) < 0)
                scratch[out++] = std::move(list[right++]);
            else
                scratch[out++] = std::move(list[left++]);
        }
        while (left < middle)
            scratch[out++] = std::move(list[left++]);
        while (right < end)
            scratch[out++] = std::move(list[right++]);
        std::move(scratch.begin() + static_cast<std::ptrdiff_t>(begin),
                  scratch.begin() + static_cast<std::ptrdiff_t>(end),
                  list.begin() + static_cast<std::ptrdiff_t>(begin));
    }
};

extern template class PxTypedGroup<PxBasic>;

} // namespace pxl
