/*
 * Builds, reads and changes colours packed into one 32-bit integer, with alpha in the top byte,
 * then red, green and blue. Other colour models are not stored: their getters derive hue,
 * saturation and the like from the packed bytes, and their setters read the remaining components
 * back, replace one and pack again. HSB and HSL writes meet in setHSChromaMatch, while CMYK is
 * turned into channels directly. Each write therefore passes through 8-bit rounding, and
 * components read back may differ slightly from those given. Harmonies, blends and gradients are
 * built on these same conversions.
 */
#include "pxl/util/PxColor.h"

#include "pxl/math/PxMath.h"
#include "runtime/Number.h"
#include "runtime/Regex.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{
constexpr double PI = 3.141592653589793;

// Expects each argument in 0 to 255, because a larger or negative one would spill into
// neighbouring channels; callers clamp first. The shifts are done unsigned so that an alpha of 128
// or more can fill the top bit. Alpha 255, red 255, green 128 and blue 0 give 0xFFFF8000.
int32_t pack(int32_t alpha, int32_t red, int32_t green, int32_t blue)
{
    uint32_t v = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
                 static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
    return static_cast<int32_t>(v);
}

int32_t replaceByte(int32_t c, int shift, int32_t value)
{
    // Clears the target byte first; the OR below could otherwise only add bits to the old value.
    uint32_t v = static_cast<uint32_t>(c) & ~(0xFFu << shift);
    return static_cast<int32_t>(v | static_cast<uint32_t>(PxColor::boundChannel(value)) << shift);
}

// A channel write: stores the clamped byte at `shift` and yields the value given.
int32_t storeChannel(int32_t& c, int shift, int32_t value)
{
    // The stored and returned values may differ: writing 300 stores 255 but yields 300, as a plain
    // assignment expression would.
    c = replaceByte(c, shift, value);
    return value;
}

double storeChannelFloat(int32_t& c, int shift, double value)
{
    // The byte holds the rounded fraction, while the caller gets its own value back: 0.5 is stored
    // as 128 and returned as 0.5.
    storeChannel(c, shift, PxColor::floatToChannel(value));
    return value;
}

void appendHexByte(std::string& out, int32_t byte)
{
    // Writes exactly two upper-case digits, so 10 becomes 0A and the string keeps a fixed width
    // per channel.
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

bool isSpace(char c)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string upper(std::string s)
{
    // Changes ASCII letters only, independent of the locale, which is enough to match the
    // upper-case keys of colorLookup.
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

// Group 2 of the colour pattern (the hexadecimal digits), when the text matches.
std::optional<std::string> matchHexDigits(std::string_view text)
{
    // Compiled once, on first use. Three or four pairs mean 6 or 8 digits and nothing between, and
    // the prefix is required. Ignoring case admits lower-case digits and 0X.
    static const rt::Regex color("^(0x|#)(([A-F0-9]{2}){3,4})$", rt::Regex::CASELESS);
    auto match = color.search(text);
    return match ? match->group(2) : std::nullopt;
}

// The three colour channels as fractions, without alpha, for the formulas that compare them.
struct Rgb
{
    double r, g, b;
};
Rgb floats(int32_t c)
{
    return {PxColor::get_redFloat(c), PxColor::get_greenFloat(c), PxColor::get_blueFloat(c)};
}

int32_t channelOfBlend(int32_t first, int32_t second, double factor)
{
    // Going from 10 to 20 with a factor of 0.25 gives 12.5, cut to 12. Factors outside 0 to 1 run
    // past the end colours, and interpolate relies on fromRGB to clamp the result. NaN, as from an
    // infinite factor between equal channels, becomes 0.
    double v = (second - first) * factor + first;
    return std::isnan(v) ? 0 : rt::toInt(v);
}
} // namespace

const std::map<std::string, int32_t, std::less<>>& PxColor::colorLookup()
{
    // Built on the first call and never freed, so the returned reference stays valid until the
    // process ends, even while other static objects are being destroyed.
    static const auto* table = new std::map<std::string, int32_t, std::less<>>{{"TRANSPARENT", TRANSPARENT},
                                                                               {"WHITE", WHITE},
                                                                               {"GRAY", GRAY},
                                                                               {"BLACK", BLACK},
                                                                               {"GREEN", GREEN},
                                                                               {"LIME", LIME},
                                                                               {"YELLOW", YELLOW},
                                                                               {"ORANGE", ORANGE},
                                                                               {"RED", RED},
                                                                               {"PURPLE", PURPLE},
                                                                               {"BLUE", BLUE},
                                                                               {"BROWN", BROWN},
                                                                               {"PINK", PINK},
                                                                               {"MAGENTA", MAGENTA},
                                                                               {"CYAN", CYAN}};
    return *table;
}

int32_t PxColor::fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    // Clamping each channel here lets add and subtract pass sums and differences that leave the
    // byte range.
    return pack(boundChannel(alpha), boundChannel(red), boundChannel(green), boundChannel(blue));
}

