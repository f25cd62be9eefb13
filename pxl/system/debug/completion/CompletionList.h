#pragma once
#include "displaykit/display/Sprite.h"
#include "runtime/Make.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class Event;
class Stage;
} // namespace displaykit

namespace pxl
{

class CompletionListEntry;
class CompletionListScrollBar;

// The console's completion pop-up: a column of rows with a scroll bar, filled from candidate texts,
// narrowed by a filter (any letter case) and ranked so that texts starting with the filter come
// first; Up and Down move the selection, Enter picks, Escape closes. Made with rt::make while the
// program's stage exists: it listens to the stage's key presses for its whole life.
class CompletionList : public displaykit::Sprite
{
public:
    using Item = std::optional<std::string>;

    std::function<void(const Item&)> completed;
    std::function<void(const Item&)> selectionChanged;
    std::function<void()> closed;
    std::optional<std::vector<std::string>> items;
    std::vector<std::shared_ptr<CompletionListEntry>> entries;
    std::optional<std::vector<std::string>> originalItems;
    int32_t selectedIndex = 0;
    int32_t lowerVisibleIndex = 0;
    int32_t upperVisibleIndex;
    std::shared_ptr<CompletionListScrollBar> scrollBar;
    int32_t actualHeight;

    CompletionList(rt::MakeToken token, int32_t capacity);
    void init();

    void show(double x, const std::vector<std::string>& items);
    // The bottom edge goes to y: the list opens upwards.
    void setY(double y);
    void close();

    const std::optional<std::string>& get_filter() const { return filter_; }
    const std::optional<std::string>& set_filter(const std::optional<std::string>& filter);

    void onKeyDown(displaykit::Event& event);
    void updateIndices(int32_t step);
    int32_t bound(int32_t index) const;
    void updateEntries();
    void updateLabels();
    void updateSelectedItem();
    void setItems(const std::optional<std::vector<std::string>>& items);
    std::vector<std::string> filterItems(const std::optional<std::string>& filter) const;
    static std::vector<std::string>& sortItems(const std::string& filter, std::vector<std::string>& items);
    // 2 when the text starts with `start`, 1 when it does once its leading underscores are dropped, else 0.
    static int32_t startsWithExt(const std::string& text, const std::string& start);

private:
    void createPopupEntries(int32_t amount);
    void createScrollBar();
    Item itemAt(int32_t index) const;

    std::optional<std::string> filter_;
    int32_t capacity_;
    bool closing_ = false;
};

} // namespace pxl
