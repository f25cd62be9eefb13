/*
 * Builds small display trees and checks how events, bounds, pointer input and property writes
 * behave on them. The event tests attach recording listeners, dispatch, and compare the recorded
 * strings in order, so both the set of calls and their sequence matter. The stage tests feed host
 * events into handleHostEvent, where each call starts from the pointer and focus state the
 * previous ones left. Reordering the steps inside such a test therefore changes its expected
 * results.
 */
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Shape.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/KeyboardEvent.h"
#include "displaykit/events/MouseEvent.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

using namespace displaykit;

namespace
{
struct Log
{
    std::vector<std::string> entries;
    // The returned listener holds a pointer to this log, so the log must stay at the same address
    // for as long as a dispatch can reach the listener. Entries read label:type:phase, where the
    // phase is 1 for capture, 2 for target and 3 for bubble.
    EventListener note(const std::string& label)
    {
        return EventListener(
            [this, label](Event& e)
            { entries.push_back(label + ":" + e.type + ":" + std::to_string(e.eventPhase)); });
    }
};

// The rectangle is drawn from the local origin and placed through x and y, so in the parent's
// coordinates it runs from (x, y) to (x + w, y + h).
std::shared_ptr<Sprite> box(double x, double y, double w, double h)
{
    auto s = Sprite::create();
    s->x = x;
    s->y = y;
    s->graphics->beginFill(0xFF0000);
    s->graphics->drawRect(0, 0, w, h);
    s->graphics->endFill();
    return s;
}
} // namespace

TEST(Events, CaptureTargetBubbleOrderAndPriorities)
{
    auto stage = Stage::create();
    auto parent = Sprite::create();
    auto child = Sprite::create();
    stage->addChild(parent);
    parent->addChild(child);
    Log log;
    stage->addEventListener("ping", log.note("stage-capture"), true);
    parent->addEventListener("ping", log.note("parent-bubble"));
    // Added before the high-priority listener on purpose: the expected order then shows that
    // priority, not order of adding, decides.
    child->addEventListener("ping", log.note("child-low"), false, -1);
    child->addEventListener("ping", log.note("child-high"), false, 5);
    // The capture phase covers only ancestors of the target, so a capture listener on the target
    // itself stays silent.
    child->addEventListener("ping", log.note("child-capture-ignored"), true);
    Event e("ping", true);
    child->dispatchEvent(e);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"stage-capture:ping:1", "child-high:ping:2",
                                                     "child-low:ping:2", "parent-bubble:ping:3"}));
    EXPECT_EQ(e.target, child.get());
}

TEST(Events, StopPropagationAndStopImmediatePropagation)
{
    auto parent = Sprite::create();
    auto child = Sprite::create();
    parent->addChild(child);
    Log log;
    // stopPropagation ends the walk to other objects but lets the remaining listeners of the
    // current one run, hence child-second is recorded and parent is not.
    child->addEventListener("ping", EventListener([](Event& e) { e.stopPropagation(); }));
    child->addEventListener("ping", log.note("child-second"));
    parent->addEventListener("ping", log.note("parent"));
    Event e("ping", true);
    child->dispatchEvent(e);
    EXPECT_EQ(log.entries, std::vector<std::string>{"child-second:ping:2"});

    auto other = Sprite::create();
    Log log2;
    other->addEventListener("ping", EventListener([](Event& ev) { ev.stopImmediatePropagation(); }), false,
                            1);
    other->addEventListener("ping", log2.note("never"));
    Event e2("ping");
    other->dispatchEvent(e2);
    EXPECT_TRUE(log2.entries.empty());
}

TEST(Events, RemovalByIdentityAndDuringDispatch)
{
    struct Counter
    {
        int calls = 0;
        void on(Event&) { ++calls; }
    } counter;
    auto d = Sprite::create();
    // Each bind call makes a new EventListener, yet two with the same object and method compare
    // equal. That is what lets the later removal work with a freshly bound one.
    d->addEventListener("x", EventListener::bind(&counter, &Counter::on));
    d->addEventListener("x", EventListener::bind(&counter, &Counter::on)); // same listener: no second entry
    Event e("x");
    d->dispatchEvent(e);
    EXPECT_EQ(counter.calls, 1);
    d->removeEventListener("x", EventListener::bind(&counter, &Counter::on));
    EXPECT_FALSE(d->hasEventListener("x"));

    // A listener removed by an earlier one during the same dispatch is not called.
    Log log;
    // Kept in a variable so that the very listener that was added can be handed to
    // removeEventListener.
    EventListener second = log.note("second");
    d->addEventListener("y", EventListener([&](Event&) { d->removeEventListener("y", second); }));
    d->addEventListener("y", second);
    Event y("y");
    d->dispatchEvent(y);
    EXPECT_TRUE(log.entries.empty());
    // The third argument makes the event cancelable; dispatchEvent then returns false once a
    // listener has called preventDefault.
    Event cancel("c", false, true);
    d->addEventListener("c", EventListener([](Event& ev) { ev.preventDefault(); }));
    EXPECT_FALSE(d->dispatchEvent(cancel));
}