int32_t PxColor::fromRGBFloat(double red, double green, double blue, double alpha)
{
    return pack(floatToChannel(alpha), floatToChannel(red), floatToChannel(green), floatToChannel(blue));
}

std::optional<int32_t> PxColor::fromString(std::string_view text)
{
    // Trims both ends first, since the pattern is anchored and the name lookup needs an exact key.
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (std::optional<std::string> digits = matchHexDigits(text))
    {
        // At most eight digits get here, so the value fits in 32 bits and the conversion cannot
        // throw.
        uint32_t value = static_cast<uint32_t>(std::stoul(*digits, nullptr, 16));
        // Six digits carry no alpha and become opaque: #FF8000 gives 0xFFFF8000. With eight digits
        // the first pair is the alpha.
        if (digits->size() == 6)
            value = (value & 0xFFFFFF) | 0xFF000000u;
        return static_cast<int32_t>(value);
    }
    auto& table = colorLookup();
    // Names match in any letter case. Empty or unknown text finds no entry and gives no value.
    auto found = table.find(upper(std::string(text)));
    if (found != table.end())
        return found->second;
    return std::nullopt;
}

int32_t PxColor::fromHSB(double hue, double saturation, double brightness, double alpha)
{
    // The start value shows through when setHSChromaMatch finds no sector for the hue: the result
    // is then 0.
    int32_t c = 0;
    return setHSB(c, hue, saturation, brightness, alpha);
}

int32_t PxColor::fromHSL(double hue, double saturation, double lightness, double alpha)
{
    int32_t c = 0;
    return setHSL(c, hue, saturation, lightness, alpha);
}

int32_t PxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha)
{
    int32_t c = 0;
    return setCMYK(c, cyan, magenta, yellow, black, alpha);
}

// Like the other single-channel setters, returns the value it was given, not the packed colour;
// the colour changes through the reference.
int32_t PxColor::set_red(int32_t& c, int32_t value)
{
    return storeChannel(c, 16, value);
}

int32_t PxColor::set_green(int32_t& c, int32_t value)
{
    return storeChannel(c, 8, value);
}

int32_t PxColor::set_blue(int32_t& c, int32_t value)
{
    return storeChannel(c, 0, value);
}

int32_t PxColor::set_alpha(int32_t& c, int32_t value)
{
    return storeChannel(c, 24, value);
}

double PxColor::set_redFloat(int32_t& c, double value)
{
    return storeChannelFloat(c, 16, value);
}

double PxColor::set_greenFloat(int32_t& c, double value)
{
    return storeChannelFloat(c, 8, value);
}

double PxColor::set_blueFloat(int32_t& c, double value)
{
    return storeChannelFloat(c, 0, value);
}

double PxColor::set_alphaFloat(int32_t& c, double value)
{
    return storeChannelFloat(c, 24, value);
}

int32_t PxColor::setRGB(int32_t& c, int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    // The four writes together replace every byte, so nothing of the old colour remains. Unlike
    // the single-channel setters, this returns the packed colour.
    set_red(c, red);
    set_green(c, green);
    set_blue(c, blue);
    set_alpha(c, alpha);
    return c;
}

int32_t PxColor::setRGBFloat(int32_t& c, double red, double green, double blue, double alpha)
{
    set_redFloat(c, red);
    set_greenFloat(c, green);
    set_blueFloat(c, blue);
    set_alphaFloat(c, alpha);
    return c;
}

std::string PxColor::toHexString(int32_t c, bool alpha, bool prefix)
{
    // With the prefix, fromString can read the text back; without it the pattern does not match.
    std::string out = prefix ? "0x" : "";
    if (alpha)
        appendHexByte(out, get_alpha(c));
    appendHexByte(out, get_red(c));
    appendHexByte(out, get_green(c));
    appendHexByte(out, get_blue(c));
    return out;
}

std::string PxColor::toWebString(int32_t c)
{
    // Alpha is dropped, so reading the text back through fromString gives an opaque colour.
    return "#" + toHexString(c, false, false);
}

