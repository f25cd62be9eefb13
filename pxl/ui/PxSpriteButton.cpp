#include "pxl/ui/PxSpriteButton.h"

namespace pxl
{

PxSpriteButton::PxSpriteButton(double X, double Y, std::shared_ptr<PxSprite> label,
                               std::function<void()> onClick)
    : PxTypedButton<PxSprite>(X, Y, std::move(onClick))
{
    for (PxPoint* offset : labelOffsets)
        offset->set(offset->get_x() - 1, offset->get_y() + 4);
    set_label(std::move(label));
}

PxSpriteButton* PxSpriteButton::createTextLabel(const std::optional<std::string>& text,
                                                const std::optional<std::string>& font, int32_t size,
                                                int32_t color, const std::optional<std::string>& align)
{
    if (!text)
        return this;
    // Integration: the temporary PxText (field width frameWidth, setFormat(font, size, color,
    // align or "center"), drawFrame(true)) renders the label image here once text sprites exist;
    // its bitmap copy goes to PxG::bitmap under the text graphic's key and the label shows its
    // image frame (a new label sprite at (0, 0) first when there is none).
    (void)font;
    (void)size;
    (void)color;
    (void)align;
    return this;
}

} // namespace pxl
