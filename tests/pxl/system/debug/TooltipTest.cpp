/*
 * Drives tooltips with simulated pointer moves on a 640 by 480 stage and checks their size,
 * placement, visibility and removal. Tooltip keeps a static list of boxes and the layer they are
 * added to; init sets that layer, so it has to run before add if the boxes are to have a parent.
 * Mouse events on the owner element then show and hide its box.
 */
#include "support/OverlayStage.h"

#include "pxl/system/debug/Tooltip.h"
#include "pxl/system/debug/TooltipOverlay.h"

#include "displaykit/text/TextField.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <gtest/gtest.h>

using namespace pxl;

namespace
{

class TooltipTest : public testsupport::OverlayStage
{
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        layer = displaykit::Sprite::create();
        element = displaykit::Sprite::create();
        element->graphics->beginFill(0xFF0000);
        element->graphics->drawRect(0, 0, 40, 20);
        element->x = 100;
        element->y = 100;
        top->addChild(element);
        // Added after the element, so the boxes in this layer are drawn above it.
        top->addChild(layer);
        Tooltip::init(layer);
    }

    std::shared_ptr<displaykit::Sprite> layer;
    std::shared_ptr<displaykit::Sprite> element;
};

TEST_F(TooltipTest, ABoxFollowsItsTextAndShowsBesideThePointer)
{
    auto box = Tooltip::add(element, "Move objects");
    EXPECT_EQ(box->get_parent(), layer.get());
    EXPECT_FALSE(box->visible);
    // The box is the measured text cut to a whole number plus 8 pixels, in both directions.
    EXPECT_EQ(box->get_boxWidth(), rt::toInt(box->textField->get_textWidth()) + 8);
    EXPECT_EQ(box->get_boxHeight(), rt::toInt(box->textField->get_textHeight()) + 8);
    EXPECT_TRUE(box->textField->get_wordWrap());

    move(10, 10);
    // The element covers x 100 to 140 and y 100 to 120. The box appears 10 pixels right of and
    // below the pointer, so 110, 105 gives 120, 115.
    move(110, 105); // onto the element
    EXPECT_TRUE(box->visible);
    EXPECT_EQ(box->x, 120);
    EXPECT_EQ(box->y, 115);
    move(120, 110); // still over it: the shown box stays put
    EXPECT_EQ(box->x, 120);
    move(300, 300);
    EXPECT_FALSE(box->visible);

    // The fraction is dropped and the sign ignored before the 8 pixels are added: 120.7 gives 128
    // and -40 gives 48.
    box->resize(120.7, -40);
    EXPECT_EQ(box->get_boxWidth(), 128);
    EXPECT_EQ(box->get_boxHeight(), 48);
    // Zero asks for the size of the text, not for an empty box.
    box->resize(0, 0);
    EXPECT_EQ(box->get_boxWidth(), rt::toInt(box->textField->get_textWidth()) + 8);
}

TEST_F(TooltipTest, AShownBoxIsKeptOnTheStage)
{
    auto box = Tooltip::add(element, "tip");
    box->resize(92, 10);
    box->setVisible(true);
    const double width = box->get_width();
    const double height = box->get_height();

    // The box is at least 100 wide, so at 600 it would pass the right edge and is moved back until
    // it ends at 640.
    box->reposition(600, 0);
    EXPECT_EQ(box->x, 640 - width);
    box->reposition(640 - width, 480 - height); // exactly on the edges: no move
    EXPECT_EQ(box->x, 640 - width);
    EXPECT_EQ(box->y, 480 - height);
    box->reposition(-20, -5);
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(box->y, 0);

    // A box wider than the stage cannot satisfy both edges. Aligning it to the right leaves x
    // negative.
    box->resize(700, 10);
    box->reposition(10, 10);
    EXPECT_EQ(box->x, 640 - box->get_width()); // the right edge wins
    EXPECT_LT(box->x, 0);
}

TEST_F(TooltipTest, RemoveTakesTheFirstBoxOfTheElement)
{
    auto first = Tooltip::add(element, "one");
    auto second = Tooltip::add(element, "two");
    // Neither an unknown element nor null matches a box here, since both boxes have an owner; the
    // list must stay as it was.
    Tooltip::remove(displaykit::Sprite::create());
    Tooltip::remove(nullptr);
    EXPECT_EQ(Tooltip::_tooltips.size(), 2u);

    Tooltip::remove(element);
    ASSERT_EQ(Tooltip::_tooltips.size(), 1u);
    EXPECT_EQ(Tooltip::_tooltips[0], second);
    EXPECT_EQ(first->textField, nullptr);
    EXPECT_EQ(first->get_parent(), layer.get()); // stays, empty
    EXPECT_EQ(first->numChildren(), 0);

    move(110, 105); // only the remaining box reacts
    EXPECT_TRUE(second->visible);
    EXPECT_FALSE(first->visible);
    Tooltip::remove(element);
    EXPECT_TRUE(Tooltip::_tooltips.empty());
    // With the last box gone, the element has no mouseOver listener left.
    EXPECT_FALSE(element->hasEventListener("mouseOver"));
}

// Null names the boxes made without an owner: remove(null) takes the first of them.
TEST_F(TooltipTest, RemoveOfNullTakesTheFirstBoxWithoutAnOwner)
{
    auto owned = Tooltip::add(element, "owned");
    auto free1 = Tooltip::add(nullptr, "free one");
    auto free2 = Tooltip::add(nullptr, "free two");
    Tooltip::remove(nullptr);
    ASSERT_EQ(Tooltip::_tooltips.size(), 2u);
    EXPECT_EQ(Tooltip::_tooltips[0], owned);
    EXPECT_EQ(Tooltip::_tooltips[1], free2);
    EXPECT_EQ(free1->textField, nullptr);
    Tooltip::remove(nullptr);
    EXPECT_EQ(Tooltip::_tooltips.size(), 1u);
    // No ownerless box remains, so this call must not fall back to the owned one.
    Tooltip::remove(nullptr);
    EXPECT_EQ(Tooltip::_tooltips[0], owned);
}

TEST_F(TooltipTest, BoxesMadeBeforeInitArePlacedNowhere)
{
    // Clears the layer set up by the fixture. The box is still listed and still reacts to its
    // element, but has no parent.
    Tooltip::reset();
    auto box = Tooltip::add(element, "early");
    EXPECT_EQ(box->get_parent(), nullptr);
    EXPECT_EQ(Tooltip::_tooltips.size(), 1u);
    move(110, 105);
    EXPECT_TRUE(box->visible);
}

} // namespace
