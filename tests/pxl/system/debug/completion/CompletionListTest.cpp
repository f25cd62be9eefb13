/*
 * Checks the console's completion list: filtering and ranking, keyboard selection, scrolling and
 * closing. show stores the candidates, set_filter derives the visible items from them, and a fixed
 * set of row entries displays a window onto those items. Key events arrive through the stage and
 * have an effect while the list is visible. The fixture records the three callbacks in one log, so
 * tests can check their order as well as their number.
 */
#include "support/OverlayStage.h"

#include "pxl/system/debug/completion/CompletionList.h"
#include "pxl/system/debug/completion/CompletionListEntry.h"
#include "pxl/system/debug/completion/CompletionListScrollBar.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/text/TextField.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace pxl;
using Items = std::vector<std::string>;

namespace
{

class CompletionListTest : public testsupport::OverlayStage
{
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        // Three rows, fewer than the items in the scrolling test, so that moving down has to
        // scroll.
        list = rt::make<CompletionList>(3);
        top->addChild(list);
        // The item may be absent, as when nothing is selected, and is then logged as "null".
        list->selectionChanged = [this](const CompletionList::Item& item)
        { log.push_back("sel " + item.value_or("null")); };
        list->completed = [this](const CompletionList::Item& item)
        { log.push_back("done " + item.value_or("null")); };
        list->closed = [this] { log.push_back("closed"); };
    }

    Items labels() const
    {
        Items texts;
        for (const auto& entry : list->entries)
            texts.push_back(entry->label->get_text());
        return texts;
    }
    // Gives the row on screen, not the index of the item; the two differ as soon as the list has
    // scrolled. The result is -1 if no row is selected.
    int selectedRow() const
    {
        for (size_t i = 0; i < list->entries.size(); ++i)
            if (list->entries[i]->get_selected())
                return int(i);
        return -1;
    }

    std::shared_ptr<CompletionList> list;
    Items log;
};

TEST_F(CompletionListTest, FiltersIgnoreCaseAndRankNamesThatStartWithTheFilter)
{
    struct Case
    {
        // The rows show the order of the rules: a start in the same case comes before one in
        // another case, a direct start before one behind underscores, and any start before a match
        // further in. Among equals the shorter name wins, so "b" precedes "bab".
        Items candidates;
        std::string filter;
        Items ranked;
    } cases[] = {
        {{"afoo", "Foo", "foo"}, "fo", {"foo", "Foo", "afoo"}},
        {{"ax", "_x", "x1"}, "x", {"x1", "_x", "ax"}},
        {{"bab", "aba", "b"}, "b", {"b", "bab", "aba"}},
        {{"zb", "ya", "xc"}, "", {"zb", "ya", "xc"}},  // no ranking without a filter
        {{"ab", "cb", "bd"}, "b", {"bd", "ab", "cb"}}, // equal rank and length keep their order
    };
    for (const Case& c : cases)
    {
        list->show(0, c.candidates);
        list->set_filter(c.filter);
        EXPECT_EQ(list->items, c.ranked) << c.filter;
        EXPECT_EQ(list->originalItems, c.candidates);
        // Needed between cases, because showing a list that is still open would keep the items of
        // the case before.
        list->close();
    }
    EXPECT_EQ(CompletionList::startsWithExt("__init", "init"), 1);
    // Once the underscores are skipped nothing is left to compare, so the result is 0.
    EXPECT_EQ(CompletionList::startsWithExt("___", "x"), 0);
}

