// The bitmap font reader on arbitrary text (a font description in XML): it must never crash or
// hang, and once the font is gone every pooled object it took is back.
#include "EngineFuzz.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxG.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::bootQuietly();
    const fuzzsupport::PooledObjectsBack pooled;
    pxl::PxG::bitmap = std::make_shared<pxl::BitmapFrontEnd>();
    {
        auto image = displaykit::BitmapData::create(64, 48);
        std::shared_ptr<pxl::PxBitmapFont> font;
        try
        {
            font = pxl::PxBitmapFont::fromAngelCode(image,
                                                    std::string(reinterpret_cast<const char*>(data), size));
        }
        catch (const rt::Error&)
        {
        }
        pxl::PxG::bitmap->reset();
    }
    pooled.check();
    return 0;
}
