#include "runtime/Dynamic.h"

#include "runtime/Number.h"

#include <limits>

namespace rt
{

double asNumber(const Dynamic& value)
{
    switch (value.type())
    {
    case Dynamic::value_t::number_integer:
        return static_cast<double>(value.get<int64_t>());
    case Dynamic::value_t::number_unsigned:
        return static_cast<double>(value.get<uint64_t>());
    case Dynamic::value_t::number_float:
        return value.get<double>();
    case Dynamic::value_t::boolean:
        return value.get<bool>() ? 1.0 : 0.0;
    case Dynamic::value_t::string:
        return parseFloat(value.get_ref<const std::string&>());
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

int32_t asInt(const Dynamic& value)
{
    switch (value.type())
    {
    case Dynamic::value_t::number_integer:
        return wrap32(value.get<int64_t>());
    case Dynamic::value_t::number_unsigned:
        return wrap32(static_cast<int64_t>(value.get<uint64_t>()));
    case Dynamic::value_t::number_float:
        return toInt(value.get<double>());
    case Dynamic::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case Dynamic::value_t::string:
        return parseIntOr0(value.get_ref<const std::string&>());
    default:
        return 0;
    }
}

bool asBool(const Dynamic& value)
{
    switch (value.type())
    {
    case Dynamic::value_t::null:
    case Dynamic::value_t::discarded:
        return false;
    case Dynamic::value_t::boolean:
        return value.get<bool>();
    case Dynamic::value_t::string:
        return !value.get_ref<const std::string&>().empty();
    case Dynamic::value_t::number_integer:
    case Dynamic::value_t::number_unsigned:
    case Dynamic::value_t::number_float:
    {
        double d = asNumber(value);
        return d != 0.0 && !isNaN(d);
    }
    default:
        return true;
    }
}

std::string asText(const Dynamic& value)
{
    switch (value.type())
    {
    case Dynamic::value_t::string:
        return value.get<std::string>();
    case Dynamic::value_t::number_integer:
        return toString(value.get<int64_t>());
    case Dynamic::value_t::number_unsigned:
        return toString(value.get<uint64_t>());
    case Dynamic::value_t::number_float:
        return toString(value.get<double>());
    case Dynamic::value_t::boolean:
        return toString(value.get<bool>());
    case Dynamic::value_t::null:
    case Dynamic::value_t::discarded:
        return "null";
    default:
        return value.dump(-1, ' ', false, Dynamic::error_handler_t::replace);
    }
}

const Dynamic& field(const Dynamic& object, const std::string& name)
{
    static const Dynamic null;
    if (!object.is_object())
        return null;
    auto it = object.find(name);
    return it == object.end() ? null : *it;
}

} // namespace rt