TEST_F(CompletionListTest, KeysMoveTheSelectionAndScrollTheRows)
{
    list->show(10, {"a0", "a1", "a2", "a3", "a4"});
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(list->x, 10);
    EXPECT_EQ(labels(), (Items{"a0", "a1", "a2"}));
    key("keyDown", 38); // Up on the first item stays
    EXPECT_EQ(list->selectedIndex, 0);
    for (int i = 0; i < 3; ++i)
        key("keyDown", 40);
    // Item 3 does not fit in rows 0 to 2, so the rows scroll by just one and the selection sits in
    // the last of them.
    EXPECT_EQ(list->selectedIndex, 3);
    EXPECT_EQ(labels(), (Items{"a1", "a2", "a3"}));
    EXPECT_EQ(selectedRow(), 2);
    // Three rows of 20 pixels make a bar of 60. With 3 of 5 items in view the handle is 36 high,
    // and with one item scrolled past it starts at 12.
    const double barHeight = 3 * 20;
    EXPECT_DOUBLE_EQ(list->scrollBar->handle->scaleY, barHeight * 3 / 5);
    EXPECT_DOUBLE_EQ(list->scrollBar->handle->y, barHeight / 5);
    for (int i = 0; i < 3; ++i)
        key("keyDown", 40); // Down on the last item stays
    EXPECT_EQ(list->selectedIndex, 4);
    EXPECT_EQ(labels(), (Items{"a2", "a3", "a4"}));

    log.clear();
    key("keyDown", 65); // any other key reports the selection again
    EXPECT_EQ(log, (Items{"sel a4"}));
    log.clear();
    key("keyDown", 13);
    EXPECT_FALSE(list->visible);
    // Closing may report selection changes in between, so only the first and last entries are
    // fixed: completion comes before the close.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "done a4");
    EXPECT_EQ(log.back(), "closed");

    log.clear();
    key("keyDown", 40); // hidden: no key does anything
    key("keyDown", 13);
    EXPECT_TRUE(log.empty());
}

TEST_F(CompletionListTest, NothingToShowClosesTheList)
{
    list->show(0, {});
    EXPECT_FALSE(list->visible);
    EXPECT_EQ(std::count(log.begin(), log.end(), "closed"), 1);

    log.clear();
    list->show(0, {"alpha", "beta"});
    list->set_filter("zzz");
    EXPECT_FALSE(list->visible);
    EXPECT_EQ(list->get_filter(), "zzz");
    EXPECT_TRUE(list->items->empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "closed"), 1);
    // The row entries remain in place when nothing matches, and their old labels must be cleared.
    EXPECT_EQ(labels(), (Items{"", "", ""}));
}

TEST_F(CompletionListTest, ClosingWithoutCandidatesClosesOnce)
{
    list->show(0, {"x"});
    list->set_filter("x");
    // Empties the candidates behind the open list, so that the filtering done by close ends
    // without a match.
    list->originalItems = Items{};
    log.clear();
    list->close(); // re-filtering finds nothing, which asks to close again
    EXPECT_FALSE(list->visible);
    EXPECT_FALSE(list->get_filter().has_value());
    EXPECT_TRUE(list->items->empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "closed"), 1);
    EXPECT_EQ(list->scrollBar->handle->y, 0); // an empty list gives a whole, placed handle
    EXPECT_EQ(list->scrollBar->handle->scaleY, 60);
}

TEST_F(CompletionListTest, ShowingAgainWithoutACloseKeepsTheShownItems)
{
    list->show(0, {"one"});
    list->show(0, {"two", "three"});
    EXPECT_EQ(list->originalItems, (Items{"two", "three"}));
    // The second show replaces the candidates but not the items on display; those are derived
    // again when a filter is set.
    EXPECT_EQ(list->items, (Items{"one"}));
    list->set_filter("t");
    EXPECT_EQ(list->items, (Items{"two", "three"}));
}

TEST_F(CompletionListTest, RowsShareTheirPicturesAndCutLongLabels)
{
    auto other = rt::make<CompletionList>(1);
    // Compares pointers: rows share one normal and one highlighted picture, even between lists.
    // The first row of both lists is selected, so both use the highlighted one.
    EXPECT_EQ(other->entries[0]->background->bitmapData, list->entries[0]->background->bitmapData);
    EXPECT_EQ(list->entries[1]->background->bitmapData, CompletionListEntry::normalBitmapData);
    EXPECT_EQ(list->entries[0]->background->bitmapData, CompletionListEntry::highlightBitmapData);
    // The given y is the bottom edge, so the top is 200 - 3 * 20 = 140.
    list->setY(200);
    EXPECT_EQ(list->y, 140);

    CompletionListEntry& entry = *list->entries[0];
    entry.setItem(std::string(200, 'W'));
    // The measured width depends on the font in use, so the limit is checked only if the text
    // really is wider than 150.
    if (entry.label->get_textWidth() > 150)
    {
        EXPECT_EQ(entry.label->get_width(), 150);
        entry.setItem("W");
        // A label that has been cut keeps its width of 150 when a short text follows.
        EXPECT_EQ(entry.label->get_width(), 150);
    }
}

} // namespace
