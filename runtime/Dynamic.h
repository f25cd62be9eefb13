#pragma once
#include "nlohmann/json.hpp"

#include <cstdint>
#include <string>

namespace rt
{

// The dynamic value: keeps key order, and keeps integers, floats, Booleans, strings, null,
// objects and arrays apart.
using Dynamic = nlohmann::ordered_json;

// A dynamic value taken "as a number": numbers as they are, Booleans 1 or 0, text through
// parseFloat, anything else NaN.
double asNumber(const Dynamic& value);
// "As an integer": integers as they are (wrapped to 32 bits), floats through toInt, text through
// the lenient parseInt, Booleans 1 or 0, anything else 0.
int32_t asInt(const Dynamic& value);
// "As a Bool": Booleans as they are, numbers true unless 0 or NaN, text true unless empty,
// null false, objects and arrays true.
bool asBool(const Dynamic& value);
// "As text": text as it is, numbers in the standard number text, Booleans "true"/"false",
// null "null", objects and arrays as compact JSON.
std::string asText(const Dynamic& value);

// The field of an object, or null when the value is not an object or lacks it. Never inserts.
const Dynamic& field(const Dynamic& object, const std::string& name);

} // namespace rt