int32_t PxColor::floatToChannel(double value)
{
    // NaN has to be caught first: it would fail both range tests below and reach the cast, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    // Rounds halves up and clamps while still in double, so the cast only sees 0 to 255. An input
    // of 0.5 gives 127.5 + 0.5, hence 128.
    double v = std::floor(value * 255 + 0.5);
    if (v < 0)
        return 0;
    if (v > 255)
        return 255;
    return static_cast<int32_t>(v);
}

int32_t PxColor::multiply(int32_t lhs, int32_t rhs)
{
    // The alphas of both operands are ignored; the result takes the default alpha of fromRGBFloat.
    return fromRGBFloat(get_redFloat(lhs) * get_redFloat(rhs), get_greenFloat(lhs) * get_greenFloat(rhs),
                        get_blueFloat(lhs) * get_blueFloat(rhs));
}

int32_t PxColor::add(int32_t lhs, int32_t rhs)
{
    // Channels saturate instead of wrapping: 200 + 100 is stored as 255. Operand alphas are
    // ignored here too.
    return fromRGB(get_red(lhs) + get_red(rhs), get_green(lhs) + get_green(rhs),
                   get_blue(lhs) + get_blue(rhs));
}

int32_t PxColor::subtract(int32_t lhs, int32_t rhs)
{
    // A channel going below zero stops there: 50 - 100 is stored as 0.
    return fromRGB(get_red(lhs) - get_red(rhs), get_green(lhs) - get_green(rhs),
                   get_blue(lhs) - get_blue(rhs));
}

double PxColor::maxColor(int32_t c)
{
    Rgb f = floats(c);
    return std::max({f.r, f.g, f.b});
}

double PxColor::minColor(int32_t c)
{
    Rgb f = floats(c);
    return std::min({f.r, f.g, f.b});
}

double PxColor::get_hue(int32_t c)
{
    Rgb f = floats(c);
    // Treats the channels as three axes 120 degrees apart and takes the angle of their sum. Pure
    // green gives y = 1.732 and x = -1, which is 120 degrees. Greys give (0, 0), whose angle is 0.
    double y = 1.7320508075688772 * (f.g - f.b);
    double x = (f.r + f.r) - f.g - f.b;
    double a = std::atan2(y, x);
    if (a == 0)
        return 0;
    double hue = (180 / PI) * a;
    // The arctangent runs from -180 to 180, so blue comes out as -120 and is moved to 240.
    return hue < 0 ? hue + 360 : hue;
}

double PxColor::get_saturation(int32_t c)
{
    // The spread of the channels relative to the largest one. Black divides 0 by 0 and gives NaN,
    // which floatToChannel turns into 0 when it is packed.
    return (maxColor(c) - minColor(c)) / maxColor(c);
}
double PxColor::get_brightness(int32_t c)
{
    return maxColor(c);
}
double PxColor::get_lightness(int32_t c)
{
    return (maxColor(c) + minColor(c)) / 2;
}
double PxColor::get_black(int32_t c)
{
    return 1 - get_brightness(c);
}
double PxColor::get_cyan(int32_t c)
{
    // Since 1 - black equals the brightness, this is how far the channel lies below the largest
    // one, relative to it. Red 0.25 with a maximum of 0.5 gives 0.5; the largest channel itself
    // gives 0.
    return (1 - get_redFloat(c) - get_black(c)) / get_brightness(c);
}
double PxColor::get_magenta(int32_t c)
{
    return (1 - get_greenFloat(c) - get_black(c)) / get_brightness(c);
}
double PxColor::get_yellow(int32_t c)
{
    return (1 - get_blueFloat(c) - get_black(c)) / get_brightness(c);
}

double PxColor::set_hue(int32_t& c, double value)
{
    // The remaining components are all read from c before setHSB starts to write it, so passing c
    // by reference does not disturb them. The same holds for the setters below.
    setHSB(c, value, get_saturation(c), get_brightness(c), get_alphaFloat(c));
    return value;
}

double PxColor::set_saturation(int32_t& c, double value)
{
    setHSB(c, get_hue(c), value, get_brightness(c), get_alphaFloat(c));
    return value;
}

double PxColor::set_brightness(int32_t& c, double value)
{
    setHSB(c, get_hue(c), get_saturation(c), value, get_alphaFloat(c));
    return value;
}

double PxColor::set_lightness(int32_t& c, double value)
{
    setHSL(c, get_hue(c), get_saturation(c), value, get_alphaFloat(c));
    return value;
}

double PxColor::set_cyan(int32_t& c, double value)
{
    setCMYK(c, value, get_magenta(c), get_yellow(c), get_black(c), get_alphaFloat(c));
    return value;
}

