#include "support/GameHarness.h"
#include "support/HostInput.h"
#include "support/TempStorage.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/PxSubState.h"
#include "pxl/group/PxGroup.h"
#include "pxl/group/PxSpriteGroup.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/debug/PxDebugger.h"
#include "pxl/system/debug/Tooltip.h"
#include "pxl/system/debug/TooltipOverlay.h"
#include "pxl/system/debug/completion/CompletionList.h"
#include "pxl/system/debug/interaction/Interaction.h"
#include "pxl/system/debug/interaction/tools/Eraser.h"
#include "pxl/system/debug/interaction/tools/Mover.h"
#include "pxl/system/debug/interaction/tools/Pointer.h"
#include "pxl/system/debug/interaction/tools/Transform.h"
#include "pxl/system/frontEnds/DebuggerFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/ui/PxSystemButton.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/events/KeyboardEvent.h"
#include "displaykit/text/TextField.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

using namespace pxl;
using Objects = std::vector<std::shared_ptr<PxObject>>;

namespace
{

// A game's own sprite type, kept in a group of that type (as the game's board pieces are).
class Piece : public PxSprite
{
    RT_CLASS(Piece, PxSprite, "tests.interaction.Piece")

public:
    using PxSprite::PxSprite;
};

// Classes whose init() must run cannot be made without rt::make.
static_assert(!std::is_constructible_v<Interaction, std::shared_ptr<displaykit::DisplayObjectContainer>>);
static_assert(!std::is_constructible_v<Window, std::string>);
static_assert(!std::is_constructible_v<TooltipOverlay, std::shared_ptr<displaykit::Sprite>, std::string>);
static_assert(!std::is_constructible_v<CompletionList, int32_t>);
static_assert(rt::makeable<Interaction, std::shared_ptr<displaykit::DisplayObjectContainer>>);
static_assert(rt::makeable<CompletionList, int32_t>);

constexpr int32_t kShift = 16, kControl = 17, kDelete = 46;
// Half the tools' 11-pixel cursors: the pointer position the tools read is this far right of and
// below the pointer while a tool is active.
constexpr double kCursor = 5.5;

// A running game of 160 by 120 on a stage of the same size (one stage pixel per game pixel),
// the debugger shown, and the Tools window inside the overlay's root container.
class InteractionTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        start(nullptr, "software", 160, 120);
        frame(17);
        state = PxG::get_state();
        overlay = PxDebugger::create();
        displaykit::Lib::current->addChild(overlay);
        Tooltip::init(overlay);
        tools = rt::make<Interaction>(overlay);
        overlay->addChild(tools);
        frame(17);
        PxG::debugger->set_visible(true);
    }

    std::shared_ptr<PxSprite> sprite(double x, double y, int32_t w = 16, int32_t h = 8)
    {
        auto s = rt::make<PxSprite>(x, y);
        s->makeGraphic(w, h, 0xFF0000FF);
        return s;
    }
    // Adds a new sprite to the group and hands the sprite back.
    template <typename G> std::shared_ptr<PxSprite> put(G& group, double x, double y)
    {
        auto s = sprite(x, y);
        group.add(s);
        return s;
    }
    template <typename G> std::shared_ptr<G> putGroup()
    {
        auto g = rt::make<G>();
        state->add(g);
        return g;
    }
    template <typename T> std::shared_ptr<T> tool() const
    {
        return std::dynamic_pointer_cast<T>(tools->getTool(rt::classOf<T>()));
    }

    void mouse(hostkit::EventType type, double x, double y)
    {
        stage->handleHostEvent(testsupport::hostMouseEvent(type, x, y));
    }
    void move(double x, double y) { mouse(hostkit::EventType::MouseMove, x, y); }
    void press(double x, double y)
    {
        move(x, y);
        mouse(hostkit::EventType::MouseDown, x, y);
    }
    void release(double x, double y)
    {
        move(x, y);
        mouse(hostkit::EventType::MouseUp, x, y);
    }
    void key(const char* type, int32_t code)
    {
        displaykit::KeyboardEvent event(type);
        event.keyCode = static_cast<uint32_t>(code);
        stage->dispatchEvent(event);
    }
    // A click with the Tools window updated after the press and after the release.
    void click(double x, double y)
    {
        press(x, y);
        tools->update();
        release(x, y);
        tools->update();
    }
    std::vector<std::shared_ptr<PxObject>> selection() const { return *tools->selectedItems->members; }
    int redPixels() const
    {
        const auto& buffer = *PxG::camera->buffer;
        int count = 0;
        for (int32_t y = 0; y < buffer.height(); ++y)
            for (int32_t x = 0; x < buffer.width(); ++x)
                count += (buffer.getPixel32(x, y) & 0xFFFFFF) == 0xFF0000;
        return count;
    }

    testsupport::TempStorage storage;
    std::shared_ptr<PxState> state;
    std::shared_ptr<PxDebugger> overlay;
    std::shared_ptr<Interaction> tools;
};

