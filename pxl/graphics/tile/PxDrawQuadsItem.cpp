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

namespace pxl
{

namespace
{
// Within the range checked first a whole value survives the round trip through an integer, which
// costs less than a call to floor.
bool isWhole(double v)
{
    return std::abs(v) < 1e9 && v == double(int64_t(v));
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
    // Each array grows once per quad; batches take thousands of quads a frame.
    double* rect = rects.grow(4);
    rect[0] = x;
    rect[1] = y;
    rect[2] = w;
    rect[3] = h;
    double* t = transforms.grow(6);
    t[0] = matrix.a;
    t[1] = matrix.b;
    t[2] = matrix.c;
    t[3] = matrix.d;
    t[4] = matrix.tx;
    t[5] = matrix.ty;
    wholePixels = wholePixels && matrix.b == 0 && matrix.c == 0 && matrix.a != 0 && matrix.d != 0 &&
                  isWhole(matrix.a) && isWhole(matrix.d) && isWhole(matrix.tx) && isWhole(matrix.ty) &&
                  isWhole(x) && isWhole(y) && isWhole(w) && isWhole(h);
    area += std::abs(matrix.a * matrix.d) * w * h;
    const double alphaMultiplier = transform ? transform->alphaMultiplier : 1.0;
    const size_t at = alphas.size();
    alphas.resize(at + VERTICES_PER_QUAD);
    std::fill_n(alphas.data() + at, VERTICES_PER_QUAD, alphaMultiplier);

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