double PxColor::set_magenta(int32_t& c, double value)
{
    setCMYK(c, get_cyan(c), value, get_yellow(c), get_black(c), get_alphaFloat(c));
    return value;
}

double PxColor::set_yellow(int32_t& c, double value)
{
    setCMYK(c, get_cyan(c), get_magenta(c), value, get_black(c), get_alphaFloat(c));
    return value;
}

double PxColor::set_black(int32_t& c, double value)
{
    setCMYK(c, get_cyan(c), get_magenta(c), get_yellow(c), value, get_alphaFloat(c));
    return value;
}

int32_t PxColor::setHSB(int32_t& c, double hue, double saturation, double brightness, double alpha)
{
    // Chroma is the gap between the largest and smallest channel, and the rest of the brightness
    // is the level all three share. Saturation 0.5 and brightness 0.8 give a chroma of 0.4 on a
    // base of 0.4, so the top channel reaches 0.8.
    double chroma = saturation * brightness;
    return setHSChromaMatch(c, hue, saturation, chroma, brightness - chroma, alpha);
}

int32_t PxColor::setHSL(int32_t& c, double hue, double saturation, double lightness, double alpha)
{
    // Chroma peaks at lightness 0.5 and falls to 0 at both ends, giving black or white there.
    // Taking half of it off the lightness centres the channels around that value: lightness 0.25
    // at full saturation spans 0 to 0.5.
    double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    return setHSChromaMatch(c, hue, saturation, chroma, lightness - 0.5 * chroma, alpha);
}

int32_t PxColor::setCMYK(int32_t& c, double cyan, double magenta, double yellow, double black, double alpha)
{
    // Black scales down what each ink leaves: cyan 0 with black 0.5 gives a red of 0.5, stored as
    // 128.
    c = pack(floatToChannel(alpha), floatToChannel((1 - cyan) * (1 - black)),
             floatToChannel((1 - magenta) * (1 - black)), floatToChannel((1 - yellow) * (1 - black)));
    return c;
}

int32_t PxColor::setHSChromaMatch(int32_t& c, double hue, double, double chroma, double match, double alpha)
{
    // Whole turns are removed but the sign stays: 450 becomes 90, while -90 remains -90.
    double h = std::fmod(hue, 360.0);
    double d = h / 60;
    // The middle channel rises and falls linearly across the sectors. Hue 90 gives d = 1.5 and so
    // half the chroma; with chroma 1 and match 0 the colour is red 128, green 255, blue 0.
    double mid = chroma * (1 - std::fabs(std::fmod(d, 2.0) - 1)) + match;
    double top = chroma + match;
    // Picks one of six 60-degree sectors, which decides which channel is highest, middle and
    // lowest. A remainder of -60 or below, or NaN, matches none and leaves c untouched, alpha
    // included.
    double sector = std::trunc(d);
    double r, g, b;
    if (sector == 0)
        r = top, g = mid, b = match;
    else if (sector == 1)
        r = mid, g = top, b = match;
    else if (sector == 2)
        r = match, g = top, b = mid;
    else if (sector == 3)
        r = match, g = mid, b = top;
    else if (sector == 4)
        r = mid, g = match, b = top;
    else if (sector == 5)
        r = top, g = match, b = mid;
    else
        return c;
    c = pack(floatToChannel(alpha), floatToChannel(r), floatToChannel(g), floatToChannel(b));
    return c;
}

int32_t PxColor::getDarkened(int32_t c, double factor)
{
    // Keeps the scaled lightness between 0 and the current one. Pure red has lightness 0.5; a
    // factor of 0.5 makes it 0.25, which gives red 128 and no green or blue.
    factor = std::clamp(factor, 0.0, 1.0);
    int32_t copy = c;
    set_lightness(copy, get_lightness(c) * (1 - factor));
    return copy;
}

int32_t PxColor::getLightened(int32_t c, double factor)
{
    factor = std::clamp(factor, 0.0, 1.0);
    int32_t copy = c;
    double lightness = get_lightness(c);
    // Moves the lightness by that share of the way to 1. Pure red with a factor of 0.5 goes to
    // 0.75, giving 255, 128, 128, and a factor of 1 gives white.
    set_lightness(copy, (1 - lightness) * factor + lightness);
    return copy;
}

int32_t PxColor::getInverted(int32_t c)
{
    // 255 minus a byte is still a byte, so pack needs no clamping. Alpha is kept, and inverting
    // twice restores the colour.
    return pack(get_alpha(c), 255 - get_red(c), 255 - get_green(c), 255 - get_blue(c));
}