TEST_F(InteractionTest, TheToolsWindowLaysOutItsButtons)
{
    const auto& list = tools->get_tools();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], tool<Pointer>());
    EXPECT_EQ(list[3], tool<Transform>());
    EXPECT_EQ(tools->countToolsWithUIButton(), 3);
    EXPECT_EQ(tool<Pointer>()->button->x, 10);
    EXPECT_EQ(tool<Pointer>()->button->y, 20);
    EXPECT_EQ(tool<Mover>()->button->x, 35);
    EXPECT_EQ(tool<Eraser>()->button, nullptr);
    EXPECT_EQ(tool<Transform>()->button->x, 10);
    EXPECT_EQ(tool<Transform>()->button->y, 40);
    EXPECT_EQ(tools->get_windowWidth(), 60);
    EXPECT_EQ(tools->get_windowHeight(), 60);
    EXPECT_EQ(tools->x, 2);
    EXPECT_EQ(tools->y, 100);
    EXPECT_EQ(tool<Pointer>()->button->alpha, 0.3); // every button starts toggled
    EXPECT_EQ(Tooltip::_tooltips[1]->textField->get_text(), "Mover (Shift)");
    EXPECT_EQ(Tooltip::_tooltips[0]->textField->get_text(), "Pointer");
}

TEST_F(InteractionTest, AClickSelectsEverySpriteUnderThePointerTopMostFirst)
{
    auto below = put(*state, 10, 10);
    auto above = put(*state, 20, 12);
    auto hiddenGroup = putGroup<PxGroup>();
    put(*hiddenGroup, 20, 10);
    hiddenGroup->visible = false;
    auto spriteGroup = putGroup<PxSpriteGroup>();
    auto inGroup = put(*spriteGroup, 22, 14);
    auto sub = rt::make<PxSubState>();
    auto inSub = put(*sub, 24, 10);
    state->subState = sub;

    tools->setActiveTool(tool<Pointer>());
    click(25 - kCursor, 15 - kCursor);
    EXPECT_EQ(selection(), (Objects{inGroup, above, below, inSub}));

    click(10 - kCursor, 10 - kCursor); // on the top-left edge of the lower sprite: strictly outside
    EXPECT_TRUE(selection().empty());
    state->subState = nullptr;
}

TEST_F(InteractionTest, DraggingEitherWaySelectsTheSameAreaAndControlFlipsObjects)
{
    auto a = put(*state, 10, 10);
    auto b = put(*state, 40, 10);
    auto c = put(*state, 70, 10);
    tools->setActiveTool(tool<Pointer>());

    press(80, 30); // bottom right to top left
    tools->update();
    move(45, 5);
    tools->update();
    release(45, 5);
    tools->update();
    EXPECT_EQ(selection(), (Objects{c, b}));

    key("keyDown", kControl);
    click(15, 12); // adds a
    click(45, 12); // b leaves an empty slot
    EXPECT_EQ(selection(), (Objects{c, nullptr, a}));
    click(100, 100); // nothing found: with Control the selection stays
    EXPECT_EQ(tools->selectedItems->get_length(), 3);
    key("keyUp", kControl);
    click(100, 60);
    EXPECT_TRUE(selection().empty());
}

TEST_F(InteractionTest, PressesOverTheOverlayAreIgnoredButReleasesNever)
{
    press(20, 120 - 5); // on the Tools window
    EXPECT_FALSE(tools->pointerJustPressed);
    EXPECT_FALSE(tools->pointerPressed);
    release(20, 115);
    EXPECT_TRUE(tools->pointerJustReleased);

    tools->update();
    press(100, 20);
    release(100, 20); // both before the next update: only the release is seen
    EXPECT_FALSE(tools->pointerJustPressed);
    EXPECT_TRUE(tools->pointerJustReleased);
    EXPECT_FALSE(tools->pointerPressed);
}

