#pragma once
#include "support/GameHarness.h"

#include "source/Counts.h"
#include "source/HeroData.h"
#include "source/MonsterData.h"
#include "source/Sounds.h"

#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/group/PxGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace gametest
{

// One part of the game on its own, without the game around it: the engine on the embedded assets
// with the game's sounds (every one played is recorded), its monster and hero tables and fresh
// counters, and a game object whose current state is the scene the part's sprites go into.
// step() and seconds() run its tweens and timers as in play.
class GamePartTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
        start();
        step();
        Sounds::preloadSounds();
        Sounds::onPlay = [this](const std::string& name, double) { sounds.push_back(name); };
        MonsterData::initData();
        HeroData::initData();
        Counts::init();
    }

    void TearDown() override
    {
        Sounds::reset();
        Counts::counts.reset();
        GameHarness::TearDown();
    }

    pxl::PxGroup& scene() const { return *pxl::PxG::get_state(); }

    std::vector<std::string> sounds;
};

} // namespace gametest
