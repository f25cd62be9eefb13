#pragma once
#include "support/EngineFixture.h"
#include "support/HostInput.h"
#include "support/TempStorage.h"

#include "pxl/PxG.h"
#include "pxl/util/PxSave.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/KeyboardEvent.h"

#include <cstdint>
#include <memory>

namespace testsupport
{

// The debugging overlay's world without a game: a 640 by 480 software stage with its top
// container, the engine's "pxl" slot bound in a private save folder, and the pointer and keys
// as the window system delivers them (one stage pixel per window pixel).
class OverlayStage : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        stage = displaykit::Stage::create(640, 480, 0x333333);
        stage->contextType = "software";
        top = displaykit::MovieClip::create();
        stage->addChild(top);
        displaykit::Lib::current = top;
        ASSERT_TRUE(pxl::PxG::save->bind("pxl"));
    }

    void frame() { stage->enterFrame(); }
    void move(double x, double y)
    {
        stage->handleHostEvent(hostMouseEvent(hostkit::EventType::MouseMove, x, y));
    }
    void press(double x, double y)
    {
        move(x, y);
        stage->handleHostEvent(hostMouseEvent(hostkit::EventType::MouseDown, x, y));
    }
    void release(double x, double y)
    {
        move(x, y);
        stage->handleHostEvent(hostMouseEvent(hostkit::EventType::MouseUp, x, y));
    }
    // Any key code, Shift and Control included, sent to the stage as its keyboard event.
    void key(const char* type, uint32_t keyCode)
    {
        displaykit::KeyboardEvent event(type);
        event.keyCode = keyCode;
        stage->dispatchEvent(event);
    }
    std::string slotFile() const { return storage.folder() + "/pxl.sol"; }

    TempStorage storage;
    std::shared_ptr<displaykit::Stage> stage;
    std::shared_ptr<displaykit::MovieClip> top;
};

} // namespace testsupport
