/*
 * Drives the mouse of a running game by sending host events to the stage and then advancing the
 * game one update step at a time. Button, wheel and pointer events are checked after the next
 * step, while focus changes are checked at once. The fixture copies every listed swipe in
 * postUpdate, so a test can compare them after the game has emptied its list. Further tests call
 * the conversion, cursor and playback methods directly, and the last two check swipes without a
 * game.
 */
#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/group/PxGroup.h"
#include "pxl/input/PxSwipe.h"
#include "pxl/input/gamepad/PxGamepadManager.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/system/frontEnds/InputFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/frontEnds/VCRFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/events/MouseEvent.h"
#include "displaykit/ui/Mouse.h"
#include "hostkit/Event.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using hostkit::EventType;
using hostkit::MouseButton;
using pxl::PxCamera;
using pxl::PxG;
using pxl::PxInputState;
using pxl::PxMouse;
using pxl::PxMouseButton;
using pxl::PxPoint;
using pxl::PxSwipe;

namespace
{

// What a swipe looked like in the step that listed it.
struct SeenSwipe
{
    // Plain values instead of a pointer, since clearing the swipe list gives the end point back to
    // its pool and nulls it.
    int32_t ID;
    double startX, startY, endX, endY;
    int32_t startTime, endTime;
};

// The 160 by 120 game on an 800 by 600 stage: one game pixel is five window pixels. Every step()
// is one update step; swipes are copied out while they are listed.
class MouseTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        start();
        // postUpdate runs inside step(), when a release of that step is already listed. A swipe
        // stays listed for one step, so it is copied once.
        PxG::signals->postUpdate.add(
            [this]
            {
                for (const auto& s : PxG::swipes)
                    seen.push_back({s->ID, s->startPosition->get_x(), s->startPosition->get_y(),
                                    s->endPosition->get_x(), s->endPosition->get_y(), s->_startTimeInTicks,
                                    s->_endTimeInTicks});
            });
    }

    void host(EventType type, double x = 0, double y = 0, MouseButton button = MouseButton::Left,
              int32_t delta = 0)
    {
        hostkit::Event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.button = button;
        e.delta = delta;
        // Enters through the stage, so the mouse gets the event from its own listeners, and a
        // mouse that stopped listening gets nothing.
        stage->handleHostEvent(e);
    }
    void moveTo(double x, double y) { host(EventType::MouseMove, x, y); }
    // Clicks at the stage's last pointer position, so that pressing a button does not also move
    // the pointer.
    void down(MouseButton b = MouseButton::Left) { host(EventType::MouseDown, lastX(), lastY(), b); }
    void up(MouseButton b = MouseButton::Left) { host(EventType::MouseUp, lastX(), lastY(), b); }
    double lastX() const { return displaykit::Stage::lastMousePosition().x; }
    double lastY() const { return displaykit::Stage::lastMousePosition().y; }
    void step(int32_t ticks = 0)
    {
        // 0 leaves the clock alone. Otherwise the time is set before the step, because presses and
        // swipes are stamped with the ticks of the step that handles them.
        if (ticks)
            game->ticks = ticks;
        game->step();
    }

    PxMouse& mouse() const { return *PxG::mouse; }
    std::vector<SeenSwipe> seen;
};

} // namespace

