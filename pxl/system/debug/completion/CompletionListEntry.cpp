/*
 * Draws one row as a background bitmap under a text label, and marks it selected by swapping the
 * background to the other shared picture.
 */
#include "pxl/system/debug/completion/CompletionListEntry.h"

#include "pxl/system/debug/DebuggerUtil.h"

#include "displaykit/display/Bitmap.h"

namespace pxl
{

CompletionListEntry::CompletionListEntry()
{
    // Must come first: the background takes its picture from the shared bitmaps, which are created
    // once, by whichever row is made first.
    initBitmapDatas();
    background = displaykit::Bitmap::create();
    addChild(background);
    background->bitmapData = normalBitmapData;
    label = DebuggerUtil::createTextField();
    label->x = GUTTER;
    addChild(label);
}

void CompletionListEntry::initBitmapDatas()
{
    if (!normalBitmapData)
        normalBitmapData = displaykit::BitmapData::create(WIDTH, HEIGHT, true, COLOR_NORMAL);
    if (!highlightBitmapData)
        highlightBitmapData = displaykit::BitmapData::create(WIDTH, HEIGHT, true, COLOR_HIGHLIGHT);
}

void CompletionListEntry::setItem(const std::string& item)
{
    label->set_text(item);
    if (label->get_width() > WIDTH)
    {
        label->set_width(WIDTH);
        label->set_autoSize(displaykit::TextFieldAutoSize::NONE);
    }
}

bool CompletionListEntry::set_selected(bool value)
{
    // Repeated calls with the same value leave the bitmap alone, so the list can clear every row
    // on each refresh.
    if (value != selected_)
    {
        background->bitmapData = value ? highlightBitmapData : normalBitmapData;
        selected_ = value;
    }
    return value;
}

} // namespace pxl