TEST_F(InteractionTest, AKeyReadsAsJustPressedInTheSecondUpdateAfterItsRelease)
{
    EXPECT_FALSE(tools->keyJustPressed(kDelete));
    key("keyDown", kDelete);
    EXPECT_TRUE(tools->keyPressed(kDelete));
    key("keyUp", kDelete);
    EXPECT_FALSE(tools->keyJustPressed(kDelete)); // first update still ahead
    PxG::debugger->set_visible(false);
    tools->update(); // inactive: the turn stands still
    EXPECT_FALSE(tools->keyJustPressed(kDelete));
    PxG::debugger->set_visible(true);
    tools->update();
    EXPECT_TRUE(tools->keyJustPressed(kDelete));
    tools->update();
    EXPECT_FALSE(tools->keyJustPressed(kDelete));
}

TEST_F(InteractionTest, ActivatingTheActiveToolAgainLeavesNoToolAndGivesTheMouseBack)
{
    tools->setActiveTool(tool<Mover>());
    EXPECT_TRUE(tools->isInUse());
    EXPECT_FALSE(PxG::mouse->enabled);
    EXPECT_EQ(tool<Mover>()->button->alpha, 1);
    tools->setActiveTool(tool<Mover>());
    EXPECT_EQ(tools->activeTool, nullptr);
    EXPECT_TRUE(PxG::mouse->enabled);
    EXPECT_TRUE(PxG::mouse->get_useSystemCursor());
    EXPECT_EQ(tool<Mover>()->button->alpha, 0.3);
}

TEST_F(InteractionTest, TheCursorLayerFollowsThePointerWithTheToolsOffset)
{
    tools->setActiveTool(tool<Pointer>());
    move(50, 40);
    const auto& layer = tools->get_customCursor();
    EXPECT_EQ(layer->x, 50 + 5.5);
    EXPECT_EQ(tools->pxlPointer->get_x(), 50 + 5.5);
    bool shown = false;
    for (const auto& child : layer->children())
        shown = shown || (child->visible && child->name == "Pointer");
    EXPECT_TRUE(shown);
    tools->setActiveTool(nullptr);
    move(50, 40);
    EXPECT_EQ(tools->pxlPointer->get_x(), 50);
}

TEST_F(InteractionTest, DeleteKillsTheSelectionAndShiftTakesItOutOfTheState)
{
    auto loose = put(*state, 10, 10);
    auto nestedGroup = putGroup<PxGroup>();
    auto nested = put(*nestedGroup, 40, 10);
    auto kept = put(*state, 70, 10);
    tools->selectedItems->add(loose);
    key("keyDown", kDelete);
    key("keyUp", kDelete);
    tools->update();
    EXPECT_TRUE(loose->exists); // deleted in the second update after the release
    tools->update();
    EXPECT_FALSE(loose->exists);
    EXPECT_EQ(state->members->at(0), std::static_pointer_cast<PxBasic>(loose)); // still in its group
    EXPECT_EQ(tools->selectedItems->get_length(), 0);

    tools->selectedItems->add(nested);
    tools->selectedItems->add(loose);
    key("keyDown", kShift);
    key("keyDown", kDelete);
    key("keyUp", kDelete);
    tools->update();
    tools->update();
    EXPECT_FALSE(nested->alive);
    EXPECT_EQ(state->members->at(0), nullptr);
    EXPECT_TRUE(kept->exists);
    EXPECT_EQ(nestedGroup->members->at(0), nullptr);
}

// Shift with Delete empties the object's slot whatever the member type of the group holding it.
TEST_F(InteractionTest, ShiftDeleteTakesObjectsOutOfGroupsOfAnyType)
{
    auto pieces = putGroup<PxTypedGroup<Piece>>();
    auto piece = rt::make<Piece>(10, 10);
    pieces->add(piece);
    auto sprites = putGroup<PxTypedGroup<PxSprite>>();
    auto inner = rt::make<PxTypedGroup<Piece>>();
    sprites->add(sprite(0, 0));
    state->add(inner);
    auto deep = rt::make<Piece>(20, 10);
    inner->add(deep);
    tools->selectedItems->add(piece);
    tools->selectedItems->add(deep);
    key("keyDown", kShift);
    key("keyDown", kDelete);
    key("keyUp", kDelete);
    tools->update();
    tools->update();
    EXPECT_FALSE(piece->exists);
    EXPECT_EQ(pieces->members->at(0), nullptr);
    EXPECT_EQ(inner->members->at(0), nullptr);
    EXPECT_NE(sprites->members->at(0), nullptr); // others keep their slots
}