TEST_F(MouseTest, IsWiredIntoTheGameAndItsInputs)
{
    ASSERT_TRUE(PxG::mouse);
    ASSERT_EQ(PxG::inputs->list.size(), 3u);
    // The order counts: the test that replaces the mouse finds it at index 1.
    EXPECT_EQ(PxG::inputs->list[0], PxG::keys);
    EXPECT_EQ(PxG::inputs->list[1], PxG::mouse);
    EXPECT_EQ(PxG::inputs->list[2], PxG::gamepads);
    EXPECT_EQ(mouse().cursorContainer, game->inputContainer());
    // The cursor picture lies right under the pointer, so it must not become the target of mouse
    // events itself.
    EXPECT_FALSE(game->inputContainer()->mouseEnabled);
    EXPECT_FALSE(game->inputContainer()->mouseChildren);
    // Mouse buttons have negative ids, which also appear as the ID of their swipes: -1 left, -2
    // middle, -3 right. Other ids give null.
    EXPECT_EQ(PxMouseButton::getByID(-1), mouse()._leftButton);
    EXPECT_EQ(PxMouseButton::getByID(-2), mouse()._middleButton);
    EXPECT_EQ(PxMouseButton::getByID(-3), mouse()._rightButton);
    EXPECT_EQ(PxMouseButton::getByID(0), nullptr);
    EXPECT_EQ(PxMouseButton::getByID(1), nullptr);
    EXPECT_EQ(mouse().toString(), "(x: 0 | y: 0)");
    // The game has started: the cursor choice took effect and the default picture is shown.
    ASSERT_TRUE(mouse()._cursor);
    EXPECT_TRUE(game->inputContainer()->visible);
    EXPECT_FALSE(displaykit::Mouse::visible());
    EXPECT_EQ(mouse()._cursor->bitmapData->width(), 24);
    EXPECT_EQ(mouse()._cursor->bitmapData->height(), 32);
}

TEST_F(MouseTest, WindowPixelsBecomeGamePixelsThroughTheScaleAndCamera)
{
    moveTo(503, 252);
    step();
    // 503 / 5 = 100.6 and 252 / 5 = 50.4, both cut to whole game pixels.
    EXPECT_EQ(mouse()._globalScreenX, 100);
    EXPECT_EQ(mouse()._globalScreenY, 50);
    EXPECT_EQ(mouse().screenX, 100);
    EXPECT_EQ(mouse().x, 100);
    EXPECT_EQ(mouse().y, 50);
    // The cursor follows in window pixels, unrounded.
    EXPECT_EQ(game->inputContainer()->x, 503);
    EXPECT_EQ(game->inputContainer()->y, 252);

    // A camera scroll moves the world position only, and counts as a move.
    EXPECT_TRUE(mouse().get_justMoved());
    step();
    EXPECT_FALSE(mouse().get_justMoved());
    PxG::camera->scroll->set(10.6, 3);
    step();
    EXPECT_TRUE(mouse().get_justMoved());
    EXPECT_EQ(mouse().screenX, 100);
    // 100 + 10.6 = 110.6 is cut to 110, and y is 50 + 3 = 53. The screen position ignores the
    // scroll.
    EXPECT_EQ(mouse().x, 110);
    EXPECT_EQ(mouse().y, 53);

    // Zoom keeps the view's centre fixed: (100 - 0 + 80 * (2 - 1)) / 2 = 90.
    PxG::camera->set_zoom(2);
    step();
    EXPECT_EQ(mouse().screenX, 90);
    EXPECT_EQ(mouse().screenY, (50 + 60) / 2);
}

TEST_F(MouseTest, ConversionsForAnyCamera)
{
    auto camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
    camera->set_x(20);
    camera->set_zoom(2);
    mouse()._globalScreenX = 100;
    mouse()._globalScreenY = 60;
    PxPoint* p = mouse().getScreenPosition(camera);
    // x is (100 - 20 + 80 * (2 - 1)) / 2 = 80: the camera's own x is taken off before the zoom. y
    // is (60 - 0 + 60) / 2 = 60.
    EXPECT_EQ(p->get_x(), 80);
    EXPECT_EQ(p->get_y(), 60);
    camera->scroll->set(5, -5);
    mouse().getWorldPosition(camera, p);
    // World position is screen position plus scroll: 80 + 5 and 60 - 5.
    EXPECT_EQ(p->get_x(), 85);
    EXPECT_EQ(p->get_y(), 55);
    // Passing the scratch point itself as target works.
    PxPoint* scratch = PxMouse::get_cachedPoint();
    EXPECT_EQ(mouse().getWorldPosition(camera, scratch)->get_x(), 85);
    mouse().getPositionInCameraView(camera, p);
    // The view position is measured from the corner of the zoomed view, so the camera's view
    // offset is added to 40.
    EXPECT_EQ(p->get_x(), (100 - 20) / 2.0 + camera->viewOffsetX);
    // getScreenPosition() without a target hands out a pooled point, which the caller gives back.
    p->put();

    // World x is truncated from the unrounded screen position plus the scroll.
    PxG::camera->set_x(-0.7);
    PxG::camera->scroll->set(10.6, 0);
    mouse()._globalScreenX = 3;
    mouse().updatePositions();
    EXPECT_EQ(mouse().screenX, 3);
    // With the camera at -0.7 the screen x is 3.7 before rounding, and 3.7 + 10.6 = 14.3 gives 14.
    // Starting from the rounded 3 would give 13.6 and so 13.
    EXPECT_EQ(mouse().x, 14);
}