TEST(DisplayList, ChildrenStageEventsAndErrors)
{
    auto stage = Stage::create();
    auto a = Sprite::create();
    auto b = Shape::create();
    Log log;
    a->addEventListener(Event::ADDED_TO_STAGE, log.note("a"));
    b->addEventListener(Event::ADDED_TO_STAGE, log.note("b"));
    b->addEventListener(Event::REMOVED_FROM_STAGE, log.note("b"));
    // The parent is not on a stage yet, so nothing is recorded here. Adding the parent to the
    // stage later notifies both it and this child, giving two entries.
    a->addChild(b);
    EXPECT_TRUE(log.entries.empty());
    stage->addChild(a);
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(b->get_stage(), stage.get());
    EXPECT_TRUE(stage->contains(b));
    // The parent of b is a, so this tries to add a to itself.
    EXPECT_THROW(b->get_parent()->addChild(a), rt::Error);
    EXPECT_THROW(stage->getChildAt(5), rt::Error);
    // contains looks at any depth, but removeChild accepts direct children only, and b is a
    // grandchild of the stage.
    EXPECT_THROW(stage->removeChild(b), rt::Error);
    auto c = Sprite::create();
    // Inserting at 0 pushes a up to index 1; moving c to 1 afterwards puts a back at 0.
    stage->addChildAt(c, 0);
    EXPECT_EQ(stage->getChildIndex(a), 1);
    stage->setChildIndex(c, 1);
    EXPECT_EQ(stage->getChildIndex(c), 1);
    stage->removeChild(a);
    EXPECT_EQ(log.entries.back(), "b:removedFromStage:2");
    EXPECT_EQ(b->get_stage(), nullptr);
}

TEST(DisplayList, BoundsMouseAndHitTests)
{
    auto stage = Stage::create();
    auto outer = Sprite::create();
    outer->x = 10;
    outer->scaleX = 2;
    stage->addChild(outer);
    auto inner = box(5, 5, 10, 10);
    outer->addChild(inner);
    // The outer offset and scale both apply: x is 10 + 5 * 2 = 20 and the width is 10 * 2 = 20.
    Rectangle r = inner->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(r.x, 20);
    EXPECT_DOUBLE_EQ(r.width, 20);
    EXPECT_DOUBLE_EQ(outer->get_width(), 20);
    // Hit points are in stage coordinates, where the box spans 20 to 40 across and 5 to 15 down. A
    // NaN coordinate counts as a miss.
    EXPECT_TRUE(inner->hitTestPoint(25, 10, true));
    EXPECT_FALSE(inner->hitTestPoint(45, 10, true));
    EXPECT_FALSE(inner->hitTestPoint(NAN, 10, true));

    hostkit::Event move{hostkit::EventType::MouseMove};
    move.x = 30;
    move.y = 7;
    stage->scaleMode = StageScaleMode::NO_SCALE;
    stage->handleHostEvent(move);
    // The pointer is mapped back through both parents: (30 - 10) / 2 - 5 = 5 across, and 7 - 5 = 2
    // down.
    EXPECT_DOUBLE_EQ(inner->get_mouseX(), 5);
    EXPECT_DOUBLE_EQ(inner->get_mouseY(), 2);
}

TEST(Stage, MouseEventsReachTheObjectUnderThePointer)
{
    auto stage = Stage::create();
    stage->scaleMode = StageScaleMode::NO_SCALE;
    auto button = box(100, 100, 50, 50);
    auto cover = Bitmap::create(BitmapData::create(10, 10));
    button->addChild(cover);
    stage->addChild(button);
    Log log;
    button->addEventListener(MouseEvent::MOUSE_DOWN, log.note("button"));
    button->addEventListener(MouseEvent::MOUSE_OVER, log.note("button"));
    button->addEventListener(MouseEvent::MOUSE_OUT, log.note("button"));
    stage->addEventListener(MouseEvent::MOUSE_DOWN, log.note("stage"));
    stage->addEventListener(MouseEvent::RIGHT_MOUSE_DOWN, log.note("stage"));
    stage->addEventListener(
        MouseEvent::MOUSE_WHEEL,
        EventListener(
            [&](Event& e)
            { log.entries.push_back("wheel " + std::to_string(static_cast<MouseEvent&>(e).delta)); }));
    stage->addEventListener(Event::MOUSE_LEAVE, log.note("stage"));

    hostkit::Event down{hostkit::EventType::MouseDown};
    down.x = 105; // over the bitmap child: the sprite is the target
    down.y = 105;
    // No move came first, so the press itself has to produce the mouseOver, ahead of mouseDown.
    stage->handleHostEvent(down);
    down.button = hostkit::MouseButton::Right;
    // Moving to x = 5 leaves the button, so mouseOut comes before the right press, which now
    // targets the stage itself in phase 2.
    down.x = 5;
    stage->handleHostEvent(down);
    hostkit::Event wheel{hostkit::EventType::MouseWheel};
    wheel.delta = -3;
    stage->handleHostEvent(wheel);
    stage->handleHostEvent(hostkit::Event{hostkit::EventType::MouseLeave});
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"button:mouseOver:2", "button:mouseDown:2", "stage:mouseDown:3",
                                        "button:mouseOut:2", "stage:rightMouseDown:2", "wheel -3",
                                        "stage:mouseLeave:2"}));
    // With both flags off, neither the sprite nor its child can be hit, and the point falls
    // through to the stage.
    button->mouseEnabled = false;
    button->mouseChildren = false;
    EXPECT_EQ(stage->hitTarget(110, 110), stage.get());
}

