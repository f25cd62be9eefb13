#pragma once
#include "pxl/util/LabelValuePair.h"
#include "runtime/Class.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

// Text helpers of the engine: readable forms of times, money, sizes and lists, type names, host
// names of URLs, comma-separated grids, and the debug strings of engine objects.
class PxStringUtil
{
public:
    static std::string formatTicks(int32_t startTicks, int32_t endTicks);
    static std::string formatTime(double seconds, bool showMS = false);

    // Elements joined by ", "; null or empty gives the empty text.
    template <typename T> static std::string formatArray(const std::vector<T>* list)
    {
        std::string text;
        if (list == nullptr)
            return text;
        for (size_t i = 0; i < list->size(); ++i)
        {
            if (i > 0)
                text += ", ";
            text += LabelValuePair::Value((*list)[i]).toString();
        }
        return text;
    }
    template <typename T> static std::string formatArray(const std::vector<T>& list)
    {
        return formatArray(&list);
    }

    // The keys only, in iteration order, joined by ", ".
    template <typename Map> static std::string formatStringMap(const Map& map)
    {
        std::string text;
        for (const auto& entry : map)
            text += std::string(entry.first) + ", ";
        return text.size() >= 2 ? text.substr(0, text.size() - 2) : std::string();
    }

    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    static std::string formatBytes(double bytes, int32_t precision = 2);
    static std::string htmlFormat(const std::string& text, int32_t size = 12,
                                  const std::optional<std::string>& color = "FFFFFF", bool bold = false,
                                  bool italic = false, bool underlined = false);

    // The registered dotted name ("pxl.math.PxPoint"), or the simple one; null for no class.
    static std::optional<std::string> getClassName(const rt::Object* object, bool simple = false);
    static std::optional<std::string> getClassName(rt::Class cls, bool simple = false);
    // Enumerations carry their registered dotted name as a constant ("pxl.util.PxAxes").
    static std::optional<std::string> getEnumName(const char* enumFullName, bool simple = false);
    static std::optional<std::string> formatPackage(const std::optional<std::string>& name, bool simple);
    static bool sameClassName(const rt::Object* a, const rt::Object* b, bool simple = true);
    static bool sameClassName(rt::Class a, rt::Class b, bool simple = true);

    static std::string getHost(const std::string& url);
    static std::string getDomain(const std::string& url);

    static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
    // One value per pixel (scale × scale values per pixel when scale is above 1), alpha ignored:
    // without a colour map 1 for black and 0 otherwise (swapped by invert); with one, the index of
    // the pixel's colour in the map or -1. The map's entries lose their alpha byte in place.
    // No bitmap gives the empty text.
    static std::string bitmapToCSV(const std::shared_ptr<displaykit::BitmapData>& bitmap, bool invert = false,
                                   int32_t scale = 1, std::vector<int32_t>* colorMap = nullptr);
    // The image asset of that id, read past the asset cache; an id that names no image gives the
    // empty text.
    static std::string imageToCSV(const std::string& assetId, bool invert = false, int32_t scale = 1,
                                  std::vector<int32_t>* colorMap = nullptr);
    // The bitmap of a new instance of a class that carries a `bitmapData` field.
    template <typename ImageClass>
    requires requires(ImageClass& image)
    {
        {
            image.bitmapData
            } -> std::convertible_to<std::shared_ptr<displaykit::BitmapData>>;
    }
    static std::string imageToCSV(bool invert = false, int32_t scale = 1,
                                  std::vector<int32_t>* colorMap = nullptr)
    {
        auto image = std::make_shared<ImageClass>();
        return bitmapToCSV(image->bitmapData, invert, scale, colorMap);
    }

    // "(label: value | label: value)"; every pair goes back to its pool, so the list must not be
    // used afterwards.
    static std::string getDebugString(const std::vector<LabelValuePair*>& pairs);

    static bool contains(const std::optional<std::string>& text, std::string_view part);
    static std::string remove(const std::string& text, std::string_view part);
    static std::string insert(const std::string& text, int32_t position, const std::string& insertion);
    static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
    static bool isNullOrEmpty(const std::optional<std::string>& text);
    static std::string filterDigits(std::string_view text);
    static std::optional<std::vector<int32_t>> toIntArray(const std::optional<std::string>& text);
    static std::optional<std::vector<double>> toFloatArray(const std::optional<std::string>& text);
};

} // namespace pxl