TEST_F(MouseTest, DevicePixelsTruncateTowardZeroSaturateAndNeedAScale)
{
    struct Case
    {
        double device;
        int32_t global;
    };
    // With a scale of 5, -2.5 is -0.5 and becomes 0, and -7.5 is -1.5 and becomes -1, where
    // rounding down would give -2. Converting a double outside the int32_t range, or NaN, is
    // undefined in C++, so such values are clamped or become 0.
    const Case cases[] = {
        {-2.5, 0},
        {-7.5, -1},
        {4.9, 0},
        {5, 1},
        {1e300, std::numeric_limits<int32_t>::max()},
        {-1e300, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device);
        mouse().setGlobalScreenPositionUnsafe(c.device, c.device);
        EXPECT_EQ(mouse()._globalScreenX, c.global);
        EXPECT_EQ(mouse()._globalScreenY, c.global);
    }
    // A stage of zero size leaves no usable scale: the position stays as it was.
    mouse().setGlobalScreenPositionUnsafe(50, 50);
    PxG::get_scaleMode()->scale->set(0, 0);
    mouse().setGlobalScreenPositionUnsafe(400, 400);
    // Still 50 / 5 = 10 from before the scale went to 0. The 400 is ignored, since it would have
    // to be divided by that scale.
    EXPECT_EQ(mouse()._globalScreenX, 10);
    EXPECT_EQ(mouse()._globalScreenY, 10);
}

TEST_F(MouseTest, ButtonStatesLastOneStepAndReleasesRecordSwipes)
{
    moveTo(100, 100);
    down();
    step(1000);
    EXPECT_TRUE(mouse().get_justPressed());
    EXPECT_TRUE(mouse().get_pressed());
    // The time of the step that saw the press. It later becomes the start time of the swipe.
    EXPECT_EQ(mouse().get_justPressedTimeInTicks(), 1000);
    step(1016);
    EXPECT_FALSE(mouse().get_justPressed());
    EXPECT_TRUE(mouse().get_pressed());
    moveTo(150, 50);
    step(1100);
    up();
    step(1250);
    EXPECT_TRUE(mouse().get_justReleased());
    EXPECT_FALSE(mouse().get_pressed());
    step(1266);
    EXPECT_FALSE(mouse().get_justReleased());
    // JUST_RELEASED turns into RELEASED one step later, and the swipe list is empty again by then.
    EXPECT_EQ(mouse()._leftButton->current, PxInputState::RELEASED);
    EXPECT_TRUE(PxG::swipes.empty());

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].ID, -1);
    // The start is the pointer at the press, 100 / 5 = 20. The end is the pointer at the release,
    // 150 / 5 = 30 and 50 / 5 = 10.
    EXPECT_EQ(seen[0].startX, 20);
    EXPECT_EQ(seen[0].startY, 20);
    EXPECT_EQ(seen[0].endX, 30);
    EXPECT_EQ(seen[0].endY, 10);
    EXPECT_EQ(seen[0].startTime, 1000);
    EXPECT_EQ(seen[0].endTime, 1250);
}

