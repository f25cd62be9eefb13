#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/graphics/atlas/PxAtlas.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxPoint.h"
#include "pxl/text/PxText.h"
#include "pxl/ui/PxButton.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/ui/PxTypedButton.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Stage.h"
#include "hostkit/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using hostkit::EventType;
using hostkit::MouseButton;
using namespace pxl;

namespace
{

using Button = PxTypedButton<PxSprite>;

// The 160 by 120 game on an 800 by 600 stage (five window pixels per game pixel) with one button
// at (10, 20), 80 by 20, in the current state. Every event the button fires is logged in order.
class ButtonTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        start();
        offButton(); // the stage keeps the last pointer position from earlier tests
        step();
        button = rt::make<Button>(10, 20);
        watch(*button);
        PxG::get_state()->add(button);
    }

    void watch(Button& b)
    {
        b.onUp->callback = [this] { log.push_back("up"); };
        b.onDown->callback = [this] { log.push_back("down"); };
        b.onOver->callback = [this] { log.push_back("over"); };
        b.onOut->callback = [this] { log.push_back("out"); };
    }

    void host(EventType type, double x, double y, MouseButton b = MouseButton::Left)
    {
        hostkit::Event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.button = b;
        stage->handleHostEvent(e);
    }
    // Game pixels, placed in the middle of their window pixels.
    void moveTo(double gx, double gy) { host(EventType::MouseMove, gx * 5 + 2, gy * 5 + 2); }
    void onButton() { moveTo(30, 25); }
    void offButton() { moveTo(120, 100); }
    void down(MouseButton b = MouseButton::Left) { host(EventType::MouseDown, lastX(), lastY(), b); }
    void up(MouseButton b = MouseButton::Left) { host(EventType::MouseUp, lastX(), lastY(), b); }
    double lastX() const { return displaykit::Stage::lastMousePosition().x; }
    double lastY() const { return displaykit::Stage::lastMousePosition().y; }
    void step() { game->step(); }
    std::vector<std::string> take()
    {
        auto seen = log;
        log.clear();
        return seen;
    }
    bool shows(const Button& b, int32_t frame) const
    {
        return b.get_frame() == b.get_frames()->frames[frame];
    }

    std::shared_ptr<Button> button;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(ButtonTest, DefaultGraphicAndTheFirstLook)
{
    EXPECT_EQ(button->numFrames, 3);
    EXPECT_EQ(button->get_width(), 80);
    EXPECT_EQ(button->get_height(), 20);
    EXPECT_EQ(button->scrollFactor->get_x(), 0);
    EXPECT_EQ(button->lastStatus, -1);
    EXPECT_TRUE(shows(*button, 0));
    step();
    EXPECT_EQ(button->lastStatus, Button::NORMAL);
    EXPECT_TRUE(take().empty());
}

// The looks are one-frame animations of the sprite's controller; a status outside the list stops
// the current one.
TEST_F(ButtonTest, LooksAreAnimationsOfTheController)
{
    const std::pair<const char*, int32_t> looks[] = {{"normal", 0}, {"highlight", 1}, {"pressed", 2}};
    for (const auto& [name, frame] : looks)
    {
        auto anim = button->animation->getByName(name);
        ASSERT_TRUE(anim) << name;
        EXPECT_EQ(*anim->frames, std::vector<int32_t>{frame}) << name;
    }
    step();
    EXPECT_EQ(button->animation->get_name(), "normal");
    button->set_status(Button::PRESSED);
    button->updateStatusAnimation();
    EXPECT_EQ(button->animation->get_name(), "pressed");
    EXPECT_TRUE(shows(*button, 2));
    button->set_status(7);
    button->updateStatusAnimation();
    EXPECT_FALSE(button->animation->get_name());
    EXPECT_TRUE(shows(*button, 2));
}

TEST_F(ButtonTest, OverAndOutFireOnce)
{
    onButton();
    step();
    EXPECT_EQ(take(), Log{"over"});
    EXPECT_EQ(button->get_status(), Button::HIGHLIGHT);
    EXPECT_TRUE(shows(*button, 1));
    step();
    EXPECT_TRUE(take().empty());
    offButton();
    step();
    EXPECT_EQ(take(), Log{"out"});
    EXPECT_EQ(button->get_status(), Button::NORMAL);
    EXPECT_TRUE(shows(*button, 0));
}

