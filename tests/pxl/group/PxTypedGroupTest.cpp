/*
 * Exercises a group that keeps its members in a list of slots, where removal may leave an empty
 * slot that a later add fills. The tests cover adding, removing, recycling, searching, sorting,
 * recursion into nested groups, and passes during which the list changes. Test members write each
 * update, draw and destroy to one global log, and handlers on the group's two signals record
 * additions and removals, so the checks can compare exact orders. The fixture clears that log and
 * seeds the random source before each test.
 */
#include "pxl/group/PxTypedGroup.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/group/PxGroup.h"
#include "pxl/util/PxSort.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace pxl;

namespace
{

// Shared by all members, so it shows the order of calls across objects and groups. The fixture
// empties it before each test.
std::vector<std::string> gLog;

// A named member that logs what the group asks of it; hooks let a test act from inside a pass.
class Member : public PxBasic
{
    // Gives the type a runtime class, which recycle, getFirstAvailable and forEachOfType take as
    // their argument.
    RT_CLASS(Member, PxBasic, "tests.group.Member")

public:
    // A default constructed member keeps "new", which marks objects that recycle made from a class
    // rather than through a factory.
    std::string name = "new";
    double y = 0;
    int updates = 0;
    std::function<void()> onUpdate, onDraw;
    // The list that get_cameras gave during the latest draw, kept so that a test can compare it
    // after the group has put the defaults back.
    std::shared_ptr<PxCameraList> camerasSeen;

    Member() = default;
    explicit Member(std::string name, double y = 0) : name(std::move(name)), y(y) {}

    void update(double) override
    {
        // Logged before the hook runs, so changes the hook makes to the group appear later in the
        // log than the call that caused them.
        gLog.push_back("update:" + name);
        if (onUpdate)
            onUpdate();
        ++updates; // after the hook, which may have taken this member out of its group
    }
    void draw() override
    {
        gLog.push_back("draw:" + name);
        // Read during the call, because the group lends its cameras only while it draws.
        camerasSeen = get_cameras();
        if (onDraw)
            onDraw();
    }
    void destroy() override
    {
        gLog.push_back("destroy:" + name);
        PxBasic::destroy();
    }
};

// Behaves like its base but has a runtime class of its own, for telling exact matches from matches
// by inheritance.
class SubMember : public Member
{
    RT_CLASS(SubMember, Member, "tests.group.SubMember")

public:
    using Member::Member;
};

using Group = PxTypedGroup<Member>;
using MemberPtr = std::shared_ptr<Member>;

MemberPtr make(const std::string& name, double y = 0)
{
    return std::make_shared<Member>(name, y);
}

// Killed before it joins a group, so it is neither alive nor existing.
MemberPtr dead(const std::string& name)
{
    MemberPtr m = make(name);
    m->kill();
    return m;
}

// Slot names in order, "-" for an empty slot.
template <typename G> std::string slots(const G& group)
{
    std::string text;
    for (const auto& m : *group.members)
    {
        if (!text.empty())
            text += ",";
        // The cast lets the helper serve groups of plain basics too; whatever is not a Member, a
        // holder included, is shown as "group".
        auto member = std::dynamic_pointer_cast<Member>(m);
        text += m ? (member ? member->name : "group") : "-";
    }
    return text;
}

std::string nameOf(const std::shared_ptr<PxBasic>& basic)
{
    if (!basic)
        return "null";
    auto member = std::dynamic_pointer_cast<Member>(basic);
    return member ? member->name : "group";
}

// Records both signals of a group as "+name" and "-name".
template <typename G> std::vector<std::string>& watch(G& group, std::vector<std::string>& events)
{
    using P = typename G::MemberList::value_type;
    // The handlers keep a reference to the events vector, so it has to outlive the last signal the
    // group sends.
    group.get_memberAdded()->add([&events](P m) { events.push_back("+" + nameOf(m)); });
    group.get_memberRemoved()->add([&events](P m) { events.push_back("-" + nameOf(m)); });
    return events;
}

// A group of n members named a, b, c, ...
std::shared_ptr<Group> groupOf(int n, int32_t maxSize = 0)
{
    // A maximum of 0 means no limit. With a limit below n the surplus members would be refused
    // without an error.
    auto group = std::make_shared<Group>(maxSize);
    for (int i = 0; i < n; ++i)
        group->add(make(std::string(1, static_cast<char>('a' + i))));
    return group;
}

// A sprite-group-like holder: a plain object that carries a group.
class Holder : public PxBasic, public IPxGroupHolder
{
public:
    // Reached through get_heldGroup. The type code set in the constructor tells the group code
    // that this object carries a group although it is not one.
    std::shared_ptr<PxGroup> inner = std::make_shared<PxGroup>();
    Holder() { pxlType = PxType::SPRITEGROUP; }
    std::shared_ptr<PxTypedGroupBase> get_heldGroup() const override { return inner; }
};

class PxTypedGroupTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        gLog.clear();
        // A fixed seed makes the random picks and the random comparison below the same on every
        // run.
        PxG::random->set_initialSeed(12345);
        // Groups fall back to the default camera list of nothing at all unless a test sets one.
        PxCamera::defaultCameras = nullptr;
    }
};

} // namespace