// A tap (down and up between two steps) reads as a press for one step, then as a release, and its
// swipe starts where the step that saw the press found the pointer.
TEST_F(MouseTest, PressAndReleaseWithinOneStep)
{
    moveTo(50, 50);
    down();
    up();
    step(500);
    // Both events came before this step. The press is shown first and the release is kept for the
    // next step, so a quick click is not lost.
    EXPECT_TRUE(mouse().get_justPressed());
    EXPECT_FALSE(mouse().get_justReleased());
    EXPECT_TRUE(seen.empty());
    moveTo(100, 50);
    step(516);
    // No new event was sent: this is the release held back from the step before.
    EXPECT_TRUE(mouse().get_justReleased());
    EXPECT_FALSE(mouse().get_pressed());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].startX, 10);
    EXPECT_EQ(seen[0].startTime, 500);
    // The end point is read in the step that shows the release, so it includes the move made after
    // the button was already up: 100 / 5 = 20.
    EXPECT_EQ(seen[0].endX, 20);
    step(532);
    EXPECT_EQ(mouse()._leftButton->current, PxInputState::RELEASED);

    // Up then down while held: the release and its swipe, then the new press, a step each.
    down();
    step(600);
    // The second step takes the button from JUST_PRESSED to PRESSED, so that the following up ends
    // a held press.
    step(616);
    up();
    down();
    step(700);
    EXPECT_TRUE(mouse().get_justReleased());
    EXPECT_EQ(seen.size(), 2u);
    // The press that waited behind the release shows now, again without a new event.
    step(716);
    EXPECT_TRUE(mouse().get_justPressed());
    // A second up before the step is no second release.
    up();
    up();
    step(800);
    EXPECT_TRUE(mouse().get_justReleased());
    step(816);
    EXPECT_FALSE(mouse().get_pressed());
    EXPECT_FALSE(mouse().get_justReleased());
    // One swipe per release: the tap, the release while held, and this last one. The doubled up
    // adds none.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MouseTest, MiddleAndRightButtonsAndLeavingTheWindow)
{
    moveTo(10, 10);
    down(MouseButton::Left);
    down(MouseButton::Middle);
    down(MouseButton::Right);
    step();
    EXPECT_TRUE(mouse().get_justPressedMiddle());
    EXPECT_TRUE(mouse().get_justPressedRight());
    step();
    EXPECT_TRUE(mouse().get_pressedMiddle());
    // Leaving the window releases the middle and right buttons but not the left one, which
    // therefore has no swipe below.
    host(EventType::MouseLeave);
    step();
    EXPECT_TRUE(mouse().get_justReleasedMiddle());
    EXPECT_TRUE(mouse().get_justReleasedRight());
    EXPECT_TRUE(mouse().get_pressed());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].ID, -2);
    EXPECT_EQ(seen[1].ID, -3);
    step();
    EXPECT_FALSE(mouse().get_pressedRight());
    EXPECT_FALSE(mouse().get_justReleasedRight());

    // A right release followed by a leave before the step is one release.
    down(MouseButton::Right);
    step();
    up(MouseButton::Right);
    // The leave finds a release already waiting for the right button and must not add another. The
    // count goes from 2 to 3, and the next step shows nothing.
    host(EventType::MouseLeave);
    step();
    EXPECT_TRUE(mouse().get_justReleasedRight());
    EXPECT_EQ(seen.size(), 3u);
    step();
    EXPECT_FALSE(mouse().get_justReleasedRight());
}

TEST_F(MouseTest, DisabledMouseDropsButtonAndWheelEvents)
{
    mouse().enabled = false;
    down();
    host(EventType::MouseWheel, 0, 0, MouseButton::Left, 3);
    step();
    EXPECT_FALSE(mouse().get_pressed());
    EXPECT_EQ(mouse().wheel, 0);
    mouse().enabled = true;
    down();
    mouse().enabled = false;
    // The press arrived while the mouse was enabled but its release is dropped, so the button
    // stays held. The second step makes sure that no release was merely delayed.
    up();
    step();
    step();
    EXPECT_TRUE(mouse().get_pressed());
}

