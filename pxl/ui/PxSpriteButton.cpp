/*
 * Puts a sprite label on the typed button and can render a text into that label's image through a
 * temporary text object, whose bitmap is copied and cached.
 */
#include "pxl/ui/PxSpriteButton.h"

#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/text/PxText.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

namespace pxl
{

PxSpriteButton::PxSpriteButton(rt::MakeToken token, double X, double Y, std::shared_ptr<PxSprite> label,
                               std::function<void()> onClick)
    : PxTypedButton<PxSprite>(token, X, Y, std::move(onClick))
{
    // Shifted before set_label, which positions the label from them; in the other order it would
    // stay at the unshifted place until the button next moved.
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
    auto temp = rt::make<PxText>(0, 0, frameWidth, text);
    // The default argument covers only an omitted align, so an explicit null is turned into
    // "center" here.
    temp->setFormat(font, size, color, align.value_or("center"));
    temp->drawFrame(true);
    const auto rendered = temp->get_graphic();
    if (!rendered || !rendered->bitmap)
    {
        temp->destroy();
        return this;
    }
    // Bitmap and key are copied out before temp is destroyed, so neither depends on its graphic
    // afterwards.
    auto copy = rendered->bitmap->clone();
    const auto key = rendered->key;
    temp->destroy();

    // A new sprite gets its position and scroll factor from set_label; an existing label keeps
    // both and only its frames change.
    if (!label_)
        set_label(rt::make<PxSprite>());
    auto graphic = PxG::bitmap->add(copy, false, key);
    // The text's own graphic may still be cached under that key: the label shows the copy anyway.
    if (!graphic || graphic->bitmap != copy)
        graphic = PxG::bitmap->add(copy, true, key);
    label_->set_frames(PxImageFrame::fromGraphic(graphic));
    return this;
}

} // namespace pxl
