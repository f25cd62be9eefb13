/*
 * Checks debugger windows from construction to destruction: layout, size limits, dragging,
 * resizing, stacking, saved visibility and clean-up. A window subscribes to the stage's mouse
 * events in a frame after it has been added, so tests with pointer input add it and run a frame
 * first. Windows that cannot be closed take an id from the static WINDOW_AMOUNT, which is their
 * index in the saved list of visibility flags. That counter and the saved data are shared by the
 * windows of a test, so creation order decides which flag a window uses.
 */
#include "support/OverlayStage.h"

#include "pxl/system/debug/GraphicInteractive.h"
#include "pxl/system/debug/Window.h"
#include "pxl/system/ui/PxSystemButton.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/net/SlotCodec.h"
#include "displaykit/text/TextField.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::Rectangle;

namespace
{

// Opens the window's parts to the test, and counts destroy calls through the virtual slot.
class ProbeWindow : public Window
{
public:
    using Window::_background;
    using Window::_closeButton;
    using Window::_handle;
    using Window::_header;
    using Window::_icon;
    using Window::_overHandle;
    using Window::_overHeader;
    using Window::_shadow;
    using Window::_title;
    using Window::Window;
    int destroyed = 0;
    void destroy() override
    {
        // Counts first and then forwards to the base, which does the real release of parts and
        // listeners.
        ++destroyed;
        Window::destroy();
    }
};

class WindowTest : public testsupport::OverlayStage
{
protected:
    // Builds a window that is ready for input. The defaults give a closable one, which takes no id
    // and so leaves the saved flags alone.
    std::shared_ptr<ProbeWindow> make(double w, double h, bool resizable = true,
                                      std::optional<Rectangle> bounds = std::nullopt, bool closable = true,
                                      bool onTop = true)
    {
        auto window = rt::make<ProbeWindow>("Probe", nullptr, w, h, resizable, bounds, closable, onTop);
        top->addChild(window);
        frame(); // starts listening to the stage
        return window;
    }
    rt::Dynamic& saved() { return *PxG::save->data; }
    // Decodes the file again at each call, so a check through it proves that the change was
    // written out and not just made in memory.
    rt::Dynamic savedOnDisk() const
    {
        return displaykit::SlotCodec::decode(testsupport::TempStorage::readFile(slotFile()));
    }
};

TEST_F(WindowTest, PartsAreLaidOutByUpdateSize)
{
    auto window = rt::make<ProbeWindow>("Tools", std::make_shared<GraphicInteractive>(0, 0), 100, 60);
    ASSERT_EQ(window->numChildren(), 6); // shadow, body, header, title, icon, handle
    EXPECT_EQ(window->getChildAt(0), window->_shadow);
    EXPECT_EQ(window->getChildAt(3), window->_title);
    EXPECT_EQ(window->_header->get_width(), 100);
    EXPECT_EQ(window->_header->get_height(), 15);
    EXPECT_EQ(window->_background->y, 15);
    // The body fills what the 15-pixel header leaves of the height: 60 - 15 = 45. The shadow then
    // starts at 60, just below the window.
    EXPECT_EQ(window->_background->get_height(), 45);
    EXPECT_EQ(window->_shadow->y, 60);
    EXPECT_EQ(window->_shadow->get_height(), 2);
    EXPECT_EQ(window->_icon->x, 5);
    EXPECT_EQ(window->_title->x, 5 + 11 + 2);
    EXPECT_EQ(window->_title->get_text(), "Tools");
    // The handle is 10 pixels square and sits in the bottom right corner: 100 - 10 and 60 - 10.
    EXPECT_EQ(window->_handle->x, 90);
    EXPECT_EQ(window->_handle->y, 50);
    EXPECT_EQ(window->_header->bitmapData->getPixel32(0, 0), Window::HEADER_COLOR);
    EXPECT_EQ(window->_background->bitmapData->getPixel32(0, 0), Window::BG_COLOR);

    auto closable = make(100, 60, false);
    ASSERT_NE(closable->_closeButton, nullptr);
    EXPECT_EQ(closable->_handle, nullptr);
    EXPECT_EQ(closable->_closeButton->x, 100 - 8 - 3);
    EXPECT_EQ(closable->_closeButton->y, 3);
}

TEST_F(WindowTest, SizesAreWholeAbsoluteAndKeptWithinLimits)
{
    auto bare = rt::make<ProbeWindow>("Bare");
    EXPECT_EQ(bare->get_windowWidth(), 0);
    // Without a size the parts keep their 1-pixel pictures until the first resize, which also
    // applies the minimum of 50 by 30.
    EXPECT_EQ(bare->_header->get_width(), 1); // updateSize has not run
    bare->resize(0, 0);
    EXPECT_EQ(bare->get_windowWidth(), 50);
    EXPECT_EQ(bare->get_windowHeight(), 30);

    struct Case
    {
        // Where present, this limits the size as well as the position.
        std::optional<Rectangle> bounds;
        // Negative sizes lose their sign and fractions are cut, so -120 by 80.9 becomes 120 by 80.
        // The limits are applied to the result.
        double w, h;
        int32_t width, height;
    } cases[] = {
        {std::nullopt, 10, 10, 50, 30},
        {std::nullopt, -120, 80.9, 120, 80},
        {Rectangle(0, 0, 100, 100), 200, 200, 100, 100},
        {Rectangle(0, 0, 40, 20), 200, 200, 40, 20}, // the bounds win over the minimum
    };
    for (const Case& c : cases)
    {
        auto window = rt::make<ProbeWindow>("W", nullptr, 0, 0, true, c.bounds, true);
        window->resize(c.w, c.h);
        EXPECT_EQ(window->get_windowWidth(), c.width) << c.w;
        EXPECT_EQ(window->get_windowHeight(), c.height) << c.h;
    }

    auto bounded = rt::make<ProbeWindow>("W", nullptr, 100, 60, true, Rectangle(0, 0, 300, 200), true);
    // The window is 100 wide inside bounds of 300, so x can reach 200 at most; the negative y is
    // raised to 0.
    bounded->reposition(250, -5);
    EXPECT_EQ(bounded->x, 200);
    EXPECT_EQ(bounded->y, 0);
}

TEST_F(WindowTest, TheHeaderDragsAndTheHandleResizes)
{
    auto window = make(100, 60);
    move(7, 15); // the header's bottom edge still counts
    EXPECT_TRUE(window->_overHeader);
    press(7, 5);
    // The window keeps its distance to the pointer, so a move of 100 by 50 from the press moves it
    // by the same amount.
    move(107, 55);
    EXPECT_EQ(window->x, 100);
    EXPECT_EQ(window->y, 50);
    release(107, 55); // the stage's release ends the drag
    move(150, 150);
    EXPECT_EQ(window->x, 100);

    window->reposition(0, 0);
    // The grip is 3 pixels inside the right and bottom edges, and that gap is kept: 150 + 3 = 153
    // and 90 + 3 = 93.
    press(97, 57);
    EXPECT_TRUE(window->_overHandle);
    move(150, 90);
    EXPECT_EQ(window->get_windowWidth(), 153);
    EXPECT_EQ(window->get_windowHeight(), 93);
    release(150, 90);

    auto fixed = make(100, 60, false);
    move(99, 59);
    press(99, 59);
    move(200, 200);
    EXPECT_FALSE(fixed->_overHandle);
    EXPECT_EQ(fixed->get_windowWidth(), 100);
}

TEST_F(WindowTest, AClickBringsTheWindowToTheFrontUnlessToldNot)
{
    for (bool onTop : {true, false})
    {
        // Empties the container so that the two windows of this round have the indexes 0 and 1.
        top->removeChildren();
        auto below = make(100, 60, true, std::nullopt, true, onTop);
        auto above = make(100, 60, true, std::nullopt, true, onTop);
        // Moves the upper window aside; otherwise it would cover the header that is pressed next.
        above->x = 300;
        press(5, 5); // the header of the window below
        move(15, 15);
        // Coming to the front means becoming the last child, so the index changes from 0 to 1.
        EXPECT_EQ(top->getChildIndex(below), onTop ? 1 : 0);
        EXPECT_EQ(below->x, 10); // the drag starts either way
        release(15, 15);
    }
}

TEST_F(WindowTest, WindowsThatCannotCloseRememberTheirVisibility)
{
    auto first = make(100, 60, true, std::nullopt, false);
    // Created between the other two to show that a closable window does not use up an id.
    auto closable = make(100, 60, true, std::nullopt, true);
    auto second = make(100, 60, true, std::nullopt, false);
    EXPECT_EQ(first->get_id(), 0);
    EXPECT_EQ(second->get_id(), 1);
    EXPECT_EQ(Window::WINDOW_AMOUNT, 2);
    // The first window without a saved list creates one of ten true flags and writes it to disk at
    // once.
    EXPECT_EQ(saved()["windowSettings"], rt::Dynamic(std::vector<bool>(10, true)));
    EXPECT_EQ(savedOnDisk()["windowSettings"], rt::Dynamic(std::vector<bool>(10, true)));
    EXPECT_TRUE(first->visible);

    second->toggleVisible();
    EXPECT_FALSE(second->visible);
    EXPECT_EQ(savedOnDisk()["windowSettings"][1], false);
    closable->toggleVisible();
    EXPECT_EQ(savedOnDisk()["windowSettings"], saved()["windowSettings"]); // nothing more written

    // Eight more windows take the ids 2 to 9 and use up the default list.
    for (int i = 2; i < 10; ++i)
        make(100, 60, true, std::nullopt, false);
    auto eleventh = make(100, 60, true, std::nullopt, false);
    // Id 10 has no flag in the list, and a missing flag counts as hidden. Showing the window
    // extends the list to 11 entries.
    EXPECT_FALSE(eleventh->visible);
    eleventh->setVisible(true);
    EXPECT_EQ(savedOnDisk()["windowSettings"].size(), 11u);

    // Turning the counter back makes the next window take id 1, whose flag was saved as false when
    // the second window was hidden.
    Window::WINDOW_AMOUNT = 1;
    EXPECT_FALSE(make(100, 60, true, std::nullopt, false)->visible); // the saved flag of id 1
}

TEST_F(WindowTest, SettingsThatAreNoListOfBooleansCountAsMissing)
{
    // A string, an array with one number among its booleans, and null: one wrong element is enough
    // to reject the whole list.
    for (const rt::Dynamic& bad : {rt::Dynamic("shown"), rt::Dynamic::array({true, 1}), rt::Dynamic(nullptr)})
    {
        // Each round needs id 0 again, so that the window reads the first flag of the replaced
        // list.
        Window::WINDOW_AMOUNT = 0;
        saved()["windowSettings"] = bad;
        auto window = make(100, 60, true, std::nullopt, false);
        EXPECT_TRUE(window->visible) << bad;
        EXPECT_EQ(savedOnDisk()["windowSettings"], rt::Dynamic(std::vector<bool>(10, true))) << bad;
    }
}

TEST_F(WindowTest, TheToggleButtonShowsWhetherTheWindowIsHidden)
{
    auto window = make(100, 60);
    window->toggleButton = rt::make<PxSystemButton>(nullptr, nullptr, true);
    window->setVisible(false);
    EXPECT_TRUE(window->toggleButton->get_toggled());
    window->setVisible(true);
    EXPECT_FALSE(window->toggleButton->get_toggled());
}

TEST_F(WindowTest, DestroyReleasesThePartsAndLeavesTheStage)
{
    auto window = make(100, 60);
    // Confirms the subscription first; without it the checks after destroy could pass on a window
    // that never listened.
    ASSERT_TRUE(stage->hasEventListener("mouseMove"));
    window->destroy();
    EXPECT_FALSE(stage->hasEventListener("mouseMove"));
    EXPECT_FALSE(stage->hasEventListener("mouseUp"));
    EXPECT_FALSE(window->hasEventListener("mouseDown"));
    EXPECT_EQ(window->_header, nullptr);
    EXPECT_EQ(window->numChildren(), 1); // the destroyed close button stays
    EXPECT_EQ(window->get_parent(), top.get());
    // The parts are null by now, so a handler left on the stage would run on a window without a
    // header.
    move(5, 5); // nothing listens any more
}

TEST_F(WindowTest, AWindowDestroyedBeforeReachingAStageNeverSubscribes)
{
    auto window = rt::make<ProbeWindow>("Early", nullptr, 100, 60);
    window->destroy();
    top->addChild(window);
    // Reaching the stage is what normally leads to the subscription, so frames are run here to
    // give a leftover enterFrame listener its chance.
    frame();
    frame();
    EXPECT_FALSE(stage->hasEventListener("mouseMove"));
    EXPECT_FALSE(window->hasEventListener("enterFrame"));
}

TEST_F(WindowTest, TheCloseButtonRunsTheSubclasssDestroy)
{
    auto window = make(100, 60);
    // Two pixels inside the button's corner, taken from its real position so the test does not
    // depend on the layout numbers.
    const double bx = window->_closeButton->x + 2, by = window->_closeButton->y + 2;
    press(bx, by);
    release(bx, by);
    // The click reaches the override through the virtual call, and exactly once.
    EXPECT_EQ(window->destroyed, 1);
    EXPECT_FALSE(stage->hasEventListener("mouseMove"));
}

} // namespace