TEST_F(MouseTest, WheelIsTheLastDeltaForOneStep)
{
    host(EventType::MouseWheel, 0, 0, MouseButton::Left, 3);
    host(EventType::MouseWheel, 0, 0, MouseButton::Left, -2);
    step();
    // The last delta replaces the earlier one. A sum would be 1.
    EXPECT_EQ(mouse().wheel, -2);
    step();
    EXPECT_EQ(mouse().wheel, 0);
}

TEST_F(MouseTest, FocusLossHidesTheCursorAndFocusReleasesTheButtons)
{
    // The focus handling checked here is tested with autoPause on, so the test stops early if that
    // is not the case.
    ASSERT_TRUE(PxG::autoPause);
    down();
    step();
    host(EventType::Deactivate);
    // Focus events act at once, without a step. The system cursor comes back while the game's own
    // is hidden.
    EXPECT_FALSE(mouse().get_visible());
    EXPECT_FALSE(game->inputContainer()->visible);
    EXPECT_TRUE(displaykit::Mouse::visible());
    host(EventType::Activate);
    EXPECT_TRUE(mouse().get_visible());
    EXPECT_TRUE(game->inputContainer()->visible);
    EXPECT_FALSE(displaykit::Mouse::visible());
    // The held button goes straight to RELEASED and skips JUST_RELEASED, so the game does not see
    // a click end here.
    EXPECT_EQ(mouse()._leftButton->current, PxInputState::RELEASED);

    mouse().set_visible(false);
    host(EventType::Deactivate);
    host(EventType::Activate);
    // A cursor that was hidden before the focus loss stays hidden: regaining focus restores the
    // earlier choice instead of showing it.
    EXPECT_FALSE(mouse().get_visible());
    EXPECT_FALSE(game->inputContainer()->visible);
}

TEST_F(MouseTest, StateSwitchReleasesTheButtons)
{
    down(MouseButton::Right);
    step();
    PxG::resetState();
    // The state switch is carried out in the step after resetState() asks for it, and the right
    // button is let go there.
    step();
    EXPECT_FALSE(mouse().get_pressedRight());
}

TEST_F(MouseTest, CursorPictures)
{
    auto& container = *game->inputContainer();
    // A 20 by 17 picture at scale 3, one device pixel right of and below the pointer.
    mouse().load(std::make_shared<displaykit::BitmapData>(20, 17), 3, 1, 1);
    // load() replaces the picture shown before, so the container keeps a single child.
    ASSERT_EQ(container.numChildren(), 1);
    moveTo(400, 300);
    step();
    auto bounds = mouse()._cursor->getBounds(stage.get());
    // The container sits at the pointer and the picture is offset inside it: 400 + 1 and 300 + 1.
    // The size is 20 * 3 = 60 by 17 * 3 = 51.
    EXPECT_EQ(bounds.x, 401);
    EXPECT_EQ(bounds.y, 301);
    EXPECT_EQ(bounds.width, 60);
    EXPECT_EQ(bounds.height, 51);

    // An asset id the registry lacks: an empty picture, no system cursor, nothing seen.
    mouse().load("assets/images/no-such-cursor.png");
    // A failed lookup still replaces the old picture, with one whose bitmapData is null.
    EXPECT_EQ(container.numChildren(), 1);
    mouse().set_visible(true);
    EXPECT_TRUE(container.visible);
    EXPECT_EQ(mouse()._cursor->bitmapData, nullptr);
    EXPECT_FALSE(displaykit::Mouse::visible());

    // A picture class.
    mouse().load(pxl::BitmapClass{"test.Square", [](int32_t, int32_t)
                                  { return std::make_shared<displaykit::BitmapData>(4, 4); }});
    EXPECT_EQ(mouse()._cursor->bitmapData->width(), 4);

    // Unload while shown puts the default picture back.
    mouse().unload();
    ASSERT_TRUE(mouse()._cursor);
    EXPECT_EQ(mouse()._cursor->bitmapData->width(), 24);
    // With the container hidden, unload() leaves no picture at all, where the call above loaded
    // the default again.
    container.visible = false;
    mouse().unload();
    EXPECT_FALSE(mouse()._cursor);
    EXPECT_EQ(container.numChildren(), 0);

    // While hidden the container does not follow the pointer.
    mouse().set_visible(false);
    moveTo(10, 10);
    step();
    // 400 is left from the last move made while the cursor was shown.
    EXPECT_EQ(container.x, 400);
}

