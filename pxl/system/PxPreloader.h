#pragma once
#include "pxl/system/PxBasePreloader.h"
#include "runtime/Make.h"

#include <memory>

namespace displaykit
{
class Bitmap;
class Sprite;
class TextField;
} // namespace displaykit

namespace pxl
{

// The engine's loading screen, drawn at scale 2: a dark blue panel with a soft light, the logo
// plain and again as a glow, a thin progress bar with the version and percentage above it,
// darkened corners and scanlines. The logos flicker in and the whole screen fades out as the
// fraction nears 1.
class PxPreloader : public PxBasePreloader
{
public:
    std::shared_ptr<displaykit::Sprite> _buffer;
    std::shared_ptr<displaykit::Bitmap> _bmpBar;
    std::shared_ptr<displaykit::TextField> _text;
    std::shared_ptr<displaykit::Sprite> _logo;
    std::shared_ptr<displaykit::Sprite> _logoGlow;

    explicit PxPreloader(rt::MakeToken, double minDisplayTime = 0, Clock clock = nullptr);

    void create() override;
    void destroy() override;
    void update(double percent) override;
};

} // namespace pxl
