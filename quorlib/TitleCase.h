#pragma once
#include <string>
#include <vector>

namespace quorlib
{

// Title case for a line of words: every word gets a capital first letter, except the short English
// function words below, which keep their case wherever they stand.
class TitleCase
{
public:
    static const std::vector<std::string> exempt;

    // Words are split at single spaces, so runs of spaces survive; only a word's first character
    // changes. Each call traces the resulting words.
    static std::string toTitleCase(const std::string& text);
};

} // namespace quorlib
