#include "pxl/addons/effects/chainable/PxWaveEffect.h"

#include "pxl/math/PxMath.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Number.h"

#include "displaykit/display/BitmapData.h"

#include <cmath>
#include <numbers>

namespace pxl
{

PxWaveEffect::PxWaveEffect(PxWaveMode mode_, int32_t strength_, double center_, double speed_,
                           int32_t wavelength_, PxWaveDirection direction_, double interlaceOffset)
    : mode(mode_), speed(speed_), center(center_), direction(direction_), wavelength(wavelength_),
      strength(strength_)
{
    offset = PxPoint::get(0, 0);
    set_interlaceOffset(interlaceOffset);
}

double PxWaveEffect::set_interlaceOffset(double value)
{
    interlaceOffset_ = value < 0 ? 0 : (value > 1 ? 1 : value);
    return interlaceOffset_;
}

void PxWaveEffect::update(double elapsed)
{
    _time += elapsed * speed;
}

double PxWaveEffect::calculateOffset(double p) const
{
    double shift = 0;
    if (interlaceOffset_ != 0 && interlaceOffset_ != 1 && PxMath::isOdd(p))
        shift = interlaceOffset_ * (std::numbers::pi * 2);
    const double phase = wavelength != 0 ? p / wavelength : 0;
    return PxMath::fastSin(phase + _time + shift);
}

std::shared_ptr<displaykit::BitmapData>
PxWaveEffect::apply(std::shared_ptr<displaykit::BitmapData> bitmapData)
{
    const int32_t W = bitmapData->width();
    const int32_t H = bitmapData->height();
    const int32_t S = strength;
    const bool horizontal = direction == PxWaveDirection::HORIZONTAL;
    const int32_t extraWidth = horizontal ? S * 2 : 0;
    const int32_t extraHeight = horizontal ? 0 : S * 2;
    if (offset)
        offset->set(horizontal ? -S : 0, horizontal ? 0 : -S);

    if (_pixels && _pixels->width() >= W + extraWidth && _pixels->height() >= H + extraHeight)
        _pixels->fillRect(_pixels->rect(), 0);
    else
    {
        if (_pixels)
            _pixels->dispose();
        _pixels = displaykit::BitmapData::create(W + extraWidth, H + extraHeight, true, 0);
    }

    const int32_t L = horizontal ? H : W;
    const double centerLine = L * center;
    int32_t i = 0;
    while (i < L)
    {
        double amplitude = S;
        int32_t k = 1;
        if (mode == PxWaveMode::START)
        {
            if (centerLine >= i)
                amplitude = centerLine > 0 ? S * (1 - i / centerLine) : 0;
            else
            {
                amplitude = 0;
                k = L - i;
            }
        }
        else if (mode == PxWaveMode::END)
        {
            if (i >= centerLine)
                amplitude = S * (1 - (1 - static_cast<double>(i) / L) / (1 - center));
            else
            {
                amplitude = 0;
                k = rt::ceilInt(centerLine);
            }
        }
        double shift = amplitude * calculateOffset(i);
        if (!std::isfinite(shift))
            shift = 0;
        if (horizontal)
        {
            _nativeRect.setTo(0, i, W, k);
            _nativePoint.setTo(S + shift, i);
        }
        else
        {
            _nativeRect.setTo(i, 0, k, H);
            _nativePoint.setTo(i, S + shift);
        }
        _pixels->copyPixels(*bitmapData, _nativeRect, _nativePoint);
        i += k > 0 ? k : 1;
    }
    bitmapData->dispose();
    return _pixels->clone();
}

void PxWaveEffect::destroy()
{
    offset = PxDestroyUtil::put(offset);
    if (_pixels)
        _pixels->dispose();
    _pixels = nullptr;
}

} // namespace pxl