TEST(Stage, KeysFocusResizeAndEnterFrame)
{
    auto stage = Stage::create();
    stage->scaleMode = StageScaleMode::NO_SCALE;
    uint32_t code = 0, chr = 0;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, EventListener(
                                                         [&](Event& e)
                                                         {
                                                             code = static_cast<KeyboardEvent&>(e).keyCode;
                                                             chr = static_cast<KeyboardEvent&>(e).charCode;
                                                         }));
    hostkit::Event key{hostkit::EventType::KeyDown};
    key.keyCode = 65;
    key.charCode = 97;
    auto field = Sprite::create();
    stage->addChild(field);
    stage->set_focus(field);
    stage->handleHostEvent(key); // bubbles from the focused object to the stage
    EXPECT_EQ(code, 65u);
    EXPECT_EQ(chr, 97u);

    hostkit::Event resize{hostkit::EventType::Resize};
    resize.width = 640;
    resize.height = 480;
    int resized = 0;
    stage->addEventListener(Event::RESIZE, EventListener([&](Event&) { ++resized; }));
    stage->handleHostEvent(resize);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(stage->get_stageWidth(), 640);

    int frames = 0;
    // Has no parent, yet still gets enterFrame while something owns it.
    auto offList = Sprite::create();
    offList->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { ++frames; }));
    {
        // Destroyed at the end of this block, before the frame runs. A count of 101 would mean
        // that its listener had kept it alive.
        auto temporary = Sprite::create();
        temporary->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { frames += 100; }));
    }
    stage->enterFrame();
    EXPECT_EQ(frames, 1);
}

TEST(DisplayList, AlphaStaysWithinZeroAndOneSoRelativeStepsReturn)
{
    auto button = Sprite::create();
    button->alpha += 0.2; // out before over: already at the top
    EXPECT_EQ(button->alpha, 1.0);
    // Clamping happens on every write, so this starts from 1 and gives 0.8, and the next step
    // returns to 1. Without it the value would end at 1.2.
    button->alpha -= 0.2;
    button->alpha += 0.2;
    EXPECT_DOUBLE_EQ(button->alpha, 1.0);
    button->alpha = 0.1;
    button->alpha -= 0.2;
    EXPECT_EQ(button->alpha, 0.0);
    button->alpha = 2.5 * 0.56; // a glow computed past 1 is drawn fully
    EXPECT_EQ(button->alpha, 1.0);
    // NaN is stored as 0, so it can't spread into later relative steps.
    button->alpha = std::nan("");
    EXPECT_EQ(button->alpha, 0.0);
    double seen = button->alpha; // reads as a plain number
    EXPECT_EQ(seen, 0.0);
}

TEST(DisplayList, FiltersAreAListThatDrawingIgnores)
{
    auto stage = Stage::create(4, 4, 0);
    auto s = box(0, 0, 4, 4);
    s->filters = {std::make_shared<BitmapFilter>()};
    stage->addChild(s);
    // Starts fully transparent, so an opaque red pixel can only have come from the draw call.
    BitmapData target(4, 4, true, 0);
    target.draw(*stage);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFF0000u);
    s->filters.clear();
    EXPECT_TRUE(s->filters.empty());
}

TEST(DisplayList, UncaughtErrorsAreReportedNotThrown)
{
    auto stage = Stage::create();
    std::vector<std::string> lines;
    // The trace function is shared by the whole process and this one refers to a local vector, so
    // the previous one must be put back before the test ends. That is done ahead of the ASSERT,
    // which returns early on failure.
    auto previous = rt::setTraceFunction([&](const rt::Dynamic& value, const rt::PosInfos* pos)
                                         { lines.push_back(rt::formatTrace(value, pos)); });
    stage->handleError(rt::Error("boom"));
    rt::setTraceFunction(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}
