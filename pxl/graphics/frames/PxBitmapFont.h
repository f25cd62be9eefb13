#pragma once
#include "pxl/graphics/GraphicSource.h"
#include "pxl/graphics/frames/PxFramesCollection.h"

#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"
#include "runtime/Make.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi
{
class xml_node;
}

namespace pxl
{

class PxFrame;
class PxPoint;
class PxRect;

// A bitmap font: glyph frames cut from one region of a cached graphic (the font frame), with the
// metrics a text layout needs. Character codes are Unicode code points; a glyph frame is named by
// the one-character string of its code. Every glyph's source height is `lineHeight`, so a glyph
// sits by its offset inside a box one line high.
//
// A font is made once per font frame and border: each factory first asks findFont, so texts that
// share an image share one font. The font keeps its graphic for the rest of the run (persistent,
// never destroyed on no use).
class PxBitmapFont : public PxFramesCollection
{
public:
    static constexpr int32_t SPACE_CODE = 32;
    static constexpr int32_t TAB_CODE = 9;
    static constexpr int32_t NEW_LINE_CODE = 10;
    static constexpr const char* DEFAULT_FONT_KEY = "DEFAULT_FONT_KEY";
    // The built-in font: records of one letter, a width digit, a height digit and width x height
    // cells ("1" set), row by row.
    static const std::string_view DEFAULT_FONT_DATA;
    // The 95 printable ASCII characters, space to tilde.
    static const std::string_view DEFAULT_CHARS;

    // Scratch objects of the background clearing in fromXNA.
    static inline displaykit::Point point;
    static inline displaykit::Rectangle nativeRect;

    // Takes over the border point ((0, 0) when none). Makes the frame's graphic persistent.
    explicit PxBitmapFont(rt::MakeToken, std::shared_ptr<PxFrame> frame, PxPoint* border = nullptr);

    int32_t size = 0;
    int32_t lineHeight = 0;
    bool bold = false;
    bool italic = false;
    std::optional<std::string> fontName;
    int32_t numLetters = 0;
    int32_t minOffsetX = 0;
    int32_t spaceWidth = 0;
    std::map<int32_t, std::shared_ptr<PxFrame>> charMap;
    std::map<int32_t, int32_t> charAdvance;
    std::shared_ptr<PxFrame> frame;

    // The region is the caller's; the offset point goes back to its pool once the glyph is added.
    // A glyph of zero width or height, or a second glyph for a code, is skipped.
    void addCharFrame(int32_t charCode, PxRect* region, PxPoint* offset, int32_t xAdvance);
    void updateSourceHeight();
    bool charExists(int32_t charCode) const;
    std::shared_ptr<PxFrame> getCharFrame(int32_t charCode) const;
    int32_t getCharAdvance(int32_t charCode) const;
    double getCharWidth(int32_t charCode) const;

    // A font whose glyphs have `border` more cut off on every side (a PxBitmapFont); the border
    // point stays the caller's.
    std::shared_ptr<PxFramesCollection> addBorder(PxPoint* border) override;
    void destroy() override;

    // AngelCode BMFont XML. The description is the asset path of a text asset, or the XML itself.
    // Malformed descriptions throw rt::Error; the font is then not kept. The source is the picture
    // of the first page: glyphs of other pages are left out, with one trace.
    static std::shared_ptr<PxBitmapFont> fromAngelCode(const std::shared_ptr<PxFrame>& source,
                                                       const std::string& fontData);
    static std::shared_ptr<PxBitmapFont> fromAngelCode(const GraphicSource& source,
                                                       const std::string& fontData);
    static std::shared_ptr<PxBitmapFont> fromAngelCode(const std::shared_ptr<PxFrame>& source,
                                                       const pugi::xml_node& fontData);
    static std::shared_ptr<PxBitmapFont> fromAngelCode(const GraphicSource& source,
                                                       const pugi::xml_node& fontData);
    // Glyphs are the boxes of pixels that differ from the colour of the top-left pixel.
    static std::shared_ptr<PxBitmapFont> fromXNA(const std::shared_ptr<PxFrame>& source,
                                                 const std::optional<std::string>& letters = std::nullopt,
                                                 uint32_t glyphBackground = 0);
    static std::shared_ptr<PxBitmapFont> fromXNA(const GraphicSource& source,
                                                 const std::optional<std::string>& letters = std::nullopt,
                                                 uint32_t glyphBackground = 0);
    // A grid of glyphSize cells (with `spacing` between them) over `region` of the font frame.
    // The size, region and spacing stay the caller's (a weak region is given back).
    static std::shared_ptr<PxBitmapFont> fromMonospace(const std::shared_ptr<PxFrame>& source,
                                                       const std::optional<std::string>& letters,
                                                       PxPoint* glyphSize, PxRect* region = nullptr,
                                                       PxPoint* spacing = nullptr);
    static std::shared_ptr<PxBitmapFont> fromMonospace(const GraphicSource& source,
                                                       const std::optional<std::string>& letters,
                                                       PxPoint* glyphSize, PxRect* region = nullptr,
                                                       PxPoint* spacing = nullptr);
    static std::shared_ptr<PxBitmapFont> getDefaultFont();
    static std::shared_ptr<PxBitmapFont> findFont(const std::shared_ptr<PxFrame>& frame,
                                                  const PxPoint* border = nullptr);
    // Frame coordinates into bitmap coordinates, in place.
    static displaykit::Point& transformPoint(displaykit::Point& point, const PxFrame& frame);

private:
    // The font frame of a cache source: the whole-image frame of its graphic; null when the cache
    // cannot resolve the source.
    static std::shared_ptr<PxFrame> resolveFrame(const GraphicSource& source);
    static std::shared_ptr<PxBitmapFont> readAngelCode(const std::shared_ptr<PxFrame>& frame,
                                                       const pugi::xml_node& root);
};

} // namespace pxl
