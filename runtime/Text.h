#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace rt
{

// The bytes of `text` from `start` up to `end`, each clamped to the text; an end before the start
// swaps the two, so the result is never an error.
inline std::string substring(std::string_view text, int64_t start, int64_t end)
{
    const auto length = static_cast<int64_t>(text.size());
    start = std::clamp<int64_t>(start, 0, length);
    end = std::clamp<int64_t>(end, 0, length);
    if (start > end)
        std::swap(start, end);
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

} // namespace rt
