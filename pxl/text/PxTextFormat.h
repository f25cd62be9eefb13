#pragma once
#include "displaykit/text/TextFormat.h"
#include "pxl/util/helpers/PxRange.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pxl
{

// The format of one formatted range of a text-field text: character attributes plus the colour of
// the range's border copies (only its low 24 bits are drawn).
class PxTextFormat
{
public:
    // Unset arguments leave the platform attributes unset, so the text's own attribute stays in force
    // where the format is applied; a missing border colour is 0 (transparent).
    explicit PxTextFormat(std::optional<int32_t> fontColor = std::nullopt,
                          std::optional<bool> bold = std::nullopt, std::optional<bool> italic = std::nullopt,
                          std::optional<int32_t> borderColor = std::nullopt);

    int32_t borderColor;

    const displaykit::TextFormat& format() const { return format_; }

private:
    displaykit::TextFormat format_;
};

// A markup marker and the format of the stretches it encloses.
struct PxTextFormatMarkerPair
{
    PxTextFormatMarkerPair(std::shared_ptr<PxTextFormat> format, std::string marker)
        : format(std::move(format)), marker(std::move(marker))
    {
    }

    std::shared_ptr<PxTextFormat> format;
    std::string marker;
};

// One applied format: characters [range.start, range.end), kept as given (no ordering or clamping).
struct PxTextFormatRange
{
    PxTextFormatRange(std::shared_ptr<PxTextFormat> format, int32_t start, int32_t end)
        : range(start, end), format(std::move(format))
    {
    }

    PxRange<int32_t> range;
    std::shared_ptr<PxTextFormat> format;
};

} // namespace pxl
