/*
 * Drives a button with hand-made mouse events and observes its toggled flag, alpha, child count
 * and handler calls. A click is a press remembered by the button followed by a release that acts
 * on it, so the order of the two events matters.
 */
#include "pxl/system/ui/PxSystemButton.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/events/MouseEvent.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

using displaykit::MouseEvent;
using pxl::PxSystemButton;

namespace
{

// Dispatches on the button itself, so no stage or pointer position is involved.
void send(PxSystemButton& button, const char* type)
{
    MouseEvent e(type);
    button.dispatchEvent(e);
}

void click(PxSystemButton& button)
{
    send(button, MouseEvent::MOUSE_DOWN);
    send(button, MouseEvent::MOUSE_UP);
}

} // namespace

TEST(PxSystemButton, IconsAreAddedAndReplaced)
{
    auto button = rt::make<PxSystemButton>();
    EXPECT_EQ(button->numChildren(), 0);
    button->changeIcon(std::make_shared<displaykit::BitmapData>(4, 4));
    auto first = button->_icon;
    button->changeIcon(std::make_shared<displaykit::BitmapData>(8, 8));
    // The second icon takes the first one's place: still one child, but a different object, now 8
    // wide instead of 4.
    ASSERT_EQ(button->numChildren(), 1);
    EXPECT_NE(button->getChildAt(0), first);
    EXPECT_EQ(button->_icon->bitmapData->width(), 8);

    auto withIcon = rt::make<PxSystemButton>(std::make_shared<displaykit::BitmapData>(3, 3));
    EXPECT_EQ(withIcon->numChildren(), 1);
}

TEST(PxSystemButton, ClicksToggleAndCallTheHandler)
{
    int calls = 0;
    auto toggle = rt::make<PxSystemButton>(
        nullptr, [&] { ++calls; }, true);
    // The handler runs on both clicks, when switching on (alpha 0.3) and when switching off (alpha
    // 1).
    click(*toggle);
    EXPECT_TRUE(toggle->get_toggled());
    EXPECT_DOUBLE_EQ(toggle->alpha, 0.3);
    click(*toggle);
    EXPECT_FALSE(toggle->get_toggled());
    EXPECT_DOUBLE_EQ(toggle->alpha, 1);
    EXPECT_EQ(calls, 2);

    // Outside toggle mode toggled flips but the alpha moves only by hovering; no handler is fine.
    auto plain = rt::make<PxSystemButton>();
    click(*plain);
    EXPECT_TRUE(plain->get_toggled());
    EXPECT_DOUBLE_EQ(plain->alpha, 1);
    // Hovering takes 0.2 off the alpha and leaving adds it back, hence the tolerance for rounding.
    send(*plain, MouseEvent::MOUSE_OVER);
    EXPECT_NEAR(plain->alpha, 0.8, 1e-9);
    send(*plain, MouseEvent::MOUSE_OUT);
    EXPECT_NEAR(plain->alpha, 1, 1e-9);

    // A release without a press on the button does nothing.
    send(*toggle, MouseEvent::MOUSE_UP);
    EXPECT_EQ(calls, 2);
}

TEST(PxSystemButton, DisabledButtonKeepsThePressForLater)
{
    int calls = 0;
    auto button = rt::make<PxSystemButton>(nullptr, [&] { ++calls; });
    button->enabled = false;
    send(*button, MouseEvent::MOUSE_OVER);
    EXPECT_DOUBLE_EQ(button->alpha, 1);
    // While disabled, the press is recorded but the release neither calls the handler nor forgets
    // the press. The lone release after enabling therefore completes the click and brings the
    // count to 1.
    click(*button);
    EXPECT_EQ(calls, 0);
    button->enabled = true;
    send(*button, MouseEvent::MOUSE_UP);
    EXPECT_EQ(calls, 1);
}

TEST(PxSystemButton, DestroyedButtonIgnoresTheMouse)
{
    int calls = 0;
    auto button = rt::make<PxSystemButton>(std::make_shared<displaykit::BitmapData>(3, 3), [&] { ++calls; });
    button->destroy();
    click(*button);
    send(*button, MouseEvent::MOUSE_OVER);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button->get_toggled());
    EXPECT_DOUBLE_EQ(button->alpha, 1);
    // destroy() stops the reactions to the mouse but leaves the icon in the child list.
    EXPECT_EQ(button->numChildren(), 1);
}