TEST_F(InteractionTest, ShiftDragsTheSelectionWithoutTouchingIt)
{
    auto a = put(*state, 10, 10);
    tools->setActiveTool(tool<Pointer>());
    tools->selectedItems->add(a);
    key("keyDown", kShift);
    press(80, 60);
    tools->update(); // the drag starts: nothing moves yet
    EXPECT_EQ(a->get_x(), 10);
    move(90, 65);
    tools->update();
    EXPECT_EQ(a->get_x(), 20);
    EXPECT_EQ(a->get_y(), 15);
    release(90, 65);
    tools->update();
    EXPECT_EQ(selection(), (Objects{a})); // kept, not replaced
}

TEST_F(InteractionTest, SelectionOutlinesAreDrawnIntoTheCameraOnlyWhenBlitting)
{
    // On whole pixels and half a pixel in: the 0.9-wide lines show one pixel wide either way.
    for (const double at : {30.0, 30.5})
    {
        SCOPED_TRACE(at);
        auto a = put(*state, at, at);
        frame(17);
        tools->postDraw();
        EXPECT_EQ(redPixels(), 0);
        tools->selectedItems->add(a);
        tools->postDraw();
        const auto& buffer = *PxG::camera->buffer;
        auto red = [&](int32_t x, int32_t y) { return (buffer.getPixel32(x, y) & 0xFFFFFF) == 0xFF0000; };
        // The 16 by 8 outline: each side in the pixel its line lies in or on the edge of.
        const int32_t near = int32_t(std::floor(at - 0.5)), far = int32_t(std::floor(at + 0.5));
        for (int32_t y = 32; y <= 36; ++y)
        {
            EXPECT_NE(red(near, y), red(far, y)) << "left, row " << y;
            EXPECT_NE(red(near + 16, y), red(far + 16, y)) << "right, row " << y;
        }
        for (int32_t x = 33; x <= 43; ++x)
        {
            EXPECT_NE(red(x, near), red(x, far)) << "top, column " << x;
            EXPECT_NE(red(x, near + 8), red(x, far + 8)) << "bottom, column " << x;
        }
        EXPECT_EQ(buffer.getPixel32(38, 34) & 0xFFFFFF, 0x0000FFu); // the inside stays
        tools->selectedItems->clear();
        state->remove(a);
    }

    PxG::renderBlit = false;
    EXPECT_EQ(tools->getDebugGraphics(), nullptr);
    PxG::renderBlit = true;
}

TEST_F(InteractionTest, ADestroyedSelectedObjectIsLetGoBeforeItIsRead)
{
    auto a = put(*state, 30, 30);
    tools->selectedItems->add(a);
    state->remove(a); // destroyed with a state left earlier
    a->destroy();
    frame(17);
    tools->postDraw();
    tools->update();
    EXPECT_EQ(redPixels(), 0);
    EXPECT_EQ(selection(), (Objects{nullptr}));
}

// The last search's list is held weakly, and what was destroyed since is passed over: a release
// that ends no selection applies it again without bringing a destroyed object back.
TEST_F(InteractionTest, TheLastFoundListLetsDestroyedObjectsGo)
{
    auto a = put(*state, 30, 30);
    auto b = put(*state, 60, 30);
    tools->setActiveTool(tool<Pointer>());
    click(35 - kCursor, 35 - kCursor);
    ASSERT_EQ(selection(), (Objects{a}));
    tools->clearSelection();
    state->remove(a); // destroyed with a state left earlier
    a->destroy();
    press(20, 120 - 5); // over the Tools window: no selection starts
    tools->update();
    release(20, 120 - 5);
    tools->update();
    EXPECT_EQ(tools->selectedItems->get_length(), 0);

    click(65 - kCursor, 35 - kCursor);
    ASSERT_EQ(selection(), (Objects{b}));
    std::weak_ptr<PxSprite> gone = b;
    tools->clearSelection();
    state->remove(b, true);
    b.reset();
    EXPECT_TRUE(gone.expired()); // the found list does not keep it
}

// Each tool's button tooltip goes with the tool: windows made and destroyed again and again leave
// no boxes behind.
TEST_F(InteractionTest, DestroyedToolsTakeTheirTooltipsAway)
{
    auto boxesInOverlay = [this]
    {
        int count = 0;
        for (const auto& child : overlay->children())
            count += std::dynamic_pointer_cast<TooltipOverlay>(child) != nullptr;
        return count;
    };
    tools->destroy();
    EXPECT_TRUE(Tooltip::_tooltips.empty());
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        auto window = rt::make<Interaction>(overlay);
        EXPECT_EQ(Tooltip::_tooltips.size(), 4u); // three buttons and the transform's readout
        window->destroy();
        EXPECT_TRUE(Tooltip::_tooltips.empty());
        EXPECT_EQ(boxesInOverlay(), 0);
    }
}

