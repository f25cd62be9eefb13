#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt
{

// A regular expression over UTF-8 text, compiled once when it is made and shared by its copies;
// every match gets match data of its own, so one Regex may be used from any thread. Offsets are
// byte offsets. A subject that is not valid UTF-8 never matches (and is never changed by replace).
class Regex
{
public:
    enum Flags : unsigned
    {
        NONE = 0,
        CASELESS = 1u << 0,
        // ^ and $ also match at line breaks.
        MULTILINE = 1u << 1,
        // . also matches a line break.
        DOTALL = 1u << 2,
    };

    // One match: the whole match is group 0. A group that took no part is nullopt.
    struct Match
    {
        size_t start = 0;
        size_t end = 0;
        std::vector<std::optional<std::string>> groups;

        const std::optional<std::string>& group(size_t index) const;
    };

    // Throws rt::Error("Invalid regular expression \"<pattern>\": <reason> at offset <n>").
    explicit Regex(std::string_view pattern, unsigned flags = NONE);

    // Whether the pattern matches anywhere in the subject (a pattern anchored with ^...$ asks
    // about the whole subject).
    bool test(std::string_view subject) const;
    // The first match at or after the byte offset; nullopt when there is none or the offset is
    // past the end.
    std::optional<Match> search(std::string_view subject, size_t from = 0) const;
    // Every match that does not overlap the one before, from the start.
    std::vector<Match> searchAll(std::string_view subject) const;
    // The subject with the first match (or every match) replaced. In the replacement $1 or ${1}
    // stands for a group, $0 for the whole match and $$ for a dollar sign. Throws rt::Error for a
    // replacement that names a group the pattern lacks.
    std::string replace(std::string_view subject, std::string_view replacement, bool all = true) const;

    const std::string& pattern() const { return pattern_; }

private:
    struct Code;
    std::string pattern_;
    std::shared_ptr<const Code> code_;
};

} // namespace rt
