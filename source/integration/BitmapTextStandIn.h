#pragma once
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxTextBorderStyle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pxl
{
class PxBitmapFont;
}

// Integration: what is left of the bitmap text stand-in, kept for GameOverStandIn alone: the
// engine's bitmap text with the stand-in's plain settings, which are handed to the text's own
// setters before it is measured or drawn. It goes together with GameOverStandIn.
class BitmapTextStandIn : public pxl::PxBitmapText
{
public:
    explicit BitmapTextStandIn(std::shared_ptr<pxl::PxBitmapFont> font);

    std::string alignment = "left";
    bool autoSize = true;
    int32_t fieldWidth = 0;
    bool multiLine = false;
    pxl::PxTextBorderStyle borderStyle = pxl::PxTextBorderStyle::NONE;
    uint32_t borderColor = 0xFF000000;
    double borderSize = 1;
    int32_t padding = 0;

    double get_width() const override;
    double get_height() const override;
    void draw() override;

private:
    void apply() const;
};
