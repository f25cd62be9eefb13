/*
 * Exercises the flags and camera lookup of a basic object, alone and when the same object is also
 * held through an interface. One subclass logs setter calls and another forwards the interface to
 * the root class, so the tests can tell which path a call took. The camera tests share one static
 * default list, which the fixture resets before each test because lookups fall back to it.
 */
#include "pxl/PxBasic.h"
#include "pxl/IPxBasic.h"
#include "pxl/PxCamera.h"
#include "pxl/util/PxDestroyUtil.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pxl;

namespace
{

// Records every flag write, to show that kill, revive and destroy go through the setters.
class SetterLog : public PxBasic
{
public:
    std::vector<std::string> writes;
    // The argument is evaluated first, so the entry is logged before the base setter runs, and it
    // is logged even when the value does not change.
    bool set_alive(bool v) override { return PxBasic::set_alive(note("alive", v)); }
    bool set_exists(bool v) override { return PxBasic::set_exists(note("exists", v)); }
    bool set_active(bool v) override { return PxBasic::set_active(note("active", v)); }
    bool set_visible(bool v) override { return PxBasic::set_visible(note("visible", v)); }

private:
    bool note(const char* flag, bool v)
    {
        writes.push_back(std::string(flag) + (v ? "=1" : "=0"));
        return v;
    }
};

// A basic object also held by interface: one override answers both bases.
class Both : public PxBasic, public IPxBasic
{
public:
    int destroys = 0;
    bool set_active(bool v) override { return PxBasic::set_active(v); }
    bool set_visible(bool v) override { return PxBasic::set_visible(v); }
    bool set_alive(bool v) override { return PxBasic::set_alive(v); }
    bool set_exists(bool v) override { return PxBasic::set_exists(v); }
    // The interface reaches the root's plain fields through accessors, so both views read and
    // write the same storage.
    int32_t get_ID() const override { return ID; }
    void set_ID(int32_t v) override { ID = v; }
    bool get_active() const override { return active; }
    bool get_visible() const override { return visible; }
    bool get_alive() const override { return alive; }
    bool get_exists() const override { return exists; }
    void draw() override {}
    void update(double) override {}
    void destroy() override
    {
        // Counted before delegating, so a repeated destroy shows up whichever base it came
        // through.
        ++destroys;
        PxBasic::destroy();
    }
    void kill() override { PxBasic::kill(); }
    void revive() override { PxBasic::revive(); }
    std::string toString() const override { return PxBasic::toString(); }
};

class PxBasicCameras : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The list is static and would otherwise carry cameras over from an earlier test.
        PxCamera::defaultCameras = nullptr;
    }
    std::shared_ptr<PxCamera> c1 = std::make_shared<PxCamera>();
    std::shared_ptr<PxCamera> c2 = std::make_shared<PxCamera>();
    std::shared_ptr<PxCamera> c3 = std::make_shared<PxCamera>();
};

} // namespace

TEST(PxBasic, FreshObject)
{
    PxBasic basic;
    EXPECT_EQ(basic.toString(), "(active: true | visible: true | alive: true | exists: true)");
    EXPECT_EQ(basic.ID, -1);
    EXPECT_EQ(static_cast<int32_t>(basic.pxlType), 0);
    EXPECT_EQ(basic.getClass()->fullName, "pxl.PxBasic");
}

TEST(PxBasic, LifeCycleWritesThroughSettersAndLeavesOtherFlags)
{
    SetterLog basic;
    // Active and visible start out false so that a kill or revive that touched them would show in
    // the checks below.
    basic.set_active(false);
    basic.set_visible(false);
    basic.writes.clear();

    basic.kill();
    EXPECT_EQ(basic.writes, (std::vector<std::string>{"alive=0", "exists=0"}));
    EXPECT_EQ(basic.toString(), "(active: false | visible: false | alive: false | exists: false)");

    basic.writes.clear();
    basic.revive();
    EXPECT_EQ(basic.writes, (std::vector<std::string>{"alive=1", "exists=1"}));
    EXPECT_FALSE(basic.active);
    EXPECT_FALSE(basic.visible);

    basic.writes.clear();
    basic.destroy();
    // Destroy clears exists but not alive, which is still true from the revive above.
    EXPECT_EQ(basic.writes, (std::vector<std::string>{"exists=0"}));
    EXPECT_TRUE(basic.alive);
}