TEST_F(ButtonTest, ClickIsReportedByTheStageListenerAtOnce)
{
    onButton();
    step();
    down();
    step();
    EXPECT_EQ(take(), (Log{"over", "down"}));
    EXPECT_EQ(button->get_status(), Button::PRESSED);
    EXPECT_TRUE(shows(*button, 2));
    EXPECT_TRUE(button->get_justPressed());
    up();
    // Between two steps, before the mouse's own state reaches the next update.
    EXPECT_EQ(take(), Log{"up"});
    EXPECT_EQ(button->get_status(), Button::NORMAL);
    EXPECT_TRUE(button->get_justReleased());
    step();
    EXPECT_EQ(take(), Log{"over"});
    // A release made between updates reads true until the end of the second update after it.
    EXPECT_TRUE(button->get_justReleased());
    step();
    EXPECT_FALSE(button->get_justReleased());
    EXPECT_TRUE(button->get_released());
}

// A quick tap (down and up between two steps, as a touchpad's tap or a fast click gives) works the
// button like a click held over a step: one "down", then one "up" a step later.
TEST_F(ButtonTest, QuickTapClicksOnce)
{
    struct Case
    {
        const char* name;
        bool overFirst; // the pointer rests on the button for a step before the tap
        bool tapOnButton;
        Log expected;
    };
    const Case cases[] = {
        {"pointer resting on the button", true, true, {"over", "down", "up", "over"}},
        {"pointer arriving with the tap", false, true, {"down", "up", "over"}},
        {"tap beside the button", false, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        offButton();
        step();
        step();
        take();
        if (c.overFirst)
        {
            onButton();
            step();
        }
        c.tapOnButton ? onButton() : moveTo(10, 50);
        down();
        up();
        for (int i = 0; i < 4; ++i)
            step();
        EXPECT_EQ(take(), c.expected);
        EXPECT_EQ(button->currentInput, nullptr);
        offButton();
        step();
        take();
    }
    // Two taps in two gaps in a row: each is a click.
    onButton();
    step();
    take();
    down();
    up();
    step();
    step();
    down();
    up();
    step();
    step();
    EXPECT_EQ(take(), (Log{"down", "up", "down", "up"}));
    // Two taps in neighbouring gaps (a slow frame gathers them so): still two clicks.
    down();
    up();
    step();
    down();
    up();
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(take(), (Log{"down", "up", "over", "down", "up", "over"}));
    EXPECT_TRUE(button->get_released());
    // Two taps inside one gap (a slow frame, or a quick double click): two clicks as well.
    down();
    up();
    down();
    up();
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(take(), (Log{"down", "up", "down", "up", "over"}));
    EXPECT_TRUE(button->get_released());
}

TEST_F(ButtonTest, PressThenLeaveThenReleaseIsNoClick)
{
    onButton();
    down();
    step();
    offButton();
    step();
    up();
    step();
    EXPECT_EQ(take(), (Log{"down", "out"}));
}

TEST_F(ButtonTest, ReleaseAfterLeavingBeforeTheNextUpdateStillClicks)
{
    onButton();
    down();
    step();
    offButton();
    up();
    EXPECT_EQ(take(), (Log{"down", "up"}));
}

TEST_F(ButtonTest, SwipingOntoTheButtonWithTheButtonHeld)
{
    offButton();
    down();
    step();
    onButton();
    step();
    up();
    EXPECT_EQ(take(), (Log{"down", "up"}));
    offButton();
    step();
    take();

    auto other = rt::make<Button>(10, 60);
    other->allowSwiping = false;
    watch(*other);
    PxG::get_state()->add(other);
    moveTo(120, 100);
    down();
    step();
    moveTo(30, 65);
    step();
    up();
    step();
    EXPECT_EQ(other->get_status(), Button::HIGHLIGHT);
    EXPECT_EQ(take(), Log{"over"});
}

TEST_F(ButtonTest, LeavingAndComingBackWithoutSwipingClicksThroughTheKeptInput)
{
    button->allowSwiping = false;
    onButton();
    down();
    step();
    offButton();
    step();
    onButton();
    step();
    EXPECT_EQ(take(), (Log{"down", "out", "over"}));
    up();
    EXPECT_TRUE(take().empty()); // not pressed: the stage listener ignores it
    step();
    EXPECT_EQ(take(), (Log{"up"}));
}

TEST_F(ButtonTest, OnlyTheListedMouseButtonsWorkIt)
{
    button->mouseButtons = {-3, 7};
    onButton();
    down();
    step();
    EXPECT_EQ(button->get_status(), Button::HIGHLIGHT);
    up();
    step();
    take();
    down(MouseButton::Right);
    step();
    EXPECT_EQ(take(), Log{"down"});
    up(MouseButton::Right);
    EXPECT_TRUE(take().empty()); // the stage's "mouseUp" is the left button's
    step();
    EXPECT_EQ(take(), Log{"up"});
}

TEST_F(ButtonTest, MovingTooFarFromThePressDropsIt)
{
    button->maxInputMovement = 5;
    moveTo(20, 25);
    down();
    step();
    moveTo(40, 25);
    step();
    EXPECT_EQ(take(), (Log{"down", "out"}));
    EXPECT_EQ(button->currentInput, nullptr);
    // Still held over the button: swiping presses it again, without a current input.
    step();
    EXPECT_EQ(take(), Log{"down"});
    EXPECT_EQ(button->currentInput, nullptr);
}

TEST_F(ButtonTest, AFreshPressIsSeenOncePerCamera)
{
    auto second = rt::make<PxCamera>(0, 0, 160, 120, 1);
    button->set_cameras(std::make_shared<PxCameraList>(PxCameraList{PxG::camera, second}));
    onButton();
    down();
    step();
    EXPECT_EQ(take(), (Log{"down", "down"}));
}

TEST_F(ButtonTest, DisabledMouseOnlyKeepsTheButtonNormal)
{
    PxG::mouse->enabled = false;
    onButton();
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(button->get_status(), Button::NORMAL);
}

TEST_F(ButtonTest, LabelFollowsOffsetsAndAlphas)
{
    auto label = rt::make<PxSprite>();
    label->makeGraphic(10, 4);
    button->pixelPerfectPosition = true;
    button->set_label(label);
    EXPECT_EQ(label->scrollFactor, button->scrollFactor);
    EXPECT_EQ(label->get_x(), 10);
    EXPECT_EQ(label->get_y(), 20);
    // A label keeps its own alpha until the next status or alpha change.
    EXPECT_EQ(label->get_alpha(), 1);
    button->set_alpha(0.5);
    EXPECT_DOUBLE_EQ(label->get_alpha(), 0.4);

    button->set_status(Button::PRESSED);
    EXPECT_DOUBLE_EQ(label->get_alpha(), 0.25);
    EXPECT_EQ(label->get_y(), 20); // a status change alone does not move it
    button->set_x(30.7);
    EXPECT_EQ(label->get_x(), 30);
    EXPECT_EQ(label->get_y(), 21);
    button->set_status(Button::NORMAL);
    EXPECT_EQ(label->get_y(), 21);

    // Changing the button's scroll factor reaches the label; a replaced label keeps a point of
    // its own.
    button->scrollFactor->set(1, 1);
    EXPECT_EQ(label->scrollFactor->get_x(), 1);
    button->set_label(nullptr);
    EXPECT_NE(label->scrollFactor, button->scrollFactor);
    EXPECT_EQ(label->scrollFactor->get_x(), 1);
}

// A label shares the button's scroll-factor point; dropped without destroy, the button leaves a
// label that lives on a point of its own with the same values.
TEST_F(ButtonTest, ALabelOutlivesItsDroppedButton)
{
    auto label = rt::make<PxSprite>();
    auto other = rt::make<Button>(0, 0);
    other->set_label(label);
    other->scrollFactor->set(0.5, 0.25);
    other = nullptr;
    EXPECT_EQ(label->scrollFactor->get_x(), 0.5);
    EXPECT_EQ(label->scrollFactor->get_y(), 0.25);
    EXPECT_FALSE(label->scrollFactor->_inPool);
    label->destroy();
}

TEST_F(ButtonTest, FewerFramesShowTheLastOneAndANewGraphicKeepsTheLooks)
{
    button->loadGraphic(displaykit::BitmapData::create(8, 4), true, 4, 4);
    EXPECT_EQ(button->numFrames, 2);
    EXPECT_TRUE(shows(*button, 0));
    moveTo(11, 21); // the hitbox is now 4 by 4
    down();
    step();
    EXPECT_TRUE(shows(*button, 1));
    up();
    step();
}

TEST_F(ButtonTest, DestroyStopsTheStageListener)
{
    onButton();
    down();
    step();
    take();
    auto kept = button;
    button->onUp->callback = [this] { log.push_back("up"); };
    PxG::get_state()->remove(button);
    button->destroy();
    EXPECT_FALSE(
        stage->hasEventListener(displaykit::MouseEvent::MOUSE_UP,
                                displaykit::EventListener::bind(std::static_pointer_cast<PxBasic>(kept),
                                                                &Button::onUpEventListener)));
    up();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(kept->get_pressed());
}

TEST_F(ButtonTest, SpriteButtonPlacesItsLabelBelowTheCorner)
{
    auto label = rt::make<PxSprite>();
    label->makeGraphic(10, 4);
    auto b = rt::make<PxSpriteButton>(10, 20, label);
    EXPECT_EQ(label->get_x(), 9);
    EXPECT_EQ(label->get_y(), 24);
    b->set_status(Button::PRESSED);
    b->set_x(40);
    EXPECT_EQ(label->get_x(), 39);
    EXPECT_EQ(label->get_y(), 25);
    EXPECT_EQ(b->createTextLabel(std::nullopt), b.get());
    b->destroy();
    EXPECT_EQ(b->get_label(), nullptr);
}

TEST_F(ButtonTest, StampOnAtlasMovesButtonAndLabelToThePackedImages)
{
    auto label = rt::make<PxSprite>();
    label->makeGraphic(10, 4, 0xFFFF0000);
    button->set_label(label);
    auto atlas = rt::make<PxAtlas>("widgets");
    ASSERT_TRUE(button->stampOnAtlas(*atlas));
    EXPECT_EQ(button->numFrames, 3);
    EXPECT_EQ(button->frameWidth, 80);
    EXPECT_EQ(button->get_graphic(), atlas->get_graphic());
    EXPECT_EQ(label->get_graphic(), atlas->get_graphic());
    onButton();
    step();
    EXPECT_TRUE(shows(*button, 1)); // the looks came back with the new frames
}

TEST_F(ButtonTest, TextButtonLabelAndItsText)
{
    auto b = rt::make<PxButton>(0, 0, "Play");
    const auto& label = b->get_label();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->get_x(), -1);
    EXPECT_EQ(label->get_y(), 3);
    EXPECT_DOUBLE_EQ(label->get_alpha(), 0.8);
    EXPECT_EQ(label->get_fieldWidth(), 80);
    EXPECT_EQ(label->get_alignment(), "center");
    EXPECT_EQ(b->get_text(), "Play");
    EXPECT_EQ(b->set_text("Quit"), "Quit");
    EXPECT_EQ(b->get_label(), label);
    EXPECT_EQ(label->get_text(), "Quit");
    EXPECT_DOUBLE_EQ(label->get_alpha(), 0.8);

    // A wider graphic widens the label's field.
    b->loadGraphic(displaykit::BitmapData::create(120, 60), true, 120, 20);
    EXPECT_EQ(label->get_fieldWidth(), 120);

    auto empty = rt::make<PxButton>(5, 5);
    EXPECT_EQ(empty->get_label(), nullptr);
    EXPECT_EQ(empty->get_text(), std::nullopt);
    empty->set_text("Later");
    ASSERT_TRUE(empty->get_label());
    EXPECT_EQ(empty->get_label()->get_x(), 4);
    EXPECT_EQ(empty->get_label()->get_y(), 8);
}

TEST_F(ButtonTest, SpriteButtonMakesItsLabelFromAText)
{
    auto b = rt::make<PxSpriteButton>(10, 20);
    EXPECT_EQ(b->createTextLabel(std::nullopt), b.get());
    EXPECT_EQ(b->get_label(), nullptr);
    b->createTextLabel("Go", std::nullopt, 8, 0xFFFFFF);
    const auto& label = b->get_label();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->get_x(), 9);
    EXPECT_EQ(label->get_y(), 24);
    EXPECT_EQ(label->frameWidth, 80);
    // The label shows a copy of the text rendered at the button's frame width.
    auto reference = rt::make<PxText>(0, 0, 80, std::string("Go"));
    reference->setFormat(std::nullopt, 8, 0xFFFFFF, std::string("center"));
    reference->drawFrame(true);
    const auto& expected = *reference->get_graphic()->bitmap;
    const auto& shown = *label->get_pixels();
    ASSERT_EQ(shown.width(), expected.width());
    ASSERT_EQ(shown.height(), expected.height());
    EXPECT_NE(&shown, &expected);
    for (int32_t y = 0; y < shown.height(); ++y)
        for (int32_t x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.getPixel32(x, y), expected.getPixel32(x, y)) << x << "," << y;
}
