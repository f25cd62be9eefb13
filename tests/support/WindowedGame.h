#pragma once
#include "support/GlobalServices.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/display/StageRenderer.h"
#include "hostkit/Application.h"
#include "pxl/PxGame.h"
#include "pxl/PxState.h"
#include "runtime/Make.h"

#include <memory>

namespace testsupport
{

// A state that only sets the cameras' background colour.
class ColouredState : public pxl::PxState
{
    RT_CLASS(ColouredState, pxl::PxState, "tests.ColouredState")

public:
    static constexpr uint32_t COLOR = 0xFF2080C0;
    void create() override { set_bgColor(COLOR); }
};

// The program's window (800 by 600, GL unless hardware is off), its stage and renderer, and a
// 160 by 120 game on it whose first state is ColouredState (or the one given), driven by a fake clock.
class WindowedGame
{
public:
    // initialState: the game's first state; null is ColouredState.
    explicit WindowedGame(bool hardware, rt::Class initialState = nullptr)
    {
        hostkit::WindowAttributes attributes;
        attributes.title = "Zanthrop test";
        attributes.context.hardware = hardware;
        window = application.createWindow(attributes);
        stage = displaykit::Stage::create(window->width(), window->height(), 0x333333);
        stage->contextType = window->hasGLContext() ? "opengl" : "software";
        renderer = displaykit::StageRenderer::createFor(*window);
        auto top = displaykit::MovieClip::create();
        stage->addChild(top);
        displaykit::Lib::current = top;
        displaykit::Lib::setClock([this] { return now; });
        game = rt::make<pxl::PxGame>(160, 120, initialState ? initialState : rt::classOf<ColouredState>(), 1,
                                     60, 60, true);
        top->addChild(game);
    }

    ~WindowedGame()
    {
        renderer.reset(); // its GL objects go while the context is there
        resetGlobalServices();
    }

    // Runs frames `stepMs` apart, each drawn into the window.
    void run(int frames, int32_t stepMs = 17)
    {
        for (int i = 0; i < frames; ++i)
        {
            now += stepMs;
            stage->enterFrame();
            renderer->render(*stage);
        }
    }

    hostkit::Application application;
    hostkit::Window* window = nullptr;
    std::shared_ptr<displaykit::Stage> stage;
    std::unique_ptr<displaykit::StageRenderer> renderer;
    std::shared_ptr<pxl::PxGame> game;
    int32_t now = 0;
};

} // namespace testsupport
