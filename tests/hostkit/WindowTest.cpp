#include "hostkit/Window.h"

#include <gtest/gtest.h>

#include <vector>

using hostkit::Window;
using hostkit::WindowAttributes;

namespace
{
WindowAttributes small(int32_t w, int32_t h)
{
    WindowAttributes a;
    a.width = w;
    a.height = h;
    a.context.type = "software";
    return a;
}
} // namespace

// A frame of the window's size is copied as it is, row by row whatever the stride; alpha is ignored.
TEST(Window, PresentsAFrameOfItsOwnSizeAsItIs)
{
    Window window(small(5, 3));
    const int32_t stride = 7;
    std::vector<uint32_t> frame(size_t(stride) * 3, 0xFFFFFFFF);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            frame[size_t(y) * stride + x] =
                (x == 4 ? 0x00000000u : 0xFF000000u) | uint32_t(x * 50 << 16 | y * 90);
    for (int32_t s : {stride, 5})
    {
        if (s == 5)
            for (int32_t y = 1; y < 3; ++y)
                std::copy_n(frame.begin() + y * stride, 5, frame.begin() + y * 5);
        window.presentPixels(frame.data(), 5, 3, s);
        hostkit::Image shown = window.snapshot();
        ASSERT_EQ(shown.width, 5);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x)
                EXPECT_EQ(shown.pixel(x, y), 0xFF000000u | uint32_t(x * 50 << 16 | y * 90))
                    << x << ", " << y << " stride " << s;
    }
}

// The window asks for a new picture once it has opened and after each resize.
TEST(Window, ReportsDamageOnceAfterOpeningAndResizing)
{
    Window window(small(8, 6));
    EXPECT_TRUE(window.takeDamage());
    EXPECT_FALSE(window.takeDamage());
    window.resize(10, 7);
    EXPECT_TRUE(window.takeDamage());
    EXPECT_FALSE(window.takeDamage());
}
