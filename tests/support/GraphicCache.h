#pragma once
#include "pxl/PxG.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport
{

// Each test starts with an empty graphics cache and the render method it asks for.
class GraphicCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pxl::PxG::bitmap = std::make_shared<pxl::BitmapFrontEnd>();
        if (!pxl::PxG::signals)
            pxl::PxG::signals = std::make_shared<pxl::SignalFrontEnd>();
        useTiles(false);
    }
    void TearDown() override
    {
        pxl::PxG::bitmap->reset();
        useTiles(false);
    }
    static void useTiles(bool tiles)
    {
        pxl::PxG::renderTile = tiles;
        pxl::PxG::renderBlit = !tiles;
    }
    static pxl::BitmapFrontEnd& cache() { return *pxl::PxG::bitmap; }
};

} // namespace testsupport
