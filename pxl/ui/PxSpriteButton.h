#pragma once
#include "pxl/ui/PxTypedButton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pxl
{

// A button whose label is any sprite; it can also make its label image from a text. Labels sit
// one pixel left of and four pixels below the button's corner (five when pressed).
class PxSpriteButton : public PxTypedButton<PxSprite>
{
    RT_CLASS(PxSpriteButton, PxTypedButton<PxSprite>, "pxl.ui.PxSpriteButton")

public:
    explicit PxSpriteButton(rt::MakeToken, double X = 0, double Y = 0,
                            std::shared_ptr<PxSprite> label = nullptr,
                            std::function<void()> onClick = nullptr);

    // Replaces the label's image by the text rendered at the button's frame width (a new label
    // sprite when there is none). Nothing happens for a null text. Returns the button.
    PxSpriteButton* createTextLabel(const std::optional<std::string>& text,
                                    const std::optional<std::string>& font = std::nullopt, int32_t size = 8,
                                    int32_t color = 0x333333,
                                    const std::optional<std::string>& align = "center");
};

} // namespace pxl
