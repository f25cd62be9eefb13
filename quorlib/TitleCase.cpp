/*
 * Splits a line at spaces, capitalises the words that aren't on a list of exceptions, traces the
 * word list and joins it back with single spaces. Matching against the list is case-sensitive, and
 * only a word's first code point is rewritten.
 */
#include "quorlib/TitleCase.h"

#include "pxl/util/PxUnicodeUtil.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <cwctype>
#include <locale.h>

namespace quorlib
{

const std::vector<std::string> TitleCase::exempt = {"a",  "an", "the", "at",  "by", "for", "in", "of",
                                                    "on", "to", "up",  "and", "as", "but", "or", "nor"};

namespace
{
// Upper case of one code point by Unicode rules, whatever the process locale is.
int32_t upper(int32_t code)
{
    // Built on the first call and kept for the life of the process. If the locale can't be
    // created, code points from 0x80 up come back unchanged.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (code < 0x80)
        return (code >= 'a' && code <= 'z') ? code - 32 : code;
    return unicode ? int32_t(towupper_l(wint_t(code), unicode)) : code;
}

std::string capitalised(const std::string& word)
{
    if (word.empty())
        return word;
    size_t pos = 0;
    int32_t first = pxl::PxUnicodeUtil::decodeAt(word, pos);
    std::string result;
    pxl::PxUnicodeUtil::appendCodePoint(result, upper(first));
    result.append(word, pos);
    return result;
}
} // namespace

std::string TitleCase::toTitleCase(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    for (;;)
    {
        size_t space = text.find(' ', start);
        words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    // For "the end  of" the words are "the", "end", "" and "of"; the empty one survives, so the
    // join restores both spaces: "the End  of".
    for (auto& word : words)
        if (std::find(exempt.begin(), exempt.end(), word) == exempt.end())
            word = capitalised(word);

    rt::trace(rt::Dynamic(words),
              rt::PosInfos{"quorlib/TitleCase", 19, "quorlib.TitleCase", "toTitleCase", {}});

    std::string result;
    for (size_t i = 0; i < words.size(); ++i)
        result += (i ? " " : "") + words[i];
    return result;
}

} // namespace quorlib
