#pragma once
#include "pxl/util/PxColorHarmony.h"
#include "pxl/util/PxColorTriad.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pxl
{

// A colour is a plain 32-bit ARGB integer (0xAARRGGBB, alpha read unsigned); any integer is a
// valid colour. These are its operations, each taking the colour first; the setters change the
// variable they are given in place.
class PxColor
{
public:
    static constexpr int32_t TRANSPARENT = static_cast<int32_t>(0x00000000);
    static constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFF);
    static constexpr int32_t GRAY = static_cast<int32_t>(0xFF808080);
    static constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000);
    static constexpr int32_t GREEN = static_cast<int32_t>(0xFF008000);
    static constexpr int32_t LIME = static_cast<int32_t>(0xFF00FF00);
    static constexpr int32_t YELLOW = static_cast<int32_t>(0xFFFFFF00);
    static constexpr int32_t ORANGE = static_cast<int32_t>(0xFFFFA500);
    static constexpr int32_t RED = static_cast<int32_t>(0xFFFF0000);
    static constexpr int32_t PURPLE = static_cast<int32_t>(0xFF800080);
    static constexpr int32_t BLUE = static_cast<int32_t>(0xFF0000FF);
    static constexpr int32_t BROWN = static_cast<int32_t>(0xFF8B4513);
    static constexpr int32_t PINK = static_cast<int32_t>(0xFFFFC0CB);
    static constexpr int32_t MAGENTA = static_cast<int32_t>(0xFFFF00FF);
    static constexpr int32_t CYAN = static_cast<int32_t>(0xFF00FFFF);

    // The fifteen names above, in upper case, and their values.
    static const std::map<std::string, int32_t, std::less<>>& colorLookup();

    static int32_t _new(int32_t value = 0) { return value; }
    static int32_t fromInt(int32_t value) { return value; }
    static int32_t fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
    static int32_t fromRGBFloat(double red, double green, double blue, double alpha = 1);
    // "#RRGGBB", "0xRRGGBB" (opaque), the same with AARRGGBB, or a colour name in any case;
    // nothing for anything else.
    static std::optional<int32_t> fromString(std::string_view text);
    static int32_t fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static int32_t fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    static int32_t fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);

    static int32_t get_red(int32_t c) { return (c >> 16) & 0xFF; }
    static int32_t get_green(int32_t c) { return (c >> 8) & 0xFF; }
    static int32_t get_blue(int32_t c) { return c & 0xFF; }
    static int32_t get_alpha(int32_t c) { return static_cast<int32_t>(static_cast<uint32_t>(c) >> 24); }
    static double get_redFloat(int32_t c) { return get_red(c) / 255.0; }
    static double get_greenFloat(int32_t c) { return get_green(c) / 255.0; }
    static double get_blueFloat(int32_t c) { return get_blue(c) / 255.0; }
    static double get_alphaFloat(int32_t c) { return get_alpha(c) / 255.0; }
    // Each write stores the clamped channel and yields the value given.
    static int32_t set_red(int32_t& c, int32_t value);
    static int32_t set_green(int32_t& c, int32_t value);
    static int32_t set_blue(int32_t& c, int32_t value);
    static int32_t set_alpha(int32_t& c, int32_t value);
    static double set_redFloat(int32_t& c, double value);
    static double set_greenFloat(int32_t& c, double value);
    static double set_blueFloat(int32_t& c, double value);
    static double set_alphaFloat(int32_t& c, double value);

    static int32_t setRGB(int32_t& c, int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
    static int32_t setRGBFloat(int32_t& c, double red, double green, double blue, double alpha = 1);
    static int32_t to24Bit(int32_t c) { return c & 0xFFFFFF; }
    static std::string toHexString(int32_t c, bool alpha = true, bool prefix = true);
    static std::string toWebString(int32_t c);
    static int32_t getThis(int32_t c) { return c; }
    static void validate(int32_t) {}

    static int32_t boundChannel(int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }
    // A 0..1 float as a channel byte: halves round up, NaN gives 0, out of range clamps.
    static int32_t floatToChannel(double value);
    static int32_t multiply(int32_t lhs, int32_t rhs);
    static int32_t add(int32_t lhs, int32_t rhs);
    static int32_t subtract(int32_t lhs, int32_t rhs);

    // Colour models, recomputed from the channels on every read.
    static double maxColor(int32_t c);
    static double minColor(int32_t c);
    static double get_hue(int32_t c);
    static double get_saturation(int32_t c);
    static double get_brightness(int32_t c);
    static double get_lightness(int32_t c);
    static double get_cyan(int32_t c);
    static double get_magenta(int32_t c);
    static double get_yellow(int32_t c);
    static double get_black(int32_t c);
    // Writes keep the alpha channel and yield the value given.
    static double set_hue(int32_t& c, double value);
    static double set_saturation(int32_t& c, double value);
    static double set_brightness(int32_t& c, double value);
    static double set_lightness(int32_t& c, double value);
    static double set_cyan(int32_t& c, double value);
    static double set_magenta(int32_t& c, double value);
    static double set_yellow(int32_t& c, double value);
    static double set_black(int32_t& c, double value);

    static int32_t setHSB(int32_t& c, double hue, double saturation, double brightness, double alpha);
    static int32_t setHSL(int32_t& c, double hue, double saturation, double lightness, double alpha);
    static int32_t setCMYK(int32_t& c, double cyan, double magenta, double yellow, double black,
                           double alpha = 1);
    // A hue in no sector (-60 or below, NaN) leaves the colour as it was. Saturation is unused.
    static int32_t setHSChromaMatch(int32_t& c, double hue, double saturation, double chroma, double match,
                                    double alpha);

    static int32_t getDarkened(int32_t c, double factor = 0.2);
    static int32_t getLightened(int32_t c, double factor = 0.2);
    static int32_t getInverted(int32_t c);
    static int32_t getComplementHarmony(int32_t c);
    static PxColorHarmony getAnalogousHarmony(int32_t c, int32_t threshold = 30);
    static PxColorHarmony getSplitComplementHarmony(int32_t c, int32_t threshold = 30);
    static PxColorTriad getTriadicHarmony(int32_t c);
    static std::string getColorInfo(int32_t c);

    // Channel-wise blend; truncates, then clamps (a factor outside 0..1 extrapolates).
    static int32_t interpolate(int32_t color1, int32_t color2, double factor = 0.5);
    static std::vector<int32_t> gradient(int32_t color1, int32_t color2, int32_t steps,
                                         const std::function<double(double)>& ease = nullptr);
    static std::vector<int32_t> getHSBColorWheel(int32_t alpha = 255);
};

} // namespace pxl
