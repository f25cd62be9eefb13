#include "pxl/graphics/tile/PxDrawQuadsItem.h"

#include "pxl/PxCamera.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/tile/PxGraphicsShader.h"
#include "pxl/math/PxRect.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pxl
{

namespace
{
// Whether all eight values are whole: within the range checked first a whole value survives the round
// trip through an integer, which costs less than a call to floor. Two values a step, as the quad's
// numbers come in pairs (scale, translation, corner, size).
bool allWhole(const double (&v)[8])
{
#if defined(__SSE2__)
    const __m128d limit = _mm_set1_pd(1e9);
    const __m128d sign = _mm_set1_pd(-0.0);
    __m128d whole = _mm_castsi128_pd(_mm_set1_epi32(-1));
    for (int i = 0; i < 8; i += 2)
    {
        const __m128d x = _mm_loadu_pd(v + i);
        // |x| < 1e9 (false for NaN), and x equals itself truncated (1e9 fits an int32).
        const __m128d inRange = _mm_cmplt_pd(_mm_andnot_pd(sign, x), limit);
        const __m128d same = _mm_cmpeq_pd(x, _mm_cvtepi32_pd(_mm_cvttpd_epi32(x)));
        whole = _mm_and_pd(whole, _mm_and_pd(inRange, same));
    }
    return _mm_movemask_pd(whole) == 3;
#else
    bool whole = true;
    for (double x : v)
        whole = whole && std::abs(x) < 1e9 && x == double(int64_t(x));
    return whole;
#endif
}
} // namespace

PxDrawQuadsItem::PxDrawQuadsItem()
{
    type = PxDrawItemType::TILES;
}

void PxDrawQuadsItem::reset()
{
    PxDrawBaseItem::reset();
    rects.set_length(0);
    transforms.set_length(0);
    wholePixels = true;
    area = 0;
    alphas.clear();
    if (colorMultipliers)
        colorMultipliers->clear();
    if (colorOffsets)
        colorOffsets->clear();
}

void PxDrawQuadsItem::dispose()
{
    PxDrawBaseItem::dispose();
    rects = {};
    transforms = {};
    alphas = {};
    colorMultipliers.reset();
    colorOffsets.reset();
}

void PxDrawQuadsItem::addQuad(const PxFrame& frame, const PxMatrix& matrix,
                              const displaykit::ColorTransform* transform)
{
    const PxRect* r = frame.frame;
    const double x = r->x, y = r->y, w = r->width, h = r->height;
    // Appended value by value: with the room there (batches keep theirs from frame to frame) each is
    // a store, where a resize would first write zeros.
    rects.push(x, y, w, h);
    transforms.push(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    if (wholePixels)
    {
        const double values[8] = {matrix.a, matrix.d, matrix.tx, matrix.ty, x, y, w, h};
        wholePixels = matrix.b == 0 && matrix.c == 0 && matrix.a != 0 && matrix.d != 0 && allWhole(values);
    }
    area += std::abs(matrix.a * matrix.d) * w * h;
    const double alphaMultiplier = transform ? transform->alphaMultiplier : 1.0;
    for (int32_t i = 0; i < VERTICES_PER_QUAD; ++i)
        alphas.push_back(alphaMultiplier);

    if (colored || hasColorOffsets)
    {
        if (!colorMultipliers)
            colorMultipliers.emplace();
        if (!colorOffsets)
            colorOffsets.emplace();
        const displaykit::ColorTransform none;
        const displaykit::ColorTransform& t = transform ? *transform : none;
        // The same four values for each corner, added in one step.
        double multipliers[VERTICES_PER_QUAD * 4], offsets[VERTICES_PER_QUAD * 4];
        for (int32_t i = 0; i < VERTICES_PER_QUAD; ++i)
        {
            const double m[4] = {t.redMultiplier, t.greenMultiplier, t.blueMultiplier, 1.0};
            const double o[4] = {t.redOffset, t.greenOffset, t.blueOffset, t.alphaOffset};
            std::copy(m, m + 4, multipliers + i * 4);
            std::copy(o, o + 4, offsets + i * 4);
        }
        colorMultipliers->insert(colorMultipliers->end(), std::begin(multipliers), std::end(multipliers));
        colorOffsets->insert(colorOffsets->end(), std::begin(offsets), std::end(offsets));
    }
}

void PxDrawQuadsItem::render(PxCamera& camera)
{
    if (rects.length() == 0)
        return;
    // A destroyed graphic has neither pixels nor a shader to draw with.
    if (!graphics || !graphics->bitmap || graphics->bitmap->disposed() || !camera.canvas)
        return;
    const std::shared_ptr<PxGraphicsShader>& drawWith = shader ? shader : graphics->get_shader();
    if (!drawWith)
        return;
    drawWith->prepareBatch(graphics->bitmap, camera.get_antialiasing() || antialiasing, alphas,
                           colored || hasColorOffsets, colorMultipliers ? &*colorMultipliers : nullptr,
                           colorOffsets ? &*colorOffsets : nullptr);

    displaykit::Graphics& g = *camera.canvas->graphics;
    g.overrideBlendMode(blend);
    g.beginShaderFill(drawWith);
    g.drawQuads(rects.data(), {}, transforms.data());

    PxDrawBaseItem::render(camera);
}

void PxDrawQuadsItem::setParameterValue(displaykit::ShaderParameter& parameter, bool value)
{
    PxGraphicsShader::setBool(parameter, value);
}

} // namespace pxl
