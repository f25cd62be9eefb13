/*
 * Plays the splash by editing the pixels of one bitmap, displayImage, a little on each draw.
 * create loads the images, copies their pixels and makes one particle per coloured logo pixel.
 * From then on draw steps two clocks: stepStage moves the particles through the stages, and
 * stepColorCycle sends colours through the outline. They meet in shiftColors, whose last call sets
 * stage 2; nothing else ends the fall of stage 1.
 */
#include "quorlib/DissolveState.h"

#include "quorlib/QuorAPI.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/util/PxColor.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxTimer.h"

#include "displaykit/display/BitmapData.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>

namespace quorlib
{

namespace
{
// A fully transparent pixel reads as 0 whatever colour it stores.
uint32_t pixelAt(const displaykit::BitmapData& bitmap, int32_t x, int32_t y)
{
    const uint32_t pixel = bitmap.getPixel32(x, y);
    return (pixel >> 24) == 0 ? 0 : pixel;
}

// White with the alpha int(a) limited to 0..255.
uint32_t whiteWithAlpha(double a)
{
    // The limit matters for the tail in drawRising, which passes alpha - 20 * k: an unclamped -20
    // would shift into alpha 0xEC, nearly opaque, instead of 0.
    const int32_t alpha = std::clamp(rt::toInt(a), 0, 255);
    return (uint32_t(alpha) << 24) | 0x00FFFFFF;
}
} // namespace

DissolveState::DissolveState(rt::MakeToken)
    : pxl::PxTransitionableState(
          nullptr, std::make_shared<pxl::TransitionData>("fade", static_cast<int32_t>(TRANSITION_COLOR),
                                                         TRANSITION_DURATION))
{
    timer3 = 1.0;
    timer = 0.25;
    stage = 0;
    timer2 = 0;
    shiftNo = 0;
}

void DissolveState::init()
{
    pxl::PxTransitionableState::init();
    pxl::PxG::autoPause = false;
    if (pxl::PxG::mouse)
        pxl::PxG::mouse->set_visible(false);
}

void DissolveState::create()
{
    using pxl::PxG;
    PxG::autoPause = false;

    baseImage = rt::make<pxl::PxSprite>(0, 0);
    baseImage->loadGraphic(LOGO);
    const double logoWidth = baseImage->get_width();
    const double logoHeight = baseImage->get_height();
    if (logoWidth > 0)
    {
        // Zooms the camera so that the logo spans a quarter of the game's width: a 400 pixel logo
        // in a 1280 pixel game gives 0.25 / 0.3125 = 0.8, and 400 * 0.8 is 320. A logo of no width
        // skips this, as it would divide by zero.
        const double s = 0.25 / (logoWidth / PxG::width);
        if (auto cam = get_camera())
            cam->setScale(s, s);
    }
    // baseImage is not added to the state; it only supplies the logo's pixels and the centred
    // position that displayImage takes over.
    baseImage->screenCenter();

    strokeImage = rt::make<pxl::PxSprite>(0, 0);
    strokeImage->loadGraphic(STROKE);

    baseColors.assign(std::begin(BASE_COLORS), std::end(BASE_COLORS));
    // One entry per colour in BASE_COLORS, all black, so the outline starts out invisible against
    // the black display.
    strokeColors.assign(6, BLACK);

    displayImage = rt::make<pxl::PxSprite>(0, 0);
    // The bitmap has 50 rows more than the logo, all above it. Row i of the logo is therefore row
    // i + 50 here, an offset that the particles and colorStroke both add, and moving the sprite up
    // by 50 keeps the logo centred.
    displayImage->makeGraphic(rt::toInt(logoWidth), rt::toInt(logoHeight + 50), BLACK, false);
    displayImage->set_x(baseImage->get_x());
    displayImage->set_y(baseImage->get_y() - 50);
    add(displayImage);

    zovidodudovivu = rt::make<pxl::PxSprite>(0, 0);
    zovidodudovivu->loadGraphic(BADGE);
    zovidodudovivu->screenCenter(pxl::PxAxes::X);
    zovidodudovivu->set_y(displayImage->get_y() + displayImage->get_height() + 20);
    // Invisible until stage 2 tweens the alpha to 1.
    zovidodudovivu->set_alpha(0);
    add(zovidodudovivu);

    const auto logoPixels = baseImage->get_pixels();
    const auto strokePixels = strokeImage->get_pixels();
    // Works on clones because destroy disposes these bitmaps, which must not take the sprites' own
    // pixels with them.
    baseBitmapData = logoPixels ? logoPixels->clone() : nullptr;
    strokeBitmapData = strokePixels ? strokePixels->clone() : nullptr;
    parts.clear();

    if (baseBitmapData)
    {
        for (int32_t i = 0; i < baseBitmapData->height(); ++i)
            for (int32_t j = 0; j < baseBitmapData->width(); ++j)
            {
                // Transparent and pure black pixels get no particle, since they would not show on
                // the black display.
                const uint32_t pixel = pixelAt(*baseBitmapData, j, i);
                if (pixel != 0 && pixel != BLACK)
                    parts.emplace_back(j, i + 50);
            }
    }

    clearDisplay();

    rt::make<pxl::PxTimer>()->start(
        0.33,
        [](pxl::PxTimer*)
        {
            if (pxl::PxG::sound)
                pxl::PxG::sound->play(BADGE_SOUND, 0.5, false, nullptr, true, nullptr);
        },
        1);

    pxl::PxTransitionableState::create();
}

void DissolveState::draw()
{
    // Both steps come before the parent's draw, so their changes belong to the frame being drawn.
    // The colour step runs second, so that the outline is painted over the particles after stage 1
    // has wiped the bitmap.
    stepStage();
    stepColorCycle();
    pxl::PxTransitionableState::draw();
}

void DissolveState::stepStage()
{
    const double elapsed = pxl::PxG::elapsed;
    switch (stage)
    {
    case 0:
        timer -= elapsed;
        if (timer <= 0)
        {
            timer = 0.02;
            stage = 1;
        }
        break;
    case 1:
        timer -= elapsed;
        if (timer <= 0)
        {
            timer = 0.01;
            // The wipe also removes the outline, which stays away until the next colour shift
            // paints it again; this makes it flicker. At 60 frames a second the particles step on
            // every draw, but the colours on about every second one.
            clearDisplay();
            for (Part& part : parts)
            {
                part.update();
                drawFalling(part);
            }
            markDisplayDirty();
        }
        break;
    case 2:
    {
        // Runs for a single draw. The 1.5 seconds set here hold the rise back until the one-second
        // fade of the badge is over.
        for (Part& part : parts)
            part.switchMode();
        timer = 1.5;
        pxl::TweenOptions options;
        options.ease = &pxl::PxEase::sineIn;
        options.type = pxl::PxTween::ONESHOT;
        if (zovidodudovivu)
            pxl::PxTween::tween(zovidodudovivu, rt::Dynamic{{"alpha", 1}}, 1, std::move(options));
        stage = 3;
        break;
    }
    case 3:
        timer -= elapsed;
        if (timer <= 0)
        {
            timer = 0.002;
            clearDisplay();
            // Each particle has to be drawn, so the loop does not stop at the first one still
            // running. With no particles at all the flag stays false and the stage ends on its
            // first step.
            bool running = false;
            for (Part& part : parts)
            {
                part.update();
                if (drawRising(part))
                    running = true;
            }
            markDisplayDirty();
            if (!running)
            {
                timer = 0.33;
                stage = 4;
            }
        }
        break;
    case 4:
        timer -= elapsed;
        if (timer <= 0)
        {
            clearDisplay();
            // Set before the switch is requested, so that draws during the fade-out do not request
            // it again.
            stage = 5;
            if (QuorAPI::firstState)
                pxl::PxG::switchState(
                    std::dynamic_pointer_cast<pxl::PxState>(rt::createInstance(QuorAPI::firstState)));
        }
        break;
    default:
        break;
    }
}

void DissolveState::stepColorCycle()
{
    // Holds the colours back for the first second. timer2 starts at 0, so the first shift comes on
    // the draw after this wait runs out.
    if (timer3 > 0)
    {
        timer3 -= pxl::PxG::elapsed;
        return;
    }
    if (shiftNo > 18)
        return;
    timer2 -= pxl::PxG::elapsed;
    if (timer2 <= 0)
    {
        timer2 = 0.025;
        shiftColors();
    }
}

void DissolveState::shiftColors()
{
    if (shiftNo > 18)
        return;
    // Eighteen shifts are done, so this call only ends the cycle and releases the particles from
    // stage 1 to stage 2.
    if (shiftNo == 18)
    {
        shiftNo = 19;
        stage = 2;
        return;
    }
    // Shifts 0 to 5 feed in the base colours in order, 6 to 11 the same colours backwards, and 12
    // to 17 black, which pushes out the last colour and leaves all six regions black.
    uint32_t incoming = BLACK;
    if (shiftNo <= 5)
        incoming = baseColors[size_t(shiftNo)];
    else if (shiftNo <= 11)
        incoming = baseColors[size_t(11 - shiftNo)];
    // Dropping the last entry before adding one in front keeps the list at six, matching
    // baseColors by index. After two shifts it starts with baseColors[1], baseColors[0], then
    // black.
    if (!strokeColors.empty())
        strokeColors.pop_back();
    strokeColors.insert(strokeColors.begin(), incoming);
    ++shiftNo;
    colorStroke();
}

void DissolveState::colorStroke()
{
    if (!strokeBitmapData || !displayImage)
        return;
    const auto display = displayImage->get_pixels();
    if (!display)
        return;
    for (int32_t r = 0; r < strokeBitmapData->height(); ++r)
        for (int32_t x = 0; x < strokeBitmapData->width(); ++x)
        {
            const uint32_t pixel = pixelAt(*strokeBitmapData, x, r);
            if (pixel == 0 || pixel == BLACK)
                continue;
            // The stroke image serves as a map: a pixel's exact colour names its region. Pure red,
            // 0xFFFF0000, is index 5 and takes strokeColors[5]; a shade that matches no base
            // colour is left alone.
            int32_t region = -1;
            for (size_t k = 0; k < baseColors.size(); ++k)
                if (baseColors[k] == pixel)
                    region = int32_t(k);
            if (region >= 0 && size_t(region) < strokeColors.size())
                display->setPixel32(x, r + 50, strokeColors[size_t(region)]);
        }
    markDisplayDirty();
}

void DissolveState::clearDisplay()
{
    if (!displayImage)
        return;
    if (const auto display = displayImage->get_pixels())
        display->fillRect(display->rect(), BLACK);
}

void DissolveState::markDisplayDirty()
{
    // Called once after a batch of pixel writes, not for each pixel.
    if (displayImage)
        displayImage->dirty = true;
}

void DissolveState::drawFalling(const Part& part)
{
    const auto display = displayImage ? displayImage->get_pixels() : nullptr;
    if (!display)
        return;
    uint32_t color;
    if (part.done)
        color = whiteWithAlpha(part.alpha);
    else
    {
        const int32_t alpha = std::clamp(rt::toInt(part.alpha), 0, 255);
        // Masks out the alpha that fromHSB returns, so that the particle's own alpha alone decides
        // how far it has faded in. A landed particle is white instead.
        color = (uint32_t(pxl::PxColor::fromHSB(part.hue, 1, 1)) & 0x00FFFFFF) | (uint32_t(alpha) << 24);
    }
    display->setPixel32(rt::toInt(part.x), rt::toInt(part.y), color);
}

bool DissolveState::drawRising(const Part& part)
{
    if (const auto display = displayImage ? displayImage->get_pixels() : nullptr)
    {
        const int32_t x = rt::toInt(part.x);
        display->setPixel32(x, rt::toInt(part.y), whiteWithAlpha(part.alpha));
        // Draws a tail of up to four pixels below the particle, each 20 fainter, so alpha 200
        // gives 180, 160, 140 and 120. It stops short of destY: with y 57 and destY 60 only rows
        // 58 and 59 are painted.
        for (int32_t k = 1; k <= 4; ++k)
            if (part.destY > part.y + k)
                display->setPixel32(x, rt::toInt(part.y + k), whiteWithAlpha(part.alpha - 20 * k));
    }
    return !part.done && part.alpha > 0;
}

void DissolveState::destroy()
{
    baseColors.clear();
    baseBitmapData = pxl::PxDestroyUtil::dispose(baseBitmapData);
    // baseImage and strokeImage were not added to the state, so they are destroyed here by hand
    // along with the sprites that were.
    baseImage = pxl::PxDestroyUtil::destroy(baseImage);
    displayImage = pxl::PxDestroyUtil::destroy(displayImage);
    strokeImage = pxl::PxDestroyUtil::destroy(strokeImage);
    strokeBitmapData = pxl::PxDestroyUtil::dispose(strokeBitmapData);
    zovidodudovivu = pxl::PxDestroyUtil::destroy(zovidodudovivu);
    strokeColors.clear();
    parts.clear();
    pxl::PxTransitionableState::destroy();
}

} // namespace quorlib