TEST_F(PxTypedGroupTest, AddFillsFirstFreeSlotAndRespectsMaxSize)
{
    auto group = groupOf(3, 3);
    std::vector<std::string> events;
    watch(*group, events);
    MemberPtr b = (*group->members)[1], d = make("d");

    EXPECT_EQ(group->add(b), b); // already present
    EXPECT_EQ(group->add(nullptr), nullptr);
    EXPECT_EQ(group->add(d), d); // full: returned, not added
    EXPECT_EQ(slots(*group), "a,b,c");
    EXPECT_TRUE(events.empty());

    // Removing without splice empties the slot and keeps the list's length at 3.
    group->remove(b);
    EXPECT_EQ(slots(*group), "a,-,c");
    // The list is still three slots long, which is the maximum, yet the add succeeds: a free slot
    // is used before the limit matters.
    EXPECT_EQ(group->add(d), d);
    EXPECT_EQ(slots(*group), "a,d,c");
    EXPECT_EQ(group->get_length(), 3);
    // The adds that were refused or repeated sent no signal; just the real removal and the real
    // addition did.
    EXPECT_EQ(events, (std::vector<std::string>{"-b", "+d"}));
    // Each instance of the template is a class of its own, named after its member type.
    EXPECT_EQ(group->getClass()->fullName, "pxl.group.PxTypedGroup<Member>");
    EXPECT_EQ(group->getClass()->simpleName, "PxTypedGroup<Member>");
    EXPECT_NE(rt::classOf<PxGroup>(), group->getClass());
    EXPECT_EQ(rt::classOf<PxGroup>()->fullName, "pxl.group.PxTypedGroup<PxBasic>");
    EXPECT_EQ(static_cast<int32_t>(group->pxlType), 2);
}

TEST_F(PxTypedGroupTest, InsertFillsAFreeSlotOrShiftsAndClampsPosition)
{
    struct Case
    {
        int32_t position;
        std::string expected;
    };
    const Case cases[] = {
        {1, "a,x,c"},    // a free slot is filled in place
        {0, "x,a,-,c"},  // an occupied slot moves up
        {9, "a,-,c,x"},  // past the end appends
        {-2, "x,a,-,c"}, // negative counts as 0
    };
    for (const Case& c : cases)
    {
        auto group = groupOf(3);
        // Each case starts from "a,-,c", so position 1 is free while 0 is taken.
        group->remove((*group->members)[1]);
        std::vector<std::string> events;
        watch(*group, events);
        MemberPtr x = make("x");
        EXPECT_EQ(group->insert(c.position, x), x);
        EXPECT_EQ(group->insert(0, x), x); // a member already: nothing changes
        EXPECT_EQ(slots(*group), c.expected) << c.position;
        // The length grows to 4 when the insert shifts or appends, but stays 3 when it fills the
        // free slot; either way it has to match the list.
        EXPECT_EQ(group->get_length(), static_cast<int32_t>(group->members->size()));
        EXPECT_EQ(events, std::vector<std::string>{"+x"});
    }

    auto full = groupOf(2, 2);
    // As with add, a full group returns the object it was given, so the return value does not tell
    // whether it was inserted.
    EXPECT_NE(full->insert(0, make("x")), nullptr);
    EXPECT_EQ(slots(*full), "a,b");
    EXPECT_EQ(full->insert(0, nullptr), nullptr);
}

