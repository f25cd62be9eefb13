/*
 * Compiles a pattern with PCRE2 and runs searches and replacements with the result. The
 * constructor throws on a bad pattern, so the other methods use code_ without checking it. test
 * and searchAll go through search, while replace leaves the matching to pcre2_substitute. On both
 * paths a UTF-8 error counts as no match, and other PCRE2 failures become rt::Error.
 */
#include "runtime/Regex.h"

#include "runtime/Error.h"

// Must come before pcre2.h, which uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace rt
{

// Owns the compiled pattern and frees it once, when the last Regex sharing it goes. The free
// function accepts null, which the constructor relies on when compilation fails.
struct Regex::Code
{
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

namespace
{
struct MatchDataFree
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

std::string errorText(int code)
{
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

// pcre2_match's answer for a subject that is not valid UTF-8.
bool isUtfError(int rc)
{
    // The error codes are negative and run downward from ERR1 to ERR21, so ERR1 is the upper
    // bound.
    return rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21;
}

PCRE2_SPTR units(std::string_view text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}
} // namespace

const std::optional<std::string>& Regex::Match::group(size_t index) const
{
    // Lets an index past the last group return a reference that stays valid, reading like a group
    // that took no part.
    static const std::optional<std::string> none;
    return index < groups.size() ? groups[index] : none;
}

Regex::Regex(std::string_view pattern, unsigned flags) : pattern_(pattern)
{
    uint32_t options = PCRE2_UTF;
    if (flags & CASELESS)
        options |= PCRE2_CASELESS;
    if (flags & MULTILINE)
        options |= PCRE2_MULTILINE;
    if (flags & DOTALL)
        options |= PCRE2_DOTALL;
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto code = std::make_shared<Code>();
    code->code = pcre2_compile(units(pattern), pattern.size(), options, &error, &offset, nullptr);
    if (!code->code)
        throw Error("Invalid regular expression \"" + pattern_ + "\": " + errorText(error) + " at offset " +
                    std::to_string(offset));
    code_ = std::move(code);
}

std::optional<Regex::Match> Regex::search(std::string_view subject, size_t from) const
{
    // An offset equal to the size is allowed, since an empty match can sit at the very end. Beyond
    // it PCRE2 would report a bad offset, which would end in the throw below.
    if (from > subject.size())
        return std::nullopt;
    MatchData data(pcre2_match_data_create_from_pattern(code_->code, nullptr));
    if (!data)
        throw Error("Out of memory for a regular expression match");
    // The whole subject is passed with a start offset instead of a cut-off tail, so ^ and
    // lookbehind still see the text before it. The offset must fall on the start of a character;
    // one inside a UTF-8 sequence is an error that throws.
    const int rc = pcre2_match(code_->code, units(subject), subject.size(), from, 0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH || isUtfError(rc))
        return std::nullopt;
    if (rc < 0)
        throw Error("Regular expression \"" + pattern_ + "\" failed: " + errorText(rc));
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    Match match;
    match.start = ovector[0];
    match.end = ovector[1];
    const uint32_t count = pcre2_get_ovector_count(data.get());
    match.groups.resize(count);
    // rc is one more than the highest group that was set. For (a)|(b) on "a" rc is 2 and count is
    // 3, so group 2 keeps its nullopt; on "b" rc is 3 and group 1 is PCRE2_UNSET.
    for (uint32_t i = 0; i < count && static_cast<int>(i) < rc; ++i)
        if (ovector[2 * i] != PCRE2_UNSET)
            match.groups[i] =
                std::string(subject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]));
    return match;
}

bool Regex::test(std::string_view subject) const
{
    return search(subject).has_value();
}

std::vector<Regex::Match> Regex::searchAll(std::string_view subject) const
{
    std::vector<Match> matches;
    size_t from = 0;
    // For a* over "baa" this finds an empty match at 0, then 1 to 3, then an empty match at 3,
    // where the walk stops.
    while (auto match = search(subject, from))
    {
        matches.push_back(std::move(*match));
        const Match& last = matches.back();
        if (last.end > last.start)
        {
            from = last.end;
            continue;
        }
        // An empty match moves on by one character (a whole UTF-8 sequence), so the walk ends.
        if (last.end >= subject.size())
            break;
        from = last.end + 1;
        while (from < subject.size() && (static_cast<unsigned char>(subject[from]) & 0xC0) == 0x80)
            ++from;
    }
    return matches;
}

std::string Regex::replace(std::string_view subject, std::string_view replacement, bool all) const
{
    // Makes a call whose buffer is too small go on to work out the size needed; the second attempt
    // depends on it.
    uint32_t options = PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    if (all)
        options |= PCRE2_SUBSTITUTE_GLOBAL;
    // A first guess that may be too small. Replacing each a in "aaa" with ten characters starts
    // with 29 bytes but needs 31, counting the terminating zero, so the second attempt runs with
    // 31.
    std::string out(subject.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        PCRE2_SIZE length = out.size();
        const int rc = pcre2_substitute(code_->code, units(subject), subject.size(), 0, options, nullptr,
                                        nullptr, units(replacement), replacement.size(),
                                        reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc >= 0)
        {
            // On success length leaves out the terminating zero, so this trims the buffer to the
            // text alone.
            out.resize(length);
            return out;
        }
        if (isUtfError(rc))
            return std::string(subject);
        if (rc != PCRE2_ERROR_NOMEMORY)
            throw Error("Cannot replace with \"" + std::string(replacement) + "\": " + errorText(rc));
        // The first try was too small: length now holds the size needed.
        out.assign(length, '\0');
    }
    throw Error("Cannot replace with \"" + std::string(replacement) + "\": the result did not fit");
}

} // namespace rt
