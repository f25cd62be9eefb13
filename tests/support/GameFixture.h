#pragma once
#include "support/GameHarness.h"
#include "support/HostInput.h"
#include "support/TempStorage.h"

#include "source/Globals.h"

#include "displaykit/display/Stage.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "hostkit/Event.h"

#include <memory>

namespace gametest
{

// The game on the embedded assets with a private save folder, stepped one update (1/60 s) at a time
// on a fake clock. Input arrives as the window's events; the game is drawn five times larger.
class GameFixture : public testsupport::GameHarness
{
protected:
    static constexpr double STEP = 1.0 / 60;

    void SetUp() override
    {
        GameHarness::SetUp();
        storage = std::make_unique<testsupport::TempStorage>();
        displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
    }

    void TearDown() override
    {
        Globals::shutdown();
        GameHarness::TearDown();
        storage.reset();
    }

    // A key on the window, by its engine key code.
    void key(hostkit::EventType type, int32_t code)
    {
        stage->handleHostEvent(testsupport::hostKeyEvent(type, code));
    }
    void press(int32_t code) { key(hostkit::EventType::KeyDown, code); }
    void release(int32_t code) { key(hostkit::EventType::KeyUp, code); }

    // The left button or the pointer over a game pixel (the middle of its five by five window pixels).
    void mouse(hostkit::EventType type, double gameX, double gameY)
    {
        stage->handleHostEvent(testsupport::hostMouseEvent(type, gameX * 5 + 2, gameY * 5 + 2));
    }
    // Pointer moved onto the spot, button pressed, then released, a step after each.
    void clickAt(double gameX, double gameY)
    {
        mouse(hostkit::EventType::MouseMove, gameX, gameY);
        step();
        mouse(hostkit::EventType::MouseDown, gameX, gameY);
        step();
        mouse(hostkit::EventType::MouseUp, gameX, gameY);
        step();
    }
    // A quick tap: press and release between the same two steps, as a touchpad's tap gives.
    void tapAt(double gameX, double gameY)
    {
        mouse(hostkit::EventType::MouseMove, gameX, gameY);
        step();
        mouse(hostkit::EventType::MouseDown, gameX, gameY);
        mouse(hostkit::EventType::MouseUp, gameX, gameY);
        step();
        step();
    }

    std::unique_ptr<testsupport::TempStorage> storage;
};

} // namespace gametest
