#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/GLRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// A hidden window with a GL 2.1 context on the X display, shared by every test of the program, and an
// off-screen framebuffer to render into and read back. The engine's GL tests use it too, beside their
// own windows: each render makes its context current again.
class GLTestContext
{
public:
    // The context, made on first use; null with the reason in `why` when none could be made.
    static GLTestContext* get(std::string& why);

    // Draws the stage into a framebuffer of width × height and returns its pixels (straight ARGB).
    std::shared_ptr<displaykit::BitmapData> render(displaykit::GLRenderer& renderer,
                                                   const displaykit::Stage& stage, int width, int height);
    // The pixels of the bound framebuffer, top row first.
    std::shared_ptr<displaykit::BitmapData> readBack(int width, int height);
    // Draws the stage with a GL renderer of its own and with the software renderer (which draws
    // `softwareStage` when given); every channel of every pixel must agree within `tolerance`.
    void expectSameAsSoftware(const displaykit::Stage& stage, int width, int height, int tolerance,
                              const displaykit::Stage* softwareStage = nullptr);

private:
    void bindTarget(int width, int height);
    void* window_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, colorTexture_ = 0;
    int width_ = 0, height_ = 0;
};

// 4 × 3 pixels, each a different colour; alpha as given.
std::shared_ptr<displaykit::BitmapData> colourPattern(uint32_t alpha = 0xFF, bool transparent = true);

// Skips the test when there is no X display at all; fails it when there is one but no GL context.
#define REQUIRE_GL_CONTEXT(ctx)                                                                              \
    if (!std::getenv("DISPLAY"))                                                                             \
        GTEST_SKIP() << "DISPLAY is not set: GL tests need an X server (run them under xvfb-run)";           \
    std::string glWhy_;                                                                                      \
    GLTestContext* ctx = GLTestContext::get(glWhy_);                                                         \
    ASSERT_NE(ctx, nullptr) << "no GL 2.1 context on DISPLAY " << std::getenv("DISPLAY") << ": " << glWhy_
