#pragma once
#include "support/GameFixture.h"

#include "source/Sounds.h"

#include "displaykit/display/Stage.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "hostkit/Event.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/PxState.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gametest
{

// The game's menu screens on the embedded assets with a private save folder: the game object on
// an 800 by 600 stage (five window pixels per game pixel), stepped one update (1/60 s, 16 ms of
// game clock) at a time. Every effect played is logged by name.
class ScreenFixture : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        start();
        pxl::PxG::random->set_initialSeed(77);
        Sounds::onPlay = [this](const std::string& name, double) { sounds.push_back(name); };
        mouse(hostkit::EventType::MouseMove, 80, 60); // the stage keeps the pointer of earlier tests
    }

    void TearDown() override
    {
        Sounds::onPlay = nullptr;
        GameFixture::TearDown();
    }

    // Switches to the screen and applies the switch (its create runs).
    template <typename T> std::shared_ptr<T> open(std::shared_ptr<T> screen)
    {
        pxl::PxG::switchState(screen);
        step();
        return screen;
    }

    // Steps until the condition holds, at most the given seconds; false when it never did.
    template <typename F> bool stepUntil(F condition, double limit = 10)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(limit * 60); ++i)
        {
            if (condition())
                return true;
            step();
        }
        return condition();
    }

    template <typename T> std::shared_ptr<T> current() const
    {
        return std::dynamic_pointer_cast<T>(pxl::PxG::get_state());
    }

    std::vector<std::string> sounds;
};

} // namespace gametest