TEST_F(PxTypedGroupTest, RemoveAndReplace)
{
    auto group = groupOf(4);
    std::vector<std::string> events;
    watch(*group, events);
    MemberPtr b = (*group->members)[1], c = (*group->members)[2];

    EXPECT_EQ(group->remove(b), b);
    EXPECT_EQ(slots(*group), "a,-,c,d");
    // With splice the slot itself goes, so d moves up and the length falls from 4 to 3.
    EXPECT_EQ(group->remove(c, true), c);
    EXPECT_EQ(slots(*group), "a,-,d");
    EXPECT_EQ(group->get_length(), 3);
    EXPECT_EQ(group->remove(c), nullptr); // not a member
    EXPECT_TRUE(c->exists);               // removal neither kills nor destroys

    // Null is looked for like any value: it finds the empty slot.
    MemberPtr x = make("x");
    EXPECT_EQ(group->replace(nullptr, x), x);
    EXPECT_EQ(slots(*group), "a,x,d");
    EXPECT_EQ(group->replace(c, make("y")), nullptr);
    group->remove(x);
    // The return value is null whether or not something was found. That the empty slot was found
    // shows in the events, where it adds a "-null".
    EXPECT_EQ(group->remove(nullptr), nullptr);
    EXPECT_EQ(slots(*group), "a,-,d");
    // Removing null with splice takes out the first empty slot, which is a way to close a gap.
    group->remove(nullptr, true);
    EXPECT_EQ(slots(*group), "a,d");
    EXPECT_EQ(group->get_length(), 2);
    // Replacing the empty slot sends two signals, "-null" and then "+x". The failed replace of c
    // and the failed removals send none.
    EXPECT_EQ(events, (std::vector<std::string>{"-b", "-c", "-null", "+x", "-x", "-null", "-null"}));
}

TEST_F(PxTypedGroupTest, ShrinkingMaxSizeAnnouncesAndDestroysTheOverflow)
{
    auto group = groupOf(5);
    // This handler uses the member it gets without a null check, so the test would also break if
    // an empty slot in the overflow were announced.
    group->get_memberRemoved()->add([&](MemberPtr m) { gLog.push_back("removed:" + m->name); });
    group->remove((*group->members)[3]);

    EXPECT_EQ(group->set_maxSize(2), 2);
    // The first entry comes from the explicit remove, which does not destroy. For the overflow
    // each member is announced first and destroyed afterwards, and the empty slot between c and e
    // is passed over.
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"removed:d", "removed:c", "destroy:c", "removed:e", "destroy:e"}));
    EXPECT_EQ(slots(*group), "a,b");
    EXPECT_EQ(group->get_length(), 2);

    // Zero lifts the limit, so nothing is cut off. A negative size is taken without its sign, in
    // the setter and in the constructor alike.
    group->set_maxSize(0);
    EXPECT_EQ(slots(*group), "a,b");
    EXPECT_EQ(group->set_maxSize(-4), 4);
    EXPECT_EQ(Group(-4).get_maxSize(), 4);
}

// A full group hands out its slots in turn from a marker that moves on by one with each call and
// wraps at the end, whether or not the member there is in use.
TEST_F(PxTypedGroupTest, FullGroupRecyclesAsARing)
{
    auto group = groupOf(3, 3);
    MemberPtr a = (*group->members)[0], b = (*group->members)[1], c = (*group->members)[2];
    b->kill();
    c->kill();

    EXPECT_EQ(group->recycle(), a); // alive and existing: handed out all the same
    // The last argument switches off reviving, so b comes back still dead.
    EXPECT_EQ(group->recycle(nullptr, nullptr, false, false), b);
    EXPECT_FALSE(b->alive); // not revived
    EXPECT_EQ(group->recycle(), c);
    EXPECT_TRUE(c->alive && c->exists);
    EXPECT_EQ(group->recycle(), a); // wraps
    EXPECT_EQ(slots(*group), "a,b,c");

    // A smaller size resets a marker beyond it; an empty slot at the marker yields null.
    group->set_maxSize(0);
    group->set_maxSize(3);
    group->remove(a);
    EXPECT_EQ(group->recycle(), nullptr);
    EXPECT_EQ(group->recycle(), b);
}