TEST_F(InteractionTest, DestroyLeavesTheSelectedObjectsAndTheStageAlone)
{
    auto a = put(*state, 30, 30);
    tools->selectedItems->add(a);
    auto transform = tool<Transform>();
    auto box = transform->get_tooltip();
    tools->destroy();
    EXPECT_TRUE(a->exists);
    EXPECT_NE(a->scrollFactor, nullptr); // not destroyed
    EXPECT_EQ(std::find(Tooltip::_tooltips.begin(), Tooltip::_tooltips.end(), box), Tooltip::_tooltips.end());
    EXPECT_EQ(box->get_parent(), nullptr);

    press(100, 20); // nothing listens any more
    EXPECT_FALSE(tools->pointerPressed);
    key("keyDown", kDelete);
    EXPECT_FALSE(tools->keyPressed(kDelete));
    tools->postDraw();
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(InteractionTest, TheTransformToolPlacesItsMarkersAroundTheTarget)
{
    auto a = put(*state, 10, 20);
    tools->selectedItems->add(a);
    auto transform = tool<Transform>();
    tools->setActiveTool(transform);
    EXPECT_EQ(transform->get_target(), a);
    EXPECT_FALSE(tools->shouldDrawItemsSelection);
    tools->update();
    const auto& m = transform->get_markers();
    EXPECT_EQ(m[0]->get_x(), 5);
    EXPECT_EQ(m[0]->get_y(), 15);
    EXPECT_EQ(m[2]->get_x(), 31);
    EXPECT_EQ(m[2]->get_y(), 33);

    a->set_angle(90);
    tools->update();
    EXPECT_NEAR(m[0]->get_x(), 27, 1e-6);
    EXPECT_NEAR(m[0]->get_y(), 11, 1e-6);
    EXPECT_NEAR(m[3]->get_x(), 9, 1e-6);
    EXPECT_NEAR(m[3]->get_y(), 11, 1e-6);
    a->set_angle(0);

    // Drag the scale-x marker 25 pixels to the right.
    press(31 - kCursor, 15 - kCursor);
    tools->update();
    EXPECT_TRUE(transform->get_actionHappening());
    move(56 - kCursor, 15 - kCursor);
    tools->update();
    EXPECT_DOUBLE_EQ(a->scale->get_x(), 3.5);
    EXPECT_DOUBLE_EQ(a->get_width(), 56);
    EXPECT_TRUE(transform->get_tooltip()->visible);
    EXPECT_EQ(transform->get_tooltip()->textField->get_text(), "w: 56\nh: 8");
    release(56 - kCursor, 15 - kCursor);
    tools->update();
    EXPECT_FALSE(transform->get_actionHappening());
    EXPECT_FALSE(transform->get_tooltip()->visible);

    frame(17);
    tools->postDraw();
    int magenta = 0;
    const auto& buffer = *PxG::camera->buffer;
    for (int32_t y = 0; y < buffer.height(); ++y)
        for (int32_t x = 0; x < buffer.width(); ++x)
            magenta += (buffer.getPixel32(x, y) & 0xFFFFFF) == 0xFF00FF;
    EXPECT_GT(magenta, 20);

    PxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(transform->get_target(), nullptr);
}

TEST_F(InteractionTest, TransformReadoutsRoundToTheDebuggersPrecision)
{
    EXPECT_EQ(Transform::formatFloat(45), "45");
    EXPECT_EQ(Transform::formatFloat(std::numbers::pi / 4), "0.785");
    EXPECT_EQ(Transform::formatFloat(-30.12345), "-30.123");
    EXPECT_EQ(Transform::formatFloat(37.5), "37.5");
}

TEST_F(InteractionTest, ADestroyedTransformToolStopsHearingStateSwitches)
{
    auto transform = tool<Transform>();
    auto a = put(*state, 10, 20);
    tools->selectedItems->add(a);
    transform->destroy();
    EXPECT_EQ(transform->get_tooltip(), nullptr);
    transform->activate(); // picks a target again, as a tool still in use would
    ASSERT_EQ(transform->get_target(), a);
    PxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(transform->get_target(), a); // no longer listening
}

} // namespace
