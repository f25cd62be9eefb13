/*
 * Makes pictures from JSON sources: the "generator" field selects a function from a registry,
 * which then receives the remaining settings as JsonFields. The registry is one shared map, and
 * the public functions take registryMutex before they touch it, since registry() itself does not
 * lock. The built-in generators read their settings through JsonFields, so a bad value is reported
 * against the source file.
 */
#include "tools/assetc/ImageGenerators.h"

#include "tools/assetc/CompileError.h"
#include "tools/assetc/JsonSource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace assetc
{

namespace
{

constexpr int kMaxSide = 8192;

// Blends each 8-bit channel on its own, alpha included. From 0 to 255 at t 0.5 a channel comes to
// 127.5, which lround takes to 128.
uint32_t lerpColor(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        double ca = (a >> shift) & 0xFF;
        double cb = (b >> shift) & 0xFF;
        auto c = static_cast<uint32_t>(std::lround(ca + (cb - ca) * t));
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

Image solid(const JsonFields& p)
{
    int w = p.integer("width", nullptr, 1, kMaxSide);
    int h = p.integer("height", nullptr, 1, kMaxSide);
    return Image(w, h, p.color("color", nullptr));
}

// Colour from "from" to "to" along a direction; t runs 0..1 from the first to the last pixel
// centre so both end colours appear exactly.
Image gradient(const JsonFields& p)
{
    int w = p.integer("width", nullptr, 1, kMaxSide);
    int h = p.integer("height", nullptr, 1, kMaxSide);
    uint32_t from = p.color("from", nullptr);
    uint32_t to = p.color("to", nullptr);
    std::string direction = p.text("direction", "vertical");
    // n pixels have n - 1 steps between them: a height of 5 gives t 0, 0.25, 0.5, 0.75 and 1. A
    // single pixel divides by 1 instead of 0 and takes the "from" colour.
    auto span = [](int n) { return n > 1 ? double(n - 1) : 1.0; };
    std::function<double(int, int)> position;
    if (direction == "vertical")
        position = [&](int, int y) { return y / span(h); };
    else if (direction == "horizontal")
        position = [&](int x, int) { return x / span(w); };
    else if (direction == "diagonal")
        position = [&](int x, int y) { return (x + y) / span(w + h - 1); };
    else if (direction == "radial")
    {
        double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
        // The radius reaches the corner pixels, so those get the "to" colour. The tiny floor
        // avoids 0 / 0 in a 1x1 picture.
        double radius = std::max(std::hypot(cx, cy), 1e-9);
        // Captures by copy, because cx, cy and radius end with this block while `position` is
        // called after it.
        position = [=](int x, int y) { return std::min(1.0, std::hypot(x - cx, y - cy) / radius); };
    }
    else
        p.fail("direction must be vertical, horizontal, diagonal or radial, got '" + direction + "'");
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.set(x, y, lerpColor(from, to, position(x, y)));
    return image;
}

std::mutex registryMutex;

// Built on the first call, so it is ready even for registrations made during static
// initialisation. Call it with registryMutex held.
std::map<std::string, ImageGenerator>& registry()
{
    static std::map<std::string, ImageGenerator> generators{{"solid", solid}, {"gradient", gradient}};
    return generators;
}

} // namespace

void registerImageGenerator(const std::string& name, ImageGenerator generator)
{
    std::lock_guard lock(registryMutex);
    // A name already present is replaced, built-in ones included.
    registry()[name] = std::move(generator);
}

std::vector<std::string> imageGeneratorNames()
{
    std::lock_guard lock(registryMutex);
    std::vector<std::string> names;
    for (const auto& entry : registry())
        names.push_back(entry.first);
    return names;
}

Image generateImage(const std::string& jsonText, const std::string& fileName)
{
    nlohmann::ordered_json json = parseJsonSource(jsonText, fileName);
    if (!json.is_object())
        throw CompileError(fileName, 0, "expected a JSON object");
    JsonFields params(json, fileName);
    std::string name = params.text("generator", nullptr);
    ImageGenerator generator;
    {
        // The lock covers only the lookup. The generator is copied and run unlocked, so a slow
        // picture holds up no other thread and a generator may use the registry itself without a
        // deadlock.
        std::lock_guard lock(registryMutex);
        auto found = registry().find(name);
        if (found == registry().end())
            params.fail("unknown generator '" + name + "'");
        generator = found->second;
    }
    return generator(params);
}

} // namespace assetc