TEST_F(PxTypedGroupTest, RecycleReusesOrCreates)
{
    rt::Class memberClass = rt::classOf<Member>(), subClass = rt::classOf<SubMember>();
    Group::Factory factory = [] { return make("made"); };

    auto group = groupOf(2);
    // No member is free for reuse, so a new one is built from the class and added at the end.
    MemberPtr made = group->recycle(memberClass);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClass(), memberClass);
    EXPECT_EQ(slots(*group), "a,b,new");
    // Without a class the factory is the source of the new object.
    EXPECT_EQ(group->recycle(nullptr, factory)->name, "made");
    EXPECT_EQ(group->recycle(), nullptr); // nothing to reuse, nothing to make from
    EXPECT_EQ(group->get_length(), 4);

    MemberPtr sub = std::make_shared<SubMember>("sub");
    group->add(sub);
    // Being killed makes the object available. Availability goes by the exists flag alone, as the
    // next member with alive set again shows.
    sub->kill();
    (*group->members)[1]->kill();
    (*group->members)[1]->set_alive(true); // exists false, alive true: still available
    // The killed b comes earlier in the list but is no SubMember, so the search passes over it.
    EXPECT_EQ(group->getFirstAvailable(subClass), sub);
    EXPECT_EQ(group->getFirstAvailable(memberClass, true)->name, "b");
    EXPECT_EQ(group->getFirstAvailable(subClass, true), sub);
    // An exact match needs a class to compare with; with none given nothing is found.
    EXPECT_EQ(group->getFirstAvailable(nullptr, true), nullptr);
    EXPECT_EQ(group->recycle(subClass), sub);
    EXPECT_TRUE(sub->alive && sub->exists);

    // A limited group that is not full makes new objects even with dead members around.
    auto limited = groupOf(1, 3);
    (*limited->members)[0]->kill();
    // The group has room for three and holds one, so it grows by a new object and leaves the dead
    // member alone. Reuse starts when it is full.
    EXPECT_EQ(limited->recycle(nullptr, factory)->name, "made");
    EXPECT_EQ(limited->get_length(), 2);
}

TEST_F(PxTypedGroupTest, SearchesAndCounts)
{
    struct Case
    {
        std::function<std::shared_ptr<Group>()> build;
        // The counts are -1 for a group without a single member, which is different from 0, and
        // firstNull is -1 when there is no empty slot.
        int32_t living, dead, firstNull;
        std::string existing, alive, deadOne;
    };
    const Case cases[] = {
        {[] { return std::make_shared<Group>(); }, -1, -1, -1, "null", "null", "null"},
        {[]
         {
             // The list still has two slots after these removals, but empty slots are not members,
             // so both counts are -1.
             auto g = groupOf(2);
             g->remove((*g->members)[0]);
             g->remove((*g->members)[1]);
             return g;
         },
         -1, -1, 0, "null", "null", "null"},
        {[]
         {
             auto g = std::make_shared<Group>();
             g->add(dead("x"));
             return g;
         },
         0, 1, -1, "null", "null", "x"},
        {[]
         {
             // Ends as an empty slot, b killed, c existing but not alive, and d untouched. So d is
             // the one living member, b and c count as dead, and c is the first that exists.
             auto g = groupOf(4);
             g->remove((*g->members)[0]);
             (*g->members)[1]->kill();
             (*g->members)[2]->set_alive(false); // exists, not alive
             return g;
         },
         1, 2, 0, "c", "d", "b"},
    };
    for (const Case& c : cases)
    {
        auto group = c.build();
        SCOPED_TRACE(slots(*group));
        EXPECT_EQ(group->countLiving(), c.living);
        EXPECT_EQ(group->countDead(), c.dead);
        EXPECT_EQ(group->getFirstNull(), c.firstNull);
        EXPECT_EQ(nameOf(group->getFirstExisting()), c.existing);
        EXPECT_EQ(nameOf(group->getFirstAlive()), c.alive);
        EXPECT_EQ(nameOf(group->getFirstDead()), c.deadOne);
    }
}

