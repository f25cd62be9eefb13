/*
 * Filters, ranks and shows candidate texts in a fixed number of rows. show() stores the
 * candidates, and set_filter() passes them through filterItems(), sortItems() and setItems(),
 * which resets the selection and the visible range. Key presses move selectedIndex, and the range
 * from lowerVisibleIndex to upperVisibleIndex, both included, follows it. updateEntries() then
 * copies that state to the row texts, the highlight and the scroll bar.
 */
#include "pxl/system/debug/completion/CompletionList.h"

#include "pxl/system/debug/completion/CompletionListEntry.h"
#include "pxl/system/debug/completion/CompletionListScrollBar.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/KeyboardEvent.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pxl
{

namespace
{

// Letters A to Z lowered; other bytes, UTF-8 sequences included, stay as they are.
std::string lowered(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// A capacity of 10 gives the visible range 0 to 9 and a height of 200. The rows must exist before
// updateSelectedItem(), which highlights row 0 here.
CompletionList::CompletionList(rt::MakeToken, int32_t capacity)
    : upperVisibleIndex(capacity - 1), actualHeight(capacity * CompletionListEntry::HEIGHT),
      capacity_(capacity)
{
    visible = false;
    createPopupEntries(capacity);
    createScrollBar();
    updateSelectedItem();
}

// Kept apart from the constructor because shared_from_this() needs an owning shared_ptr to exist
// already. Without a stage at this point no key listener is added.
void CompletionList::init()
{
    displaykit::Stage* stage = displaykit::Lib::current ? displaykit::Lib::current->get_stage() : nullptr;
    if (stage == nullptr)
        return;
    // Held weakly: a list that is gone is not called.
    stage->addEventListener(
        displaykit::KeyboardEvent::KEY_DOWN,
        rt::Delegate<void(displaykit::Event&)>::bind(
            std::weak_ptr<CompletionList>(std::static_pointer_cast<CompletionList>(shared_from_this())),
            &CompletionList::onKeyDown));
}

void CompletionList::createPopupEntries(int32_t amount)
{
    for (int32_t i = 0; i < amount; ++i)
    {
        auto entry = std::make_shared<CompletionListEntry>();
        entries.push_back(entry);
        addChild(entry);
        entry->y = CompletionListEntry::HEIGHT * i;
    }
}

void CompletionList::createScrollBar()
{
    scrollBar = std::make_shared<CompletionListScrollBar>(CompletionListEntry::WIDTH, 0, 5, actualHeight);
    addChild(scrollBar);
}

void CompletionList::show(double x_, const std::vector<std::string>& candidates)
{
    visible = true;
    x = x_;
    originalItems = candidates;
    set_filter("");
    updateEntries();
}

void CompletionList::setY(double y_)
{
    // With 10 rows the height is 200, so a y_ of 500 puts the top edge at 300.
    y = y_ - actualHeight;
}

void CompletionList::close()
{
    // Re-filtering with no candidates asks to close again; that request is part of this close.
    if (closing_)
        return;
    // filter_ is stored only after setItems() returns, so without this flag an empty candidate
    // list would make close() and set_filter() call each other endlessly.
    closing_ = true;
    visible = false;
    // Null differs from the empty text show() passes, so set_filter() does not take that for an
    // unchanged filter. The reset refills the rows, so selectionChanged can fire while the list is
    // already hidden.
    set_filter(std::nullopt);
    closing_ = false;
    if (closed)
        closed();
}

const std::optional<std::string>& CompletionList::set_filter(const std::optional<std::string>& filter)
{
    if (filter == filter_)
        return filter_;
    setItems(filterItems(filter));
    filter_ = filter;
    return filter_;
}

void CompletionList::onKeyDown(displaykit::Event& event)
{
    auto* key = dynamic_cast<displaykit::KeyboardEvent*>(&event);
    if (!visible || key == nullptr)
        return;
    switch (key->keyCode)
    {
    case 40:
        updateIndices(1);
        updateEntries();
        break;
    case 38:
        updateIndices(-1);
        updateEntries();
        break;
    case 13:
        // The item is read before close(), whose filter reset moves selectedIndex back to 0.
        if (completed)
            completed(itemAt(selectedIndex));
        close();
        break;
    case 27:
        close();
        break;
    default:
        updateEntries();
    }
}

int32_t CompletionList::bound(int32_t index) const
{
    const int32_t count = items ? static_cast<int32_t>(items->size()) : 0;
    // The upper limit is applied last, so an empty list gives -1, which itemAt() turns into no
    // item.
    return std::min(std::max(index, 0), count - 1);
}

void CompletionList::updateIndices(int32_t step)
{
    selectedIndex = bound(selectedIndex + step);
    if (lowerVisibleIndex <= selectedIndex && selectedIndex <= upperVisibleIndex)
        return;
    lowerVisibleIndex = bound(lowerVisibleIndex + step);
    upperVisibleIndex = bound(upperVisibleIndex + step);
    const int32_t count = items ? static_cast<int32_t>(items->size()) : 0;
    if (count != upperVisibleIndex - lowerVisibleIndex)
    {
        // Clamping one end can shrink the range, so it is widened back to capacity_ rows. With 10
        // items, 5 rows and the range 4 to 8, a step of 3 clamps to 7 to 9, and the lower end
        // becomes 10 - 5 = 5.
        if (lowerVisibleIndex == 0)
            upperVisibleIndex = capacity_ - 1;
        else if (upperVisibleIndex == count - 1)
            lowerVisibleIndex = count - capacity_;
    }
}

void CompletionList::updateEntries()
{
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, items ? static_cast<int32_t>(items->size()) : 0, capacity_);
}

void CompletionList::updateLabels()
{
    // Rows past the end of the items get an empty text, which clears what they showed before.
    for (int32_t i = 0; i < capacity_; ++i)
        entries[static_cast<size_t>(i)]->setItem(itemAt(lowerVisibleIndex + i).value_or(""));
}

void CompletionList::updateSelectedItem()
{
    for (const auto& entry : entries)
        entry->set_selected(false);
    const int32_t row = selectedIndex - lowerVisibleIndex;
    if (row >= 0 && row < capacity_)
        entries[static_cast<size_t>(row)]->set_selected(true);
    if (selectionChanged)
        selectionChanged(itemAt(selectedIndex));
}

void CompletionList::setItems(const std::optional<std::vector<std::string>>& newItems)
{
    if (!newItems)
        return;
    // Closing comes before the assignment because its filter reset loads the full candidate list
    // into items; the empty result must be stored last.
    if (newItems->empty())
        close();
    items = newItems;
    selectedIndex = 0;
    lowerVisibleIndex = 0;
    upperVisibleIndex = capacity_ - 1;
    updateEntries();
}

std::vector<std::string> CompletionList::filterItems(const std::optional<std::string>& filter) const
{
    const std::string text = filter.value_or("");
    // Matching ignores letter case, but sortItems() gets the text as typed, so the ranking
    // respects case.
    const std::string lowerFilter = lowered(text);
    std::vector<std::string> found;
    if (originalItems)
        for (const std::string& item : *originalItems)
            if (lowered(item).find(lowerFilter) != std::string::npos)
                found.push_back(item);
    return sortItems(text, found);
}

std::vector<std::string>& CompletionList::sortItems(const std::string& filter, std::vector<std::string>& list)
{
    if (filter.empty())
        return list;
    // For the filter "get" the order is "getX" (rank 2), "_getY" (rank 1), then "GetZ" and
    // "target" (both rank 0, shorter first). Equal rank and length keep the candidates' order.
    std::stable_sort(list.begin(), list.end(),
                     [&filter](const std::string& a, const std::string& b)
                     {
                         const int32_t rankA = startsWithExt(a, filter);
                         const int32_t rankB = startsWithExt(b, filter);
                         if (rankA != rankB)
                             return rankA > rankB;
                         return a.size() < b.size();
                     });
    return list;
}

int32_t CompletionList::startsWithExt(const std::string& text, const std::string& start)
{
    if (text.starts_with(start))
        return 2;
    // A text of underscores alone has no kept character; substr(npos) would throw, so an empty
    // view stands in.
    const size_t firstKept = text.find_first_not_of('_');
    const std::string_view rest =
        firstKept == std::string::npos ? std::string_view() : std::string_view(text).substr(firstKept);
    return rest.starts_with(start) ? 1 : 0;
}

CompletionList::Item CompletionList::itemAt(int32_t index) const
{
    if (!items || index < 0 || index >= static_cast<int32_t>(items->size()))
        return std::nullopt;
    return (*items)[static_cast<size_t>(index)];
}

} // namespace pxl
