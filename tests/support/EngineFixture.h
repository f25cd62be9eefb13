#pragma once
#include "support/GlobalServices.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"

#include <gtest/gtest.h>

namespace testsupport
{

// Base of every test that touches a global service: each case starts with the services fresh and
// booted, and leaves nothing behind for the next.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobalServices();
        pxl::PxG::boot();
    }
    void TearDown() override { resetGlobalServices(); }
};

// An engine test without a game object that still needs the game's size: 160 by 120 game pixels at
// zoom 1, 60 updates per second, blitting.
class GameSizeTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        pxl::PxG::width = 160;
        pxl::PxG::height = 120;
        pxl::PxG::initialZoom = 1;
        pxl::PxCamera::defaultZoom = 1;
        pxl::PxG::set_updateFramerate(60);
        pxl::PxG::renderBlit = true;
        pxl::PxG::renderTile = false;
    }
};

} // namespace testsupport