// Empty slots take part in the draw, so a caller has to expect null even from a group that has
// members.
TEST_F(PxTypedGroupTest, GetRandomDrawsEmptySlotsWithinTheRange)
{
    auto group = groupOf(4);
    group->remove((*group->members)[0]);
    std::set<std::string> seen, ranged;
    for (int i = 0; i < 200; ++i)
    {
        seen.insert(nameOf(group->getRandom()));
        // The bounds 2 and 1 become 1 to 2, both included, which leaves b and c as the possible
        // results.
        ranged.insert(nameOf(group->getRandom(2, 1))); // reversed bounds are swapped
    }
    EXPECT_EQ(seen, (std::set<std::string>{"null", "b", "c", "d"}));
    EXPECT_EQ(ranged, (std::set<std::string>{"b", "c"}));
    EXPECT_EQ(Group().getRandom(), nullptr);
}

TEST_F(PxTypedGroupTest, SortPassesTheOrderAndSurvivesInconsistentComparisons)
{
    auto group = std::make_shared<Group>();
    // b and d share the value 1, so their order shows whether the sort is stable. They stay in the
    // order b, d both ascending and descending.
    const std::vector<std::pair<std::string, double>> items = {{"a", 3}, {"b", 1}, {"c", 2}, {"d", 1}};
    for (const auto& [name, y] : items)
        group->add(make(name, y));
    group->sort(&PxSort::byY<MemberPtr>);
    EXPECT_EQ(slots(*group), "b,d,c,a");
    group->sort(&PxSort::byY<MemberPtr>, PxSort::DESCENDING);
    EXPECT_EQ(slots(*group), "a,c,b,d");

    // A comparison that answers at random must not break the list.
    for (int i = 0; i < 40; ++i)
        group->add(make("m" + std::to_string(i)));
    // Answers that contradict each other break the precondition of the standard library's sorts,
    // where the behaviour is then undefined. The group's sort has to cope with them.
    group->sort([](int32_t, const MemberPtr&, const MemberPtr&) { return PxG::random->int_(-1, 1); });
    EXPECT_EQ(group->members->size(), 44u);
    // The size alone would not show a member that was lost while another was doubled, so the
    // pointers are counted as a set.
    std::set<Member*> distinct;
    for (const auto& m : *group->members)
        distinct.insert(m.get());
    EXPECT_EQ(distinct.size(), 44u);
}

TEST_F(PxTypedGroupTest, ForEachFiltersAndRecursesInnerMembersFirst)
{
    auto outer = std::make_shared<PxGroup>();
    auto inner = std::make_shared<PxGroup>();
    auto holder = std::make_shared<Holder>();
    inner->add(make("b"));
    inner->add(dead("c"));
    holder->inner->add(make("h"));
    outer->add(make("a"));
    outer->add(inner);
    outer->add(holder);
    outer->add(dead("d"));
    outer->add(nullptr);

    // Takes a pointer to the method, so the same list can be walked by each variant and the names
    // compared in order.
    auto run = [&](auto method, bool recurse)
    {
        std::vector<std::string> names;
        (outer.get()->*method)([&](const std::shared_ptr<PxBasic>& b) { names.push_back(nameOf(b)); },
                               recurse);
        return names;
    };
    using V = std::vector<std::string>;
    // The empty slot at the end is not handed to the callback.
    EXPECT_EQ(run(&PxGroup::forEach, false), (V{"a", "group", "group", "d"}));
    // A nested group's members come before the group itself: b and c, then their group, then h and
    // its holder.
    EXPECT_EQ(run(&PxGroup::forEach, true), (V{"a", "b", "c", "group", "h", "group", "d"}));
    EXPECT_EQ(run(&PxGroup::forEachAlive, true), (V{"a", "b", "group", "h", "group"}));
    // The dead c is missing because it sits in a group that is alive.
    EXPECT_EQ(run(&PxGroup::forEachDead, true), (V{"d"})); // the groups are alive: not entered
    EXPECT_EQ(run(&PxGroup::forEachExists, true), (V{"a", "b", "group", "h", "group"}));

    // A dead group is entered by forEachDead only.
    inner->kill();
    EXPECT_EQ(run(&PxGroup::forEachDead, true), (V{"b", "c", "group", "d"}));

    // Of-type enters every group but hands over only instances.
    inner->add(std::make_shared<SubMember>("s"));
    std::vector<std::string> typed;
    outer->forEachOfType<Member>(
        rt::classOf<Member>(), [&](const MemberPtr& m) { typed.push_back(m->name); }, true);
    EXPECT_EQ(typed, (V{"a", "b", "c", "s", "h", "d"}));
    typed.clear();
    // Without recursion the search stays in the outer list, and the one SubMember is in the inner
    // group.
    outer->forEachOfType<Member>(
        rt::classOf<SubMember>(), [&](const MemberPtr& m) { typed.push_back(m->name); }, false);
    EXPECT_TRUE(typed.empty());
}