namespace
{
int32_t wrapHue(int32_t h)
{
    // Brings shifted hues back to whole degrees from 0 to 359, because setHSChromaMatch has no
    // sector for strongly negative ones.
    return PxMath::wrap(h, 0, 359);
}
int32_t wholeHue(int32_t c)
{
    // Drops the fraction of a degree, so all harmonies are computed in whole degrees.
    return rt::toInt(PxColor::get_hue(c));
}
int32_t withHue(int32_t c, int32_t hue)
{
    return PxColor::fromHSB(hue, PxColor::get_saturation(c), PxColor::get_brightness(c),
                            PxColor::get_alphaFloat(c));
}
} // namespace

int32_t PxColor::getComplementHarmony(int32_t c)
{
    return withHue(c, wrapHue(wholeHue(c) + 180));
}

PxColorHarmony PxColor::getAnalogousHarmony(int32_t c, int32_t threshold)
{
    int32_t h = wholeHue(c);
    // The colour itself comes first and unchanged. Hue 10 with a threshold of 30 gives 340 and 40.
    // The 32-bit helpers keep extreme thresholds from causing signed overflow.
    return {c, withHue(c, wrapHue(rt::sub32(h, threshold))), withHue(c, wrapHue(rt::add32(h, threshold)))};
}

PxColorHarmony PxColor::getSplitComplementHarmony(int32_t c, int32_t threshold)
{
    // Spreads around the opposite hue rather than the colour's own: hue 0 with a threshold of 30
    // gives 150 and 210.
    int32_t complement = wrapHue(wholeHue(c) + 180);
    return {c, withHue(c, wrapHue(rt::sub32(complement, threshold))),
            withHue(c, wrapHue(rt::add32(complement, threshold)))};
}

PxColorTriad PxColor::getTriadicHarmony(int32_t c)
{
    int32_t color2 = withHue(c, wrapHue(wholeHue(c) + 120));
    // Steps on from color2 as packed, so rounding in its bytes carries over into the third hue.
    int32_t color3 = withHue(c, wrapHue(wholeHue(color2) + 120));
    return {c, color2, color3};
}

std::string PxColor::getColorInfo(int32_t c)
{
    auto two = [](double v) { return rt::toString(rt::roundDecimal(v, 2)); };
    return toHexString(c) + "\n" + "Alpha: " + std::to_string(get_alpha(c)) +
           " Red: " + std::to_string(get_red(c)) + " Green: " + std::to_string(get_green(c)) +
           " Blue: " + std::to_string(get_blue(c)) + "\n" + "Hue: " + two(get_hue(c)) +
           " Saturation: " + two(get_saturation(c)) + " Brightness: " + two(get_brightness(c)) +
           " Lightness: " + two(get_lightness(c));
}

int32_t PxColor::interpolate(int32_t color1, int32_t color2, double factor)
{
    // Blends all four channels, alpha included; a factor of 0 gives color1 and 1 gives color2.
    return fromRGB(channelOfBlend(get_red(color1), get_red(color2), factor),
                   channelOfBlend(get_green(color1), get_green(color2), factor),
                   channelOfBlend(get_blue(color1), get_blue(color2), factor),
                   channelOfBlend(get_alpha(color1), get_alpha(color2), factor));
}

std::vector<int32_t> PxColor::gradient(int32_t color1, int32_t color2, int32_t steps,
                                       const std::function<double(double)>& ease)
{
    std::vector<int32_t> colors;
    // Zero or negative counts give an empty list, and the cast to size_t below never sees a
    // negative number.
    if (steps <= 0)
        return colors;
    colors.reserve(static_cast<size_t>(steps));
    for (int32_t i = 0; i < steps; ++i)
    {
        // A single step has no span to divide: it is the first colour, as longer gradients start.
        double t = steps == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(steps - 1);
        // Dividing by steps - 1 puts both end colours in the list: 5 steps use 0, 0.25, 0.5, 0.75
        // and 1. Without an ease function the spacing is linear; one that overshoots is held in
        // range by the channel clamp.
        colors.push_back(interpolate(color1, color2, ease ? ease(t) : t));
    }
    return colors;
}

std::vector<int32_t> PxColor::getHSBColorWheel(int32_t alpha)
{
    std::vector<int32_t> wheel;
    wheel.reserve(360);
    for (int32_t i = 0; i < 360; ++i)
    {
        int32_t c = fromHSB(i, 1, 1);
        // Alpha is written separately because it arrives as a byte value, while fromHSB takes a
        // fraction. The index of an entry is its hue in degrees, so entry 120 is pure green.
        set_alpha(c, alpha);
        wheel.push_back(c);
    }
    return wheel;
}

} // namespace pxl