TEST_F(PxBasicCameras, CameraFallsBackToDefaults)
{
    PxBasic basic;
    EXPECT_EQ(basic.get_camera(), nullptr); // no default list yet
    PxCamera::defaultCameras = std::make_shared<PxCameraList>();
    EXPECT_EQ(basic.get_camera(), nullptr);
    // Compares the pointers: the getter hands out the shared default list itself, not a copy.
    EXPECT_EQ(basic.get_cameras(), PxCamera::defaultCameras);

    PxCamera::defaultCameras->push_back(c1);
    EXPECT_EQ(basic.get_camera(), c1);

    // An empty own list still falls back for the single camera, but is the object's list.
    basic.set_cameras(std::make_shared<PxCameraList>());
    EXPECT_EQ(basic.get_camera(), c1);
    EXPECT_TRUE(basic.get_cameras()->empty());
}

TEST_F(PxBasicCameras, SetCameraTouchesOnlyTheFirstEntry)
{
    PxCamera::defaultCameras = std::make_shared<PxCameraList>(PxCameraList{c1});
    // The three starting points are no list of its own, an empty list and a filled one.
    PxBasic none, empty, three;
    empty.set_cameras(std::make_shared<PxCameraList>());
    three.set_cameras(std::make_shared<PxCameraList>(PxCameraList{c1, c2, c3}));

    none.set_camera(c2);
    // Without an own list, the setter gives the object a new one holding just this camera.
    EXPECT_EQ(*none.get_cameras(), PxCameraList{c2});
    EXPECT_EQ(*PxCamera::defaultCameras, PxCameraList{c1}); // the default list is not written

    empty.set_camera(c2);
    EXPECT_EQ(*empty.get_cameras(), PxCameraList{c2});

    three.set_camera(c3);
    // The first entry is replaced and the rest keep their places, so {c1, c2, c3} becomes {c3, c2,
    // c3}; a duplicate is accepted.
    EXPECT_EQ(*three.get_cameras(), (PxCameraList{c3, c2, c3}));
    EXPECT_EQ(three.get_camera(), c3);
}

TEST_F(PxBasicCameras, NullCamerasFollowTheSharedDefaultList)
{
    PxCamera::defaultCameras = std::make_shared<PxCameraList>(PxCameraList{c1});
    PxBasic basic;
    basic.set_camera(c2);
    // Null drops the object's own {c2}, so lookups go back to the defaults.
    basic.set_cameras(nullptr);
    EXPECT_EQ(basic.get_camera(), c1);
    // Inserting in front changes the object's camera from c1 to c3 without another setter call,
    // since the list is looked up at each call.
    PxCamera::defaultCameras->insert(PxCamera::defaultCameras->begin(), c3);
    EXPECT_EQ(basic.get_camera(), c3);
    EXPECT_EQ(basic.get_cameras()->size(), 2u);

    basic.set_camera(c2);
    // Destroy also lets go of the own list, which is why the getter returns the defaults again.
    basic.destroy();
    EXPECT_EQ(basic.get_cameras(), PxCamera::defaultCameras);
}

TEST(PxBasic, InterfaceAndRootShareOneObject)
{
    auto both = std::make_shared<Both>();
    IPxBasic& byInterface = *both;
    byInterface.set_ID(7);
    byInterface.kill();
    EXPECT_EQ(both->ID, 7);
    EXPECT_FALSE(both->exists);
    EXPECT_EQ(byInterface.toString(), "(active: true | visible: true | alive: false | exists: false)");

    PxBasic* asBasic = both.get();
    // The helper calls destroy and returns null for the caller to store; it does not free the
    // object, which the shared pointer still owns. The interface call that follows makes the count
    // 2.
    EXPECT_EQ(PxDestroyUtil::destroy(asBasic), nullptr);
    byInterface.destroy();
    EXPECT_EQ(both->destroys, 2);
}