TEST_F(PxTypedGroupTest, TypedRecursionPassesOverMembersOfOtherTypes)
{
    // A member that carries a plain group, as a sprite group carries its sprites.
    class CarryingMember : public Member, public IPxGroupHolder
    {
    public:
        std::shared_ptr<PxGroup> inner = std::make_shared<PxGroup>();
        CarryingMember() : Member("carrier") { pxlType = PxType::SPRITEGROUP; }
        std::shared_ptr<PxTypedGroupBase> get_heldGroup() const override { return inner; }
    };
    auto carrier = std::make_shared<CarryingMember>();
    carrier->inner->add(make("x"));
    // This object is no Member, so it cannot be handed to a callback that takes one and is left
    // out instead of ending the walk.
    carrier->inner->add(std::make_shared<PxBasic>());
    carrier->inner->add(make("y"));
    Group group;
    group.add(make("a"));
    group.add(carrier);

    std::vector<std::string> names;
    group.forEach([&](const MemberPtr& m) { names.push_back(m->name); }, true);
    // The carried members come first and the carrier after them, the same order as for nested
    // groups.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "x", "y", "carrier"}));
}

TEST_F(PxTypedGroupTest, ResolveGroupAndOverlaps)
{
    auto group = std::make_shared<PxGroup>();
    auto holder = std::make_shared<Holder>();
    auto pretender = std::make_shared<PxBasic>();
    // The code says group but the object is none, so resolveGroup has to check the real type too
    // and returns null.
    pretender->pxlType = PxType::GROUP; // the code without the class
    EXPECT_EQ(PxTypedGroupBase::resolveGroup(nullptr), nullptr);
    EXPECT_EQ(PxTypedGroupBase::resolveGroup(make("a")), nullptr);
    EXPECT_EQ(PxTypedGroupBase::resolveGroup(group), group);
    EXPECT_EQ(PxTypedGroupBase::resolveGroup(holder), holder->inner);
    EXPECT_EQ(PxTypedGroupBase::resolveGroup(pretender), nullptr);

    group->add(make("b"));
    group->add(make("c"));
    std::vector<std::string> asked;
    bool appended = false;
    auto callback =
        [&](const std::shared_ptr<PxBasic>& b, double x, double, bool, const std::shared_ptr<PxCamera>&)
    {
        asked.push_back(nameOf(b));
        // The exchange makes this happen on the first call only; otherwise each call would append
        // another member.
        if (!std::exchange(appended, true))
            group->add(make("late")); // beyond the length read at the start
        return x > 0 && nameOf(b) == "b";
    };
    // With x = 0 no member reports a hit, so each one is asked. The late member is already in the
    // list by then but is not asked.
    EXPECT_FALSE(PxGroup::overlaps(callback, group, 0, 0, false, nullptr));
    EXPECT_EQ(asked, (std::vector<std::string>{"b", "c"}));
    asked.clear();
    // With x = 1 the first member hits and the search stops there, so c is not asked.
    EXPECT_TRUE(PxTypedGroupBase::overlaps(callback, group, 1, 0, false, nullptr));
    EXPECT_EQ(asked, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(PxTypedGroupBase::overlaps(callback, nullptr, 1, 0, false, nullptr));
}

TEST_F(PxTypedGroupTest, UpdateAndDrawGateOnFlagsAndToleratePassChanges)
{
    auto group = groupOf(5);
    auto& m = *group->members;
    m[1]->set_active(false);
    m[2]->set_visible(false);
    m[3]->kill();
    // A raw pointer, because a shared one inside the hook would make the group and its member keep
    // each other alive.
    Group* raw = group.get();
    // e appends f and g, then takes itself out with splice while the group held its only
    // reference: f moves into the visited slot and is skipped, g is updated in the same pass.
    MemberPtr e = m[4];
    e->onUpdate = [raw]
    {
        // At this moment e is still the last member, since the hook has not added anything yet.
        Member* self = raw->members->back().get();
        raw->add(make("f"));
        raw->add(make("g"));
        raw->remove(std::static_pointer_cast<Member>(self->shared_from_this()), true);
    };
    // Drops the test's own reference, so the member's update still writes to its counter after the
    // group has let go of it.
    e.reset();

    group->update(0.1);
    // e is visited at index 4. Its removal moves f to 4 and g to 5, and the pass goes on at 5. b
    // is inactive and d does not exist.
    EXPECT_EQ(gLog, (std::vector<std::string>{"update:a", "update:c", "update:e", "update:g"}));
    gLog.clear();
    group->draw();
    // The flags are separate: b is inactive but visible, so it is drawn, while c was updated but
    // is invisible and is left out.
    EXPECT_EQ(gLog, (std::vector<std::string>{"draw:a", "draw:b", "draw:f", "draw:g"}));
}

// Update and draw take no reference per member: what the group lets go of during a pass (here
// everything, by clear and then destroy from the first member's hook) stays alive until the
// pass ends, so the running member can finish its call.
TEST_F(PxTypedGroupTest, MembersLetGoDuringAPassLiveUntilItEnds)
{
    for (const bool drawing : {false, true})
    {
        auto group = groupOf(3);
        Group* raw = group.get();
        // Weak pointers observe the members without keeping them alive, so expiry shows exactly
        // when the group lets them go.
        std::vector<std::weak_ptr<Member>> held(group->members->begin(), group->members->end());
        bool allAliveInside = false;
        auto hook = [&, raw]
        {
            // Three ways of letting go are combined: emptying one slot, clearing the list and
            // destroying the group, all while the pass is still running over it.
            raw->remove((*raw->members)[1]);
            raw->clear();
            raw->destroy();
            // Checked inside the hook, where the members have left the group but the pass has not
            // ended.
            allAliveInside = std::none_of(held.begin(), held.end(), [](auto& w) { return w.expired(); });
        };
        (drawing ? held[0].lock()->onDraw : held[0].lock()->onUpdate) = hook;
        drawing ? group->draw() : group->update(0.1);
        EXPECT_TRUE(allAliveInside) << (drawing ? "draw" : "update");
        EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](auto& w) { return w.expired(); }))
            << (drawing ? "draw" : "update");
        EXPECT_EQ(group->members, nullptr);
    }
}

