#pragma once
#include "runtime/Dynamic.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace displaykit
{

// The text form of a save slot's record.
//
// Every value is a type letter and its payload: "n" null, "t"/"f" Booleans, "z" zero, "i42",
// "d0.5" ("%.15g"), "k"/"m"/"p" NaN and infinities, "y<len>:<percent-encoded text>" a new string,
// "R<index>" a string already written, "a ... h" arrays (runs of nulls "u<count>"),
// "o <key> <value> ... g" objects and "b <key> <value> ... h" string maps.
//
// The reader takes slot files as outside input: lengths, counts, indices and nesting are
// bounded, and the writer refuses what the reader would refuse, so a save that was written can
// always be read back.
class SlotCodec
{
public:
    static constexpr int kMaxDepth = 100;
    static constexpr size_t kMaxValues = size_t{1} << 20;
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;
    // All decoded strings together, repeats through "R" included.
    static constexpr size_t kMaxStringBytes = size_t{64} << 20;

    // Throws rt::Error when the value is beyond the limits above.
    static std::string encode(const rt::Dynamic& value);

    // Reads one value from the start of text; what follows it is ignored. Throws rt::Error,
    // whose message says what is wrong and where, never what the text holds.
    static rt::Dynamic decode(std::string_view text);
};

} // namespace displaykit
