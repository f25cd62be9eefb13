/*
 * Turns numbers, class names, URLs, bitmaps and label-value pairs into text, and comma-separated
 * text back into numbers. The longer routes are chains: an image id is resolved to a bitmap, the
 * bitmap becomes a grid of numbers and the grid becomes CSV, while a domain is cut from the host
 * taken out of a URL. The class name lookups all end in the package formatter. Nothing is kept
 * between calls except the compiled patterns. Some calls do change what they are given: sorting
 * works in place, a colour map loses its top bits, and debug pairs are given back with put().
 */
#include "pxl/util/PxStringUtil.h"

#include "pxl/PxG.h"
#include "pxl/system/frontEnds/DebuggerFrontEnd.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Regex.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace pxl
{

namespace
{

// Pads on the left to at least two characters: 7 gives "07", while 123 stays "123".
std::string twoDigits(int32_t v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

bool isSpace(char c)
{
    // The range from tab to carriage return also covers newline, vertical tab and form feed,
    // whatever the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    // Both loops stop where the bounds meet, so text made only of white space gives an empty
    // string.
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

// Works on its own copy and changes ASCII letters only, so the bytes of multi-byte UTF-8
// characters pass through untouched.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Percent escapes decoded; a "%" not followed by two hexadecimal digits stays as it is.
std::string urlDecode(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // Both digits must lie inside the text, so a "%" among the last two characters is copied
        // as it is.
        if (s[i] == '%' && i + 2 < s.size())
        {
            int hi = rt::hexDigitValue(s[i + 1]), lo = rt::hexDigitValue(s[i + 2]);
            if (hi >= 0 && lo >= 0)
            {
                out += static_cast<char>(hi * 16 + lo);
                // Together with the loop's own step this passes the three characters of the
                // escape.
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Null or empty text gives no list at all. Otherwise there is one entry more than there are
// commas, because empty pieces are parsed too: "1,,2" makes three calls, the middle one with an
// empty piece. Each piece is a view into the text, not a copy.
template <typename T, typename Parse>
std::optional<std::vector<T>> splitParse(const std::optional<std::string>& text, Parse parse)
{
    if (!text || text->empty())
        return std::nullopt;
    std::vector<T> out;
    size_t start = 0;
    while (true)
    {
        size_t comma = text->find(',', start);
        std::string_view piece(text->data() + start,
                               (comma == std::string::npos ? text->size() : comma) - start);
        out.push_back(parse(piece));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

} // namespace

std::string PxStringUtil::formatTicks(int32_t startTicks, int32_t endTicks)
{
    // Widening to double before subtracting keeps ticks far apart from overflowing int32_t, and
    // fabs makes the order of the two irrelevant: 1000 and 2500 give "1.5s".
    double span = std::fabs(static_cast<double>(endTicks) - static_cast<double>(startTicks)) / 1000.0;
    return rt::toString(span) + "s";
}

// Minutes are not wrapped into hours, and the part after the dot is hundredths of a second, not
// milliseconds. For 75.5 the pieces are 1, 75 % 60 = 15 and 0.5 * 100 = 50, giving "1:15", or
// "1:15.50" with showMS.
std::string PxStringUtil::formatTime(double seconds, bool showMS)
{
    std::string text = std::to_string(rt::toInt(seconds / 60.0)) + ":";
    int32_t whole = rt::toInt(seconds);
    text += twoDigits(whole % 60);
    if (showMS)
        text += "." + twoDigits(rt::toInt((seconds - whole) * 100.0));
    return text;
}

// Builds the whole part from the right in groups of three digits. For 1234567.5 the groups are
// 567, 234 and 1, giving "1,234,567.50" in English style and "1.234.567,50" otherwise. The sign is
// left off until the end, so the grouping sees only the absolute amount.
std::string PxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle)
{
    double a = std::fabs(amount);
    double whole = std::trunc(a);
    double w = whole;
    std::string text, separator;
    while (w > 0)
    {
        double group = w - std::floor(w / 1000.0) * 1000.0;
        w = std::floor(w / 1000.0);
        std::string part = rt::toString(group);
        // Only a group with more digits to its left is padded: 1005 splits into 5 and 1, and the 5
        // must become "005" to read "1,005".
        if (w > 0)
        {
            if (group < 100)
                part = "0" + part;
            if (group < 10)
                part = "0" + part;
        }
        text = part + separator + text;
        // Set only after the first group, so that no separator trails the last digits.
        if (!text.empty() && separator.empty())
            separator = englishStyle ? "," : ".";
    }
    // The loop does not run for a whole part of 0, so the digit is supplied here.
    if (text.empty())
        text = "0";
    if (showDecimal)
    {
        // Cents are cut off, not rounded: 0.999 shows as "0.99".
        double cents = std::floor(a * 100.0) - whole * 100.0;
        text += (englishStyle ? "." : ",") + std::string(cents < 10 ? "0" : "") + rt::toString(cents);
    }
    if (amount < 0)
        text = "-" + text;
    return text;
}

std::string PxStringUtil::formatBytes(double bytes, int32_t precision)
{
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    size_t unit = 0;
    // The limit of 5 is the last index of the unit table, so larger sizes stay in PB. 1536 is
    // divided once and gives "1.5kB".
    while (bytes >= 1024 && unit < 5)
    {
        bytes /= 1024;
        ++unit;
    }
    return rt::toString(rt::roundDecimal(bytes, precision)) + units[unit];
}

std::string PxStringUtil::htmlFormat(const std::string& text, int32_t size,
                                     const std::optional<std::string>& color, bool bold, bool italic,
                                     bool underlined)
{
    std::string open = "<font size='" + std::to_string(size) + "' color='#" + color.value_or("FFFFFF") + "'>";
    std::string close = "</font>";
    // Each style wraps what is already there, in front of the opening and behind the closing part,
    // so the tags nest properly with the font innermost and the underline outermost.
    if (bold)
    {
        open = "<b>" + open;
        close += "</b>";
    }
    if (italic)
    {
        open = "<i>" + open;
        close += "</i>";
    }
    if (underlined)
    {
        open = "<u>" + open;
        close += "</u>";
    }
    return open + text + close;
}

std::optional<std::string> PxStringUtil::getClassName(const rt::Object* object, bool simple)
{
    // A null object becomes a null class, which the other overload turns into no name.
    return getClassName(object == nullptr ? nullptr : object->getClass(), simple);
}

std::optional<std::string> PxStringUtil::getClassName(rt::Class cls, bool simple)
{
    if (cls == nullptr)
        return std::nullopt;
    return formatPackage(cls->fullName, simple);
}

std::optional<std::string> PxStringUtil::formatPackage(const std::optional<std::string>& name, bool simple)
{
    if (!name)
        return std::nullopt;
    std::string s = *name;
    // The search resumes just after the inserted dot. "a::b::C" becomes "a.b.C", and "C" when
    // simple; a name without a dot is kept whole.
    for (size_t at = s.find("::"); at != std::string::npos; at = s.find("::", at + 1))
        s.replace(at, 2, ".");
    if (simple)
    {
        size_t dot = s.rfind('.');
        if (dot != std::string::npos)
            s = s.substr(dot + 1);
    }
    return s;
}

std::optional<std::string> PxStringUtil::getEnumName(const char* enumFullName, bool simple)
{
    if (enumFullName == nullptr)
        return std::nullopt;
    return formatPackage(std::string(enumFullName), simple);
}

// Compares names, not types: two nulls count as the same, and with simple so do equally named
// classes of different packages.
bool PxStringUtil::sameClassName(const rt::Object* a, const rt::Object* b, bool simple)
{
    return getClassName(a, simple) == getClassName(b, simple);
}

bool PxStringUtil::sameClassName(rt::Class a, rt::Class b, bool simple)
{
    return getClassName(a, simple) == getClassName(b, simple);
}

// Scheme, user part and port are matched outside the captured group, so only the host is returned.
// A URL with no host that fits gives an empty string.
std::string PxStringUtil::getHost(const std::string& url)
{
    static const rt::Regex host("^(?:[a-z][a-z0-9+\\-.]*://)?(?:[a-z0-9\\-._~%!$&'()*+,;=]+@)?"
                                "([a-z0-9\\-._~%]{3,}|\\[[a-f0-9:.]+\\])?(?::[0-9]+)?",
                                rt::Regex::CASELESS);
    auto match = host.search(url);
    if (!match || !match->group(1))
        return "";
    // Decoding comes first so that letters written as escapes are lowered too: "%41" becomes "A",
    // then "a".
    return lower(urlDecode(*match->group(1)));
}

std::string PxStringUtil::getDomain(const std::string& url)
{
    std::string host = getHost(url);
    static const rt::Regex local("^(localhost|[0-9.]+|\\[[a-f0-9:.]+\\])$", rt::Regex::CASELESS);
    static const rt::Regex domain("^(?:[a-z0-9\\-]+\\.)*([a-z0-9\\-]+\\.[a-z0-9\\-]+)$", rt::Regex::CASELESS);
    // Localhost, hosts of digits and dots, and bracketed addresses have no domain. They must be
    // ruled out first, since a dotted number would otherwise fit the domain pattern.
    if (local.test(host))
        return "";
    // Captures the last two labels, so "a.b.c" gives "b.c"; a host without a dot gives an empty
    // string.
    auto match = domain.search(host);
    if (!match || !match->group(1))
        return "";
    return lower(*match->group(1));
}

std::string PxStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert)
{
    std::string text;
    if (width <= 0)
        return text;
    // Truncates, so an incomplete last row is left out: 7 values at width 3 give 2 rows.
    int32_t rows = rt::toInt(static_cast<double>(data.size()) / width);
    for (int32_t r = 0; r < rows; ++r)
    {
        for (int32_t c = 0; c < width; ++c)
        {
            int32_t v = data[static_cast<size_t>(r) * width + c];
            // Only 0 and 1 are swapped; other values, such as -1 or a higher index, pass
            // unchanged.
            if (invert && (v == 0 || v == 1))
                v = 1 - v;
            if (c == 0 && r > 0)
                text += "\n";
            else if (c > 0)
                text += ", ";
            text += std::to_string(v);
        }
    }
    return text;
}

// With a colour map each cell is the index of the pixel's colour in it, the first one for
// duplicates, or -1 when absent; invert then has no effect. Without a map, a pixel of 0 gives 1
// and others 0, and invert swaps the two.
std::string PxStringUtil::bitmapToCSV(const std::shared_ptr<displaykit::BitmapData>& bitmap, bool invert,
                                      int32_t scale, std::vector<int32_t>* colorMap)
{
    if (bitmap == nullptr)
        return "";
    // Reading each source pixel once per cell of its block gives what drawing an enlarged copy
    // would, without the copy and its size limits.
    int64_t factor = scale > 1 ? scale : 1;
    // The sizes are 64-bit so that a large scale cannot overflow before the check below.
    int64_t width = bitmap->width() * factor;
    int64_t height = bitmap->height() * factor;
    // An enlarged grid no bitmap could hold is refused as making that bitmap would be, before
    // its text outgrows memory.
    if (factor > 1 &&
        (width > displaykit::BitmapData::MAX_SIDE || height > displaykit::BitmapData::MAX_SIDE ||
         width * height > displaykit::BitmapData::MAX_PIXELS))
        throw rt::Error("Invalid BitmapData.");
    // Keeps the low 24 bits, in the caller's own vector, so an entry with alpha still matches its
    // colour. This follows the size check, so a refused call leaves the map as it was.
    if (colorMap != nullptr)
        for (int32_t& entry : *colorMap)
            entry &= 0xFFFFFF;
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(width * height));
    for (int64_t y = 0; y < height; ++y)
    {
        for (int64_t x = 0; x < width; ++x)
        {
            // Integer division repeats source pixels: with factor 2, x of 0 and 1 read column 0,
            // and 2 and 3 read column 1.
            auto pixel = static_cast<int32_t>(
                bitmap->getPixel(static_cast<int32_t>(x / factor), static_cast<int32_t>(y / factor)));
            if (colorMap != nullptr)
            {
                auto found = std::find(colorMap->begin(), colorMap->end(), pixel);
                values.push_back(found == colorMap->end() ? -1
                                                          : static_cast<int32_t>(found - colorMap->begin()));
            }
            else
                values.push_back((pixel == 0) != invert ? 1 : 0);
        }
    }
    return arrayToCSV(values, static_cast<int32_t>(width));
}

std::string PxStringUtil::imageToCSV(const std::string& assetId, bool invert, int32_t scale,
                                     std::vector<int32_t>* colorMap)
{
    // An id that is not an existing image gives the same empty string as a null bitmap.
    if (!displaykit::Assets::exists(assetId, "IMAGE"))
        return "";
    return bitmapToCSV(displaykit::Assets::getBitmapData(assetId, false), invert, scale, colorMap);
}

std::string PxStringUtil::getDebugString(const std::vector<LabelValuePair*>& pairs)
{
    // The debugger's setting; before boot (and after shutdown) its starting value.
    const int32_t precision = PxG::debugger ? PxG::debugger->precision : 3;
    std::string text = "(";
    for (LabelValuePair* pair : pairs)
    {
        if (pair == nullptr)
            continue;
        text += pair->label.value_or("null") + ": ";
        const LabelValuePair::Value& value = pair->value;
        if (value.isNumber())
            text += rt::toString(rt::roundDecimal(value.number(), precision));
        else
            text += value.toString();
        text += " | ";
        // Must stay after the last use of the pair, because value is a reference into it. Callers
        // should not use the pairs after this call.
        pair->put();
    }
    // Drops the separator after the last pair.
    if (text.size() > 1)
        text.resize(text.size() - 2);
    // The cut above leaves one space, which trim removes: "(x: 1 | " becomes "(x: 1 " and then
    // "(x: 1)". Without pairs the result is "()".
    return trim(text) + ")";
}

// Null text contains nothing, while an empty part is found in any text that is not null.
bool PxStringUtil::contains(const std::optional<std::string>& text, std::string_view part)
{
    return text && text->find(part) != std::string::npos;
}

std::string PxStringUtil::remove(const std::string& text, std::string_view part)
{
    // An empty part would match at start without moving it, and the loop would never end.
    if (part.empty())
        return text;
    std::string out;
    size_t start = 0;
    // Matches are sought in the original text, so one formed by the removal stays: taking "ab"
    // from "aabb" leaves "ab".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, start))
    {
        out.append(text, start, at - start);
        start = at + part.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string PxStringUtil::insert(const std::string& text, int32_t position, const std::string& insertion)
{
    // Negative positions are raised to 0 before the cast, which would otherwise make them huge;
    // positions past the end append.
    size_t at = std::min(static_cast<size_t>(std::max(position, 0)), text.size());
    return text.substr(0, at) + insertion + text.substr(at);
}

std::vector<std::string>& PxStringUtil::sortAlphabetically(std::vector<std::string>& list)
{
    // Ignores ASCII case, and being stable keeps entries that differ only in case in their given
    // order: "b", "A", "B" becomes "A", "b", "B".
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return list;
}

bool PxStringUtil::isNullOrEmpty(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

// Signs and decimal points are dropped as well: "-1.5" gives "15".
std::string PxStringUtil::filterDigits(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

std::optional<std::vector<int32_t>> PxStringUtil::toIntArray(const std::optional<std::string>& text)
{
    // Hexadecimal only when "0x" opens the piece itself: after white space or a sign the "x" ends a
    // decimal number like any other character.
    return splitParse<int32_t>(
        text,
        [](std::string_view piece)
        {
            bool hex = piece.size() >= 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X');
            // Without the hexadecimal prefix the piece is cut before its first "x": "7x9" is
            // parsed as "7", whereas "0x1F" is passed whole.
            return rt::parseIntOr0(hex ? piece : piece.substr(0, piece.find_first_of("xX")));
        });
}

std::optional<std::vector<double>> PxStringUtil::toFloatArray(const std::optional<std::string>& text)
{
    return splitParse<double>(text, [](std::string_view piece) { return rt::parseFloat(piece); });
}

} // namespace pxl
