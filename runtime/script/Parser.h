#pragma once
#include "runtime/script/Expr.h"
#include "runtime/script/ScriptError.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::script
{

// Turns a line of script into one expression (several statements become a block).
//
// The language: numbers (decimal, "0x" hexadecimal), strings in double or single quotes, true,
// false, null; array literals [a, b] and record literals {a: 1} (with allowJSON also {"a": 1});
// names; member reads and writes (a.b, a.b = 3, a[i]); calls; unary - ! ++ --; * / %; + -; the
// comparisons; == !=; && ||; c ? a : b; = += -= *= /=; `var x = 3` (with allowTypes also
// `var x : Int = 3`); blocks; statements separated by ";"; if / else, while, for (i in 0...n),
// for (x in list), break, continue; // and /* */ comments.
//
// Hostile text is refused, never followed: a text longer than MAX_LENGTH bytes, and nesting
// deeper than MAX_DEPTH (brackets, operators, chains), raise a ParseError like any other fault.
class Parser
{
public:
    static constexpr size_t MAX_LENGTH = 65536;
    static constexpr int MAX_DEPTH = 100;

    // Record keys may be quoted, as in JSON.
    bool allowJSON = false;
    // `var` may carry a type annotation.
    bool allowTypes = false;

    // Throws ParseError; `origin` names the text in its messages.
    ExprPtr parseString(std::string_view text, const std::string& origin = "script");
};

} // namespace rt::script
