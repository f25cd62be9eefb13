#include "tools/assetc/JsonSource.h"

#include "tools/assetc/CompileError.h"

#include "tools/assetc/Image.h"

#include <algorithm>
#include <sstream>

namespace assetc
{

nlohmann::ordered_json parseJsonSource(const std::string& text, const std::string& fileName)
{
    try
    {
        return nlohmann::ordered_json::parse(text);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        size_t end = std::min(e.byte, text.size());
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
        std::string message = e.what();
        // Keep the parser's own explanation, without its "[json.exception...]" prefix.
        size_t colon = message.find("syntax error");
        throw CompileError(fileName, line,
                           "invalid JSON: " + (colon == std::string::npos ? message : message.substr(colon)));
    }
}

} // namespace assetc

namespace assetc
{

// Only a reference to `json` is kept, so the object must outlive this reader; the file name and
// `where` are stored as own strings.
JsonFields::JsonFields(const nlohmann::ordered_json& json, const std::string& fileName, std::string where)
    : json_(json), file_(fileName), where_(std::move(where))
{
    if (!json_.is_object())
        fail("expected a JSON object");
}

// Always throws, which lets the getters use it as a guard and go on to read the value.
void JsonFields::fail(const std::string& text) const
{
    throw CompileError(file_, 0, where_.empty() ? text : where_ + ": " + text);
}

int JsonFields::integer(const char* key, const int* fallback, int min, int max) const
{
    auto it = json_.find(key);
    if (it == json_.end())
    {
        if (!fallback)
            fail(std::string("missing field '") + key + "'");
        return *fallback;
    }
    // The type is tested first. A value written 5.0 is parsed as floating point and refused; both
    // limits are inclusive.
    if (!it->is_number_integer() || *it < min || *it > max)
        fail(std::string("'") + key + "' must be a whole number from " + std::to_string(min) + " to " +
             std::to_string(max));
    return it->get<int>();
}

double JsonFields::number(const char* key, const double* fallback, double min, double max) const
{
    auto it = json_.find(key);
    if (it == json_.end())
    {
        if (!fallback)
            fail(std::string("missing field '") + key + "'");
        return *fallback;
    }
    // Written as "not inside the range" so that a NaN, which fails every comparison, is refused
    // too. Whole numbers are accepted.
    if (!it->is_number() || !(it->get<double>() >= min && it->get<double>() <= max))
    {
        std::ostringstream range;
        range << "'" << key << "' must be a number from " << min << " to " << max;
        fail(range.str());
    }
    return it->get<double>();
}

double JsonFields::number(const char* key, double fallback) const
{
    // The wide limits stand for no practical range. The fallback itself is not checked against
    // them.
    return number(key, &fallback, -1e300, 1e300);
}

bool JsonFields::boolean(const char* key, bool fallback) const
{
    auto it = json_.find(key);
    if (it == json_.end())
        return fallback;
    if (!it->is_boolean())
        fail(std::string("'") + key + "' must be true or false");
    return it->get<bool>();
}

uint32_t JsonFields::color(const char* key, const uint32_t* fallback) const
{
    auto it = json_.find(key);
    if (it == json_.end())
    {
        if (!fallback)
            fail(std::string("missing field '") + key + "'");
        return *fallback;
    }
    uint32_t argb = 0;
    // The string test must come first, as get<std::string>() on another type throws the library's
    // own error instead of a CompileError.
    if (!it->is_string() || !parseColor(it->get<std::string>(), argb))
        fail(std::string("'") + key + "' must be a colour text \"AARRGGBB\" or \"RRGGBB\"");
    return argb;
}

// Only a null fallback makes the field required; an empty text is a valid default.
std::string JsonFields::text(const char* key, const char* fallback) const
{
    auto it = json_.find(key);
    if (it == json_.end())
    {
        if (!fallback)
            fail(std::string("missing field '") + key + "'");
        return fallback;
    }
    if (!it->is_string())
        fail(std::string("'") + key + "' must be a text");
    return it->get<std::string>();
}

} // namespace assetc
