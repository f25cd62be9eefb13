/*
 * Draws the loading screen and animates it from the load fraction alone. create stacks the layers
 * inside _buffer, where a later child covers an earlier one: panel, light, bar, text, logo, glow,
 * corners, scanlines. update changes the bar, the text and the alphas, and destroy removes the
 * whole buffer and drops the pointers.
 */
#include "pxl/system/PxPreloader.h"

#include "pxl/PxG.h"
#include "pxl/system/GraphicLogoCorners.h"
#include "pxl/system/GraphicLogoLight.h"
#include "pxl/system/PxAssets.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/text/TextField.h"
#include "runtime/Number.h"
#include "runtime/Random.h"

namespace pxl
{

PxPreloader::PxPreloader(rt::MakeToken token, double minDisplayTime, Clock clock)
    : PxBasePreloader(token, minDisplayTime, std::move(clock))
{
}

void PxPreloader::create()
{
    _buffer = displaykit::Sprite::create();
    _buffer->scaleX = _buffer->scaleY = 2;
    addChild(_buffer);

    const displaykit::Stage* stage = get_stage();
    // Sizes are in buffer pixels, so a 640 by 480 stage gives 320 by 240.
    _width = rt::toInt((stage ? stage->get_stageWidth() : 0) / _buffer->scaleX);
    _height = rt::toInt((stage ? stage->get_stageHeight() : 0) / _buffer->scaleY);
    // A stage too small for the screen's layout draws nothing but keeps the preloader's run.
    const int32_t width = std::max(_width, 1);
    const int32_t height = std::max(_height, 1);

    _buffer->addChild(
        std::make_shared<displaykit::Bitmap>(displaykit::BitmapData::create(width, height, false, 0x00345E)));

    // The light is a square as tall as the panel and centred across it: at 320 by 240 it is 240
    // wide and starts at x 40.
    auto light = createBitmap(BitmapClass::of<GraphicLogoLight>(),
                              [this](displaykit::Bitmap& bitmap)
                              {
                                  bitmap.set_height(_height);
                                  bitmap.set_width(_height);
                                  bitmap.x = (_width - bitmap.get_width()) * 0.5;
                              });
    light->smoothing = true;
    _buffer->addChild(light);

    // One pixel wide on purpose: update sets scaleX, which then equals the bar's width in pixels.
    // At a height of 240 the bar sits at y 229 and the text at 218.
    _bmpBar = std::make_shared<displaykit::Bitmap>(displaykit::BitmapData::create(1, 7, false, 0x5F6AFF));
    _bmpBar->x = 4;
    _bmpBar->y = _height - 11;
    _buffer->addChild(_bmpBar);

    _text = displaykit::TextField::create();
    _text->set_defaultTextFormat(displaykit::TextFormat(std::string(PxAssets::FONT_DEFAULT), 8, 0x5F6AFF));
    _text->embedFonts = true;
    _text->selectable = false;
    _text->set_multiline(false);
    _text->x = 2;
    _text->y = _bmpBar->y - 11;
    _text->set_width(200);
    _buffer->addChild(_text);

    auto makeLogo = [this](bool glow)
    {
        auto logo = displaykit::Sprite::create();
        PxAssets::drawLogo(*logo->graphics);
        if (glow)
            logo->blendMode = displaykit::BlendMode::SCREEN;
        // The scale comes before the position because centring reads the sprite's size. At a
        // height of 240 it is 1.2, which makes the 100-unit logo 120 tall, half the panel.
        logo->scaleY = logo->scaleX = _height * 0.125 * 0.04;
        logo->x = (_width - logo->get_width()) * 0.5;
        logo->y = (_height - logo->get_height()) * 0.5;
        _buffer->addChild(logo);
        return logo;
    };
    _logo = makeLogo(false);
    _logoGlow = makeLogo(true);

    auto corners = createBitmap(BitmapClass::of<GraphicLogoCorners>(),
                                [this](displaykit::Bitmap& bitmap)
                                {
                                    bitmap.set_width(_width);
                                    bitmap.set_height(_height);
                                });
    corners->smoothing = true;
    _buffer->addChild(corners);

    auto scanlines = displaykit::BitmapData::create(width, height, false, 0xFFFFFF);
    // Rows 0, 2, 4 and so on turn black and the others stay white. The loops use the unclamped
    // size, so a size of 0 paints nothing.
    for (int32_t row = 0; row < _height; row += 2)
        for (int32_t column = 0; column < _width; ++column)
            scanlines->setPixel(column, row, 0x000000);
    auto scanlineBitmap = std::make_shared<displaykit::Bitmap>(scanlines);
    scanlineBitmap->blendMode = displaykit::BlendMode::OVERLAY;
    scanlineBitmap->alpha = 0.25;
    _buffer->addChild(scanlineBitmap);
}

void PxPreloader::update(double percent)
{
    // There is nothing to animate before create or after destroy.
    if (!_buffer)
        return;
    // Leaves 4 pixels free on both sides: with a width of 320, 0.25 gives 78 pixels and 1 gives
    // 312.
    _bmpBar->scaleX = (_width - 8) * percent;
    _text->set_text(PxG::VERSION.toString() + " " + std::to_string(rt::toInt(percent * 100)) + "%");

    // The glow flickers from 0.1 to 0.15 and the plain logo from 0.2 to 0.25, with a dark gap
    // between them. From 0.7 to 0.8 no branch applies, so both keep the alphas last set.
    if (percent < 0.1)
    {
        _logoGlow->alpha = 0;
        _logo->alpha = 0;
    }
    else if (percent < 0.15)
    {
        _logoGlow->alpha = rt::random();
        _logo->alpha = 0;
    }
    else if (percent < 0.2)
    {
        _logoGlow->alpha = 0;
        _logo->alpha = 0;
    }
    else if (percent < 0.25)
    {
        _logoGlow->alpha = 0;
        _logo->alpha = rt::random();
    }
    else if (percent < 0.7)
    {
        // The ramp crosses 0 at 0.45 and reaches about 0.56 just before 0.7.
        _logoGlow->alpha = (percent - 0.45) / 0.45;
        _logo->alpha = 1;
    }
    else if (percent > 0.8 && percent < 0.9)
    {
        _logoGlow->alpha = 1 - (percent - 0.8) / 0.1;
        _logo->alpha = 0;
    }
    else if (percent > 0.9)
    {
        // Fades all layers together: 0.95 gives half alpha and 1 gives none, so a run whose only
        // update is at 1 shows nothing of the buffer.
        _buffer->alpha = 1 - (percent - 0.9) / 0.1;
    }
}

void PxPreloader::destroy()
{
    if (_buffer)
        removeChild(_buffer);
    // A null _buffer also makes a later update return at once.
    _buffer = nullptr;
    _bmpBar = nullptr;
    _text = nullptr;
    _logo = nullptr;
    _logoGlow = nullptr;
}

} // namespace pxl
