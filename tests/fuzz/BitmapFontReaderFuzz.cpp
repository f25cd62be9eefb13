// The bitmap font reader on arbitrary text: it must never crash or hang, every glyph it keeps lies
// inside the font's picture, a description it refuses leaves no font behind, and once the font is
// gone every pooled object it took is back.
#include "EngineFuzz.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void readFont(const std::string& text)
{
    auto image = displaykit::BitmapData::create(64, 48);
    std::shared_ptr<pxl::PxBitmapFont> font;
    try
    {
        font = pxl::PxBitmapFont::fromAngelCode(image, text);
    }
    catch (const rt::Error&)
    {
        auto frame = pxl::PxGraphic::fromBitmapData(image)->get_imageFrame()->get_frame();
        if (pxl::PxBitmapFont::findFont(frame) != nullptr)
            std::abort();
        return;
    }
    if (!font)
        std::abort();
    for (const auto& glyph : font->frames)
    {
        const pxl::PxRect* r = glyph->frame;
        if (r->x < 0 || r->y < 0 || r->x + r->width > 64 || r->y + r->height > 48)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::bootQuietly();
    const fuzzsupport::PooledObjectsBack pooled;
    pxl::PxG::bitmap = std::make_shared<pxl::BitmapFrontEnd>();
    readFont(std::string(reinterpret_cast<const char*>(data), size));
    pxl::PxG::bitmap->reset();
    pooled.check();
    return 0;
}
