/*
 * Gives the typed button a text label that is built on demand: by the constructor when it gets a
 * text, or by the first set_text with one.
 */
#include "pxl/ui/PxButton.h"

#include "runtime/Make.h"
#include "runtime/Number.h"

namespace pxl
{

PxButton::PxButton(rt::MakeToken token, double X, double Y, const std::optional<std::string>& text,
                   std::function<void()> onClick)
    : PxTypedButton<PxText>(token, X, Y, std::move(onClick))
{
    // Must precede initLabel, which reads labelOffsets[0]. Normal (0, 0) becomes (-1, 3) and
    // pressed (0, 1) becomes (-1, 4).
    for (PxPoint* offset : labelOffsets)
        offset->set(offset->get_x() - 1, offset->get_y() + 3);
    initLabel(text);
}

void PxButton::initLabel(const std::optional<std::string>& text)
{
    if (!text)
        return;
    set_label(rt::make<PxText>(x_ + labelOffsets[0]->get_x(), y_ + labelOffsets[0]->get_y(), 80, text));
    label_->setFormat(std::nullopt, 8, 0x333333, "center");
    // set_label places the label but leaves its alpha alone, so it is set here: 0.8 at NORMAL.
    const bool known = status_ >= 0 && status_ < static_cast<int32_t>(labelAlphas.size());
    label_->set_alpha(known ? labelAlphas[status_] : 0);
    label_->drawFrame(true);
}

std::optional<std::string> PxButton::get_text() const
{
    if (!label_)
        return std::nullopt;
    return label_->get_text();
}

std::optional<std::string> PxButton::set_text(const std::optional<std::string>& value)
{
    // A null value creates no label, but blanks an existing one.
    if (!label_)
        initLabel(value);
    else
        label_->set_text(value.value_or(""));
    return value;
}

void PxButton::resetHelpers()
{
    PxTypedButton<PxText>::resetHelpers();
    if (!label_)
        return;
    const int32_t width = rt::toInt(get_width());
    label_->frameWidth = width;
    label_->set_fieldWidth(width);
    label_->set_size(label_->get_size());
}

} // namespace pxl