TEST_F(PxTypedGroupTest, DrawLendsItsCamerasAndPutsTheDefaultsBack)
{
    auto defaults = std::make_shared<PxCameraList>(PxCameraList{std::make_shared<PxCamera>()});
    auto own = std::make_shared<PxCameraList>(PxCameraList{std::make_shared<PxCamera>()});
    PxCamera::defaultCameras = defaults;

    auto outer = std::make_shared<PxGroup>();
    auto inner = std::make_shared<PxGroup>();
    auto a = make("a"), b = make("b"), c = make("c");
    outer->add(a);
    outer->add(inner);
    inner->add(b);
    // Only the outer group gets cameras. The inner one has none, so b has to see the outer group's
    // list passed down.
    outer->set_cameras(own);
    outer->draw();
    EXPECT_EQ(a->camerasSeen, own);
    // Members without cameras fall back to the default list. Drawing puts the group's own list
    // there for the duration, which is how it reaches nested members.
    EXPECT_EQ(b->camerasSeen, own); // the nearest enclosing group with cameras
    EXPECT_EQ(PxCamera::defaultCameras, defaults);

    outer->set_cameras(nullptr);
    outer->draw();
    EXPECT_EQ(b->camerasSeen, defaults);

    // A failing draw still restores the defaults.
    outer->set_cameras(own);
    // The exception leaves through the draws of both groups, so the defaults have to be restored
    // during unwinding too; a statement placed after the loop would not be reached.
    c->onDraw = [] { throw std::runtime_error("draw failed"); };
    inner->add(c);
    EXPECT_THROW(outer->draw(), std::runtime_error);
    EXPECT_EQ(PxCamera::defaultCameras, defaults);
}

