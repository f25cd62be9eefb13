#pragma once
#include "support/EngineFixture.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "pxl/PxGame.h"
#include "runtime/Make.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace testsupport
{

// A stage with its top container and a game object on it, driven by a fake clock: frame(ms)
// moves the clock and sends one "enterFrame".
class GameHarness : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        displaykit::Lib::setClock([this] { return now; });
    }

    // contextType "opengl" makes the engine draw with tiles, anything else blits. The engine
    // splash is skipped unless asked for, so the initial state is current at once.
    // `prepare` sees the game object before it reaches the stage.
    void start(rt::Class initialState = nullptr, const std::string& contextType = "software",
               int32_t stageWidth = 800, int32_t stageHeight = 600, bool skipSplash = true,
               const std::function<void(pxl::PxGame&)>& prepare = nullptr)
    {
        stage = displaykit::Stage::create(stageWidth, stageHeight, 0x333333);
        stage->contextType = contextType;
        auto top = displaykit::MovieClip::create();
        stage->addChild(top);
        displaykit::Lib::current = top;
        game = rt::make<pxl::PxGame>(160, 120, initialState, 1, 60, 60, skipSplash);
        if (prepare)
            prepare(*game);
        top->addChild(game);
    }

    void frame(int32_t ms)
    {
        now += ms;
        stage->enterFrame();
    }

    // One update step of the game object (1/60 s, 16 ms of game clock), without a frame.
    void step()
    {
        game->ticks += 16;
        game->step();
    }
    void seconds(double s)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(s * 60 + 0.5); ++i)
            step();
    }

    int32_t now = 1000;
    std::shared_ptr<displaykit::Stage> stage;
    std::shared_ptr<pxl::PxGame> game;
};

} // namespace testsupport
