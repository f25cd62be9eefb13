#pragma once
#include "displaykit/display/BlendMode.h"
#include "displaykit/render/gl/Texture.h"

namespace displaykit::gl
{

// What is needed to draw one batch: quads drawn in a row with equal states go into one draw call.
struct DrawState
{
    Texture* texture = nullptr;
    bool smooth = false;
    bool repeat = false;
    BlendMode blend = BlendMode::NORMAL;
    Clip clip{0, 0, 0, 0};
    bool colorTransform = false;
    // Opaque pixels drawn normally: they replace what is below, so the GL need not blend them.
    bool replaces = false;
    // The draw's displaykit_Alpha is not 1 (the alpha of the objects above it).
    bool alpha = false;
    bool operator==(const DrawState&) const = default;
};

} // namespace displaykit::gl