TEST_F(PxTypedGroupTest, KillAndReviveMembersThenTheGroup)
{
    auto group = groupOf(3);
    auto& m = *group->members;
    m[0]->set_alive(false); // alive false but exists: still killed
    m[1]->kill();
    m[1]->set_alive(true); // not existing: left out of kill
    group->kill();
    EXPECT_FALSE(group->alive || group->exists);
    // The two are members 0 and 2. Member 1 was skipped for not existing, so its alive flag is
    // still set.
    EXPECT_EQ(group->countDead(), 2);
    EXPECT_TRUE(m[1]->alive);

    group->revive();
    EXPECT_TRUE(group->alive && group->exists);
    // Reviving works through the members that do not exist, which by now is all three, including
    // the one that kill left out.
    EXPECT_EQ(group->countLiving(), 3);
}

TEST_F(PxTypedGroupTest, DestroyReleasesSignalsAndMembersQuietly)
{
    auto group = groupOf(3);
    group->remove((*group->members)[1]);
    std::vector<std::string> events;
    watch(*group, events);
    // The signal is held from before the destroy, to show that the getter afterwards returns this
    // same object and does not make a new one.
    auto added = group->get_memberAdded();
    group->destroy();

    // The removed b is not destroyed with the group; its empty slot is passed over.
    EXPECT_EQ(gLog, (std::vector<std::string>{"destroy:a", "destroy:c"}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(group->members, nullptr);
    // The length keeps its old value although the list is gone, so it must not be used to index
    // the members after a destroy.
    EXPECT_EQ(group->get_length(), 3);
    EXPECT_FALSE(group->exists);
    EXPECT_EQ(group->get_memberAdded(), added);
    EXPECT_EQ(added->handlers, nullptr);
    // Calls on a destroyed group find no list and answer null instead of failing.
    EXPECT_EQ(group->remove(make("x")), nullptr);
    EXPECT_EQ(group->getBasic(0), nullptr);
}

TEST_F(PxTypedGroupTest, ClearAnnouncesAndKeepsTheGroupUsable)
{
    auto group = groupOf(3, 3);
    // Moves the ring marker from slot 0 to slot 1, which the check near the end of the test
    // depends on.
    group->recycle();
    group->remove((*group->members)[1]);
    MemberPtr a = (*group->members)[0];
    std::vector<std::string> events;
    watch(*group, events);

    group->clear();
    // The empty slot is not announced, and the members are released without being killed or
    // destroyed.
    EXPECT_EQ(events, (std::vector<std::string>{"-a", "-c"}));
    EXPECT_EQ(group->get_length(), 0);
    EXPECT_TRUE(group->members->empty());
    EXPECT_TRUE(a->exists && a->alive);

    // Fills the group to its maximum again, because the marker is used only when the group is
    // full.
    for (const char* name : {"x", "y", "z"})
        group->add(make(name));
    EXPECT_EQ(group->recycle()->name, "y"); // the ring marker was kept
    EXPECT_EQ(events.back(), "+z");
}

TEST_F(PxTypedGroupTest, IteratorSeesTheListAsItWasMade)
{
    auto group = groupOf(4);
    group->remove((*group->members)[2]);
    (*group->members)[1]->kill();
    Group::Iterator all = group->iterator();
    // The filter is asked when the cursor reaches a slot, not when the iterator is made: x, added
    // later, passes it, while the killed b does not.
    Group::Iterator living = group->iterator([](const MemberPtr& m) { return m->alive; });

    group->add(make("x"));    // fills slot 2, ahead of both cursors
    group->add(make("late")); // appended: never reached
    auto drain = [](Group::Iterator& it)
    {
        std::string names;
        while (it.hasNext())
            names += it.next()->name;
        // Asking for more after the end gives null and does not run past the list.
        EXPECT_EQ(it.next(), nullptr);
        return names;
    };
    // The iterator fixed its length at 4 when it was made, so it sees the new x in slot 2 but not
    // the member appended in slot 4.
    EXPECT_EQ(drain(all), "abxd");
    EXPECT_EQ(drain(living), "axd");

    // Slots the list has lost since count as empty.
    Group::Iterator shrunk = group->iterator();
    // Moves the cursor off the start, so the clear below happens in the middle of a walk.
    shrunk.next();
    group->clear();
    EXPECT_FALSE(shrunk.hasNext());
    group->destroy();
    // A destroyed group has no list at all, and an iterator over it is simply empty.
    EXPECT_FALSE(group->iterator().hasNext());
}