TEST_F(MouseTest, SystemCursorChoice)
{
    auto& container = *game->inputContainer();
    // Two independent choices: set_visible() decides whether a cursor is shown,
    // set_useSystemCursor() decides which one. The container and the system cursor are never both
    // visible here.
    mouse().set_useSystemCursor(true);
    EXPECT_FALSE(container.visible);
    EXPECT_TRUE(displaykit::Mouse::visible());
    mouse().set_visible(false);
    EXPECT_FALSE(container.visible);
    EXPECT_FALSE(displaykit::Mouse::visible());
    mouse().set_visible(true);
    EXPECT_FALSE(container.visible);
    EXPECT_TRUE(displaykit::Mouse::visible());
    mouse().set_useSystemCursor(false);
    EXPECT_TRUE(container.visible);
    EXPECT_FALSE(displaykit::Mouse::visible());

    // The replay front end shows the system cursor while paused, only when the mouse draws its own.
    PxG::vcr->pause();
    // Pausing must make the system cursor available, since the game was drawing its own. Resuming
    // hides it again.
    EXPECT_TRUE(displaykit::Mouse::visible());
    PxG::vcr->resume();
    EXPECT_FALSE(displaykit::Mouse::visible());
}

TEST_F(MouseTest, RecordAndPlayback)
{
    // record() answers only when something changed since its last call, so an untouched mouse
    // gives nothing.
    EXPECT_FALSE(mouse().record().has_value());
    mouse()._globalScreenX = 7;
    auto first = mouse().record();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->x, 7);
    // The first record became the new reference, and nothing has changed since.
    EXPECT_FALSE(mouse().record().has_value());

    int ups = 0;
    stage->addEventListener(displaykit::MouseEvent::MOUSE_UP,
                            rt::Delegate<void(displaykit::Event&)>([&](displaykit::Event&) { ++ups; }));
    mouse().playback(pxl::MouseRecord(10, 20, PxInputState::PRESSED, 0));
    // Playing back a press sends no event. Playing back a release sends MOUSE_UP to the stage, so
    // its listeners hear replayed clicks too.
    EXPECT_EQ(ups, 0);
    // Recorded positions are already game pixels and are not divided by the scale.
    EXPECT_EQ(mouse().x, 10);
    EXPECT_EQ(mouse().y, 20);
    mouse().playback(pxl::MouseRecord(10, 20, PxInputState::RELEASED, 1));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(mouse()._leftButton->current, PxInputState::RELEASED);
    EXPECT_EQ(mouse().wheel, 1);

    // Playback drops the release a live click still owes, also when it writes the press shown.
    down();
    up();
    step();
    // The tap still owes a release for the next step. Without dropping it, that release would end
    // the replayed press.
    ASSERT_TRUE(mouse().get_justPressed());
    mouse().playback(pxl::MouseRecord(10, 20, PxInputState::JUST_PRESSED, 0));
    step();
    EXPECT_FALSE(mouse().get_justReleased());
    // The step turned the replayed JUST_PRESSED into PRESSED.
    EXPECT_TRUE(mouse().get_pressed());
}

