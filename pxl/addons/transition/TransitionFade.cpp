/*
 * Builds a cover sprite in the constructor and slides or fades it between two values once started.
 * makeSprite and setTweenValues must agree on its shape: a straight wipe is two screens long, a
 * diagonal one three screens each way, and the solid part fills the screen at the covered end. The
 * tween's completion runs finishTween, which hands over to the timed report of the base class.
 */
#include "pxl/addons/transition/TransitionFade.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/addons/transition/GraphicDiagonalGradient.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/util/PxGradient.h"
#include "runtime/Delegate.h"
#include "runtime/Dynamic.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Point.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace pxl
{

TransitionFade::TransitionFade(std::shared_ptr<TransitionData> data) : TransitionEffect(std::move(data))
{
    back = makeSprite(_data->direction->get_x(), _data->direction->get_y());
    back->scrollFactor->set(0, 0);
    add(back);
}

std::shared_ptr<PxSprite> TransitionFade::makeSprite(double dirX, double dirY)
{
    const int32_t W = PxG::width;
    const int32_t H = PxG::height;
    const uint32_t C = static_cast<uint32_t>(_data->color);
    constexpr int32_t T = 0x00000000;
    auto sprite = rt::make<PxSprite>(0, 0);
    if (dirX == 0 && dirY == 0)
    {
        sprite->makeGraphic(W, H, C);
    }
    else if (dirX == 0)
    {
        // One pixel wide and two screens high, stretched to the full width below. The leading half
        // is overwritten with a gradient from the colour to transparent, the other half stays
        // solid. On a screen 480 high the gradient takes rows 480 to 959 for a downward wipe and
        // rows 0 to 479 for an upward one.
        sprite->makeGraphic(1, H * 2, C, true);
        auto gradient =
            PxGradient::createGradientBitmapData(1, H, {static_cast<int32_t>(C), T}, 1, dirY > 0 ? 90 : 270);
        auto pixels = sprite->get_pixels();
        pixels->copyPixels(*gradient, gradient->rect(), displaykit::Point(0, dirY > 0 ? H : 0));
        sprite->set_pixels(pixels);
        sprite->dirty = true;
        sprite->scale->set(W, 1);
        // Has to follow the scaling, since setTweenValues measures the sprite by its width and
        // height.
        sprite->updateHitbox();
    }
    else if (dirY == 0)
    {
        // The same strip laid on its side, with the gradient in the right half for a rightward
        // wipe.
        sprite->makeGraphic(W * 2, 1, C, true);
        auto gradient =
            PxGradient::createGradientBitmapData(W, 1, {static_cast<int32_t>(C), T}, 1, dirX > 0 ? 0 : 180);
        auto pixels = sprite->get_pixels();
        pixels->copyPixels(*gradient, gradient->rect(), displaykit::Point(dirX > 0 ? W : 0, 0));
        sprite->set_pixels(pixels);
        sprite->dirty = true;
        sprite->scale->set(1, H);
        sprite->updateHitbox();
    }
    else
    {
        // The graphic is drawn for a wipe to the lower right; the flips move its solid parts to
        // the right or bottom edge for the other directions.
        sprite->loadGraphic(getGradient(), false, 0, 0, false);
        sprite->set_flipX(dirX < 0);
        sprite->set_flipY(dirY < 0);
    }
    return sprite;
}

std::shared_ptr<displaykit::BitmapData> TransitionFade::getGradient()
{
    const int32_t W = PxG::width;
    const int32_t H = PxG::height;
    auto image = std::make_shared<GraphicDiagonalGradient>(0, 0);
    auto stretched = displaykit::BitmapData::create(W * 2, H * 2, true);
    displaykit::Matrix matrix;
    // Divided as doubles, because whole-number division would cut the scale short.
    matrix.scale(static_cast<double>(stretched->width()) / image->width(),
                 static_cast<double>(stretched->height()) / image->height());
    stretched->draw(*image, &matrix, nullptr, displaykit::BlendMode::NORMAL, nullptr, true);
    // On a 640 by 480 screen this is 1920 by 1440, and the 1280 by 960 gradient goes to (640,
    // 480). Its red channel becomes the alpha there, so the top 480 rows and the left 640 columns
    // keep the plain colour.
    auto result = displaykit::BitmapData::create(W * 3, H * 3, true, static_cast<uint32_t>(_data->color));
    result->copyChannel(
        *stretched, stretched->rect(),
        displaykit::Point(result->width() - stretched->width(), result->height() - stretched->height()),
        displaykit::BitmapDataChannel::RED, displaykit::BitmapDataChannel::ALPHA);
    image->dispose();
    stretched->dispose();
    return result;
}

void TransitionFade::setTweenValues(int32_t status, double dirX, double dirY)
{
    const bool in = status == TransitionStatus::IN;
    const double w = back->get_width();
    const double h = back->get_height();
    const double W = PxG::width;
    const double H = PxG::height;
    auto assign = [in](double& start, double& end, double inStart, double inEnd)
    {
        // IN runs from the first value to the second; any other status takes the same path
        // backwards.
        start = in ? inStart : inEnd;
        end = in ? inEnd : inStart;
    };
    if (dirX == 0 && dirY == 0)
    {
        tweenStr = "alpha";
        assign(tweenValStart, tweenValEnd, 0, 1);
    }
    else if (dirY == 0)
    {
        tweenStr = "x";
        // A rightward wipe has its solid half on the left, on screen at x = 0. A leftward one has
        // it on the right and stops half a sprite further: with W = 640 and w = 1280 it travels
        // from 640 to -640.
        if (dirX > 0)
            assign(tweenValStart, tweenValEnd, -w, 0);
        else
            assign(tweenValStart, tweenValEnd, W, -w / 2);
    }
    else if (dirX == 0)
    {
        tweenStr = "y";
        if (dirY > 0)
            assign(tweenValStart, tweenValEnd, -h, 0);
        else
            assign(tweenValStart, tweenValEnd, H, -h / 2);
    }
    else
    {
        tweenStr = "x";
        // Here the solid part is one third of the width, so a leftward wipe goes on to two thirds:
        // with W = 640, w is 1920 and x ends at -1280.
        if (dirX > 0)
            assign(tweenValStart, tweenValEnd, -w, 0);
        else
            assign(tweenValStart, tweenValEnd, W, -w * 2 / 3);
        tweenStr2 = "y";
        if (dirY > 0)
            assign(tweenValStart2, tweenValEnd2, -h, 0);
        else
            assign(tweenValStart2, tweenValEnd2, H, -h * 2 / 3);
    }
}

void TransitionFade::start(int32_t status)
{
    TransitionEffect::start(status);
    setTweenValues(status, _data->direction->get_x(), _data->direction->get_y());
    auto applyStart = [this](const std::string& name, double value)
    {
        if (name == "alpha")
            back->set_alpha(value);
        else if (name == "x")
            back->set_x(value);
        else if (name == "y")
            back->set_y(value);
    };
    // A fade does not override setStatus, so this is what shows the starting picture before the
    // tween's first step. An empty tweenStr2 matches no name and changes nothing.
    applyStart(tweenStr, tweenValStart);
    applyStart(tweenStr2, tweenValStart2);
    rt::Dynamic values = rt::Dynamic::object();
    values[tweenStr] = tweenValEnd;
    if (!tweenStr2.empty())
        values[tweenStr2] = tweenValEnd2;
    TweenOptions& options = *_data->tweenOptions;
    // Replaces any onComplete already in the record. shared_from_this needs an owning shared
    // pointer, so start cannot be called from a constructor.
    options.onComplete = rt::Delegate<void(PxTween*)>::bind(
        std::static_pointer_cast<TransitionFade>(shared_from_this()), &TransitionFade::finishTween);
    // The record keeps the type the tween gives it, as every user of the shared options sees it.
    PxTween::resolveTweenOptions(options);
    tween_ = PxTween::tween(back, values, _data->duration, options);
}

void TransitionFade::finishTween(PxTween*)
{
    delayThenFinish();
}

void TransitionFade::destroy()
{
    // Cancelled before the group's destroy reaches the sprite the tween moves. The lock gives null
    // when no tween was started or it is already freed.
    if (auto tween = tween_.lock())
        tween->cancel();
    tween_.reset();
    TransitionEffect::destroy();
    back = nullptr;
}

} // namespace pxl