TEST_F(MouseTest, OverlapsObjectsAndGroups)
{
    auto object = rt::make<pxl::PxObject>(20, 20, 10, 10);
    auto hidden = rt::make<pxl::PxObject>(20, 20, 10, 10);
    hidden->exists = false;
    auto inner = rt::make<pxl::PxGroup>();
    auto outer = rt::make<pxl::PxGroup>();
    auto empty = rt::make<pxl::PxGroup>();
    outer->add(hidden);
    moveTo(125, 125);
    step();
    // 125 / 5 = 25 lies inside the object, which covers 20 up to 30.
    EXPECT_TRUE(mouse().overlaps(object));
    // A member whose exists flag is false is skipped, even though its area lies under the pointer.
    EXPECT_FALSE(mouse().overlaps(outer));
    EXPECT_FALSE(mouse().overlaps(empty));
    EXPECT_FALSE(mouse().overlaps(nullptr));
    inner->add(object);
    outer->add(inner);
    // Groups are searched to any depth tried here: outer finds the object through inner.
    EXPECT_TRUE(mouse().overlaps(outer));
    moveTo(150, 150);
    step();
    // 150 / 5 = 30 is the object's far edge, 20 + 10, which no longer belongs to it.
    EXPECT_FALSE(mouse().overlaps(outer));
}

TEST_F(MouseTest, ReplacingTheMouse)
{
    // Keeps the old mouse alive after the swap, so its cleared buttons can be checked.
    auto old = PxG::mouse;
    auto next = rt::make<PxMouse>(displaykit::Sprite::create(), stage);
    EXPECT_EQ(PxG::set_mouse(next), next);
    EXPECT_EQ(PxG::inputs->list[1], next);
    // The replaced mouse was destroyed by set_mouse() and gave up its buttons.
    EXPECT_FALSE(old->_leftButton);
    // The old one no longer hears the stage.
    down();
    step();
    EXPECT_TRUE(next->get_justPressed());
    // A mouse that is not listed cannot be replaced: the current one stays.
    PxG::inputs->list.erase(PxG::inputs->list.begin() + 1);
    // set_mouse() returns the mouse now in use, so a caller can tell from the result whether the
    // swap took place.
    EXPECT_EQ(PxG::set_mouse(rt::make<PxMouse>(displaykit::Sprite::create(), stage)), next);
}

TEST(PxSwipe, DistanceAngleAndDuration)
{
    struct Case
    {
        double endX, endY, distance, angle;
    };
    // Angles start at 0 straight up and grow clockwise, with y pointing down: right is 90, down
    // 180, left -90. A swipe without length has angle 0.
    const Case cases[] = {
        {10, 0, 10, 0}, {20, 10, 10, 90}, {10, 20, 10, 180}, {0, 10, 10, -90}, {10, 10, 0, 0}};
    PxPoint start(10, 10);
    for (const Case& c : cases)
    {
        PxPoint end(c.endX, c.endY);
        PxSwipe swipe(-1, &start, &end, 1000);
        swipe._endTimeInTicks = 1250;
        EXPECT_NEAR(swipe.get_distance(), c.distance, 1e-9);
        EXPECT_NEAR(swipe.get_angle(), c.angle, 0.01);
        // Ticks are milliseconds and the duration is in seconds: (1250 - 1000) / 1000.
        EXPECT_EQ(swipe.get_duration(), 0.25);
    }
    // Declared before the swipe that points to it, so it is destroyed after that swipe.
    PxPoint end(10, 0);
    PxSwipe swipe(-2, &start, &end, 1000);
    swipe._endTimeInTicks = 1250;
    EXPECT_EQ(
        swipe.toString(),
        "(ID: -2 | start: (x: 10 | y: 10) | end: (x: 10 | y: 0) | distance: 10 | angle: 0 | duration: 0.25)");
}

TEST(PxSwipe, ClearingTheListGivesEndPointsBackToThePool)
{
    PxPoint start;
    // The end point comes from the pool, the start point does not.
    auto swipe = std::make_shared<PxSwipe>(-1, &start, PxPoint::get(3, 4), 0);
    std::vector<std::shared_ptr<PxSwipe>> list{swipe};
    // Counted after get() took its point, so the difference below shows just what clearList() puts
    // back.
    const int32_t before = PxPoint::get_pool().get_length();
    PxSwipe::clearList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(PxPoint::get_pool().get_length(), before + 1);
    // Nulled so that the same point cannot go back to the pool twice. The swipe, still held here,
    // must then cope without an end point and reports distance 0.
    EXPECT_EQ(swipe->endPosition, nullptr);
    EXPECT_EQ(swipe->get_distance(), 0);
}
