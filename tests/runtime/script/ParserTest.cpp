/*
 * Feeds short script texts to the parser and checks either the shape of the tree it returns or the
 * message and position of the ParseError it throws; nothing is evaluated. A parser with default
 * options is set against one with quoted keys and type annotations switched on. Several tests
 * reuse one parser for many texts, also after a throw, so parseString must start afresh on each
 * call.
 */
#include "runtime/script/Parser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using rt::script::Expr;
using rt::script::ParseError;
using rt::script::Parser;

namespace
{
// Joins by appending: GCC 12 warns wrongly (array-bounds) on chains of string temporaries.
std::string cat(std::initializer_list<std::string> parts)
{
    std::string all;
    for (const std::string& part : parts)
        all += part;
    return all;
}

Parser consoleParser()
{
    Parser p;
    p.allowJSON = true;
    p.allowTypes = true;
    return p;
}
} // namespace

// Every fault names its place (line and column from 1) and what was expected there.
TEST(ScriptParser, ErrorsNamePlaceAndExpectation)
{
    struct Case
    {
        const char* text;
        int line;
        int column;
        const char* message;
    };
    // Columns count from 1, and running out of text points one past the last character: "1 +" has
    // three characters, so column 4. An unclosed string or comment is reported where it opens
    // instead, and a bad assignment target at the operator, not at the target. A newline restarts
    // the column, so the ')' after two spaces on the second line is at 2:3.
    const Case cases[] = {
        {"1 +", 1, 4, "Expected an expression, found the end of the text"},
        {"(1", 1, 3, "Expected ')', found the end of the text"},
        {"a b", 1, 3, "Expected ';', found 'b'"},
        {"var = 1", 1, 5, "Expected a variable name, found '='"},
        {"var if = 1", 1, 5, "Expected a variable name, found 'if'"},
        {"1 = 2", 1, 3, "Expected a name, a member or an element before '='"},
        {"f()++", 1, 4, "Expected a name, a member or an element before '++'"},
        {"'abc", 1, 1, "Expected the closing ' of the string"},
        {"\"a\\q\"", 1, 3, "Expected an escape (\\n \\t \\r \\\\ \\\" \\'), found '\\q'"},
        {"1 # 2", 1, 3, "Unexpected character '#'"},
        {"1 \x01", 1, 3, "Unexpected character byte 0x01"},
        {"12abc", 1, 3, "Expected a separator after the number 12"},
        {"0x", 1, 1, "Expected one to eight hexadecimal digits after 0x"},
        {"a.1", 1, 3, "Expected a member name after '.', found the number 1"},
        {"x[1", 1, 4, "Expected ']', found the end of the text"},
        {"break", 1, 1, "Expected 'break' inside a loop"},
        {"for (i 0...3) 1", 1, 8, "Expected 'in', found the number 0"},
        {"if 1", 1, 4, "Expected '(', found the number 1"},
        {"{a: 1", 1, 6, "Expected '}', found the end of the text"},
        {"{a: 1,, b: 2}", 1, 7, "Expected a field name, found ','"},
        {"{ 1;", 1, 5, "Expected '}', found the end of the text"},
        {"/* open", 1, 1, "Expected the end of the comment, found the end of the text"},
        {"var x : = 1", 1, 9, "Expected a type name, found '='"},
        {"1 +\n  )", 2, 3, "Expected an expression, found ')'"},
    };
    Parser parser = consoleParser();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            parser.parseString(c.text);
            // Records the failure without leaving the loop, so one wrongly accepted text does not
            // hide the remaining cases.
            ADD_FAILURE() << "parsed";
        }
        catch (const ParseError& e)
        {
            EXPECT_EQ(e.message, c.message);
            EXPECT_EQ(e.line, c.line);
            EXPECT_EQ(e.column, c.column);
            // what() carries the position in front of the bare message, as in "script:1:4:
            // Expected an expression, found the end of the text".
            EXPECT_EQ(std::string(e.what()), cat({"script:", std::to_string(c.line), ":",
                                                  std::to_string(c.column), ": ", c.message}));
        }
    }
}

TEST(ScriptParser, OptionsGateQuotedKeysAndTypes)
{
    Parser plain;
    EXPECT_THROW(plain.parseString("{\"a\": 1}"), ParseError);
    EXPECT_THROW(plain.parseString("var x : Int = 3"), ParseError);
    // Bare keys and untyped declarations need neither option.
    EXPECT_NO_THROW(plain.parseString("{a: 1}"));
    EXPECT_NO_THROW(plain.parseString("var x = 3"));

    Parser console = consoleParser();
    EXPECT_NO_THROW(console.parseString("{\"a\": 1}"));
    {
        auto e = console.parseString("var x : Array<pxl.PxSprite> = []");
        ASSERT_EQ(e->kind, Expr::Kind::Var);
        EXPECT_EQ(e->name, "x");
        // The annotation is kept as text, with its dots and angle brackets.
        EXPECT_EQ(e->type, "Array<pxl.PxSprite>");
    }
}

TEST(ScriptParser, ShapesOfStatementsAndPrecedence)
{
    Parser parser = consoleParser();
    // One statement comes back as itself, several as a block that keeps its declarations.
    auto single = parser.parseString("a.b = 3");
    EXPECT_EQ(single->kind, Expr::Kind::Assign);
    EXPECT_EQ(single->args[0]->kind, Expr::Kind::Field);
    auto several = parser.parseString("var a = 1; a");
    ASSERT_EQ(several->kind, Expr::Kind::Block);
    // A block that opened a scope would drop its declarations at its end, and a later command
    // could not see `a`.
    EXPECT_FALSE(several->opensScope);
    EXPECT_EQ(several->args.size(), 2u);
    EXPECT_EQ(parser.parseString("")->kind, Expr::Kind::Block);
    EXPECT_TRUE(parser.parseString("{ 1; }")->opensScope);
    // Empty braces are an empty record, while a statement inside them makes a scoped block.
    EXPECT_EQ(parser.parseString("{}")->kind, Expr::Kind::RecordDecl);
    // * binds tighter than +, + tighter than <, < tighter than &&, && tighter than ||.
    auto e = parser.parseString("a || b && c < d + e * f");
    // The operators appear from loosest to tightest, so each one is the right operand of the one
    // before: a || (b && (c < (d + (e * f)))). Every args[1] goes one level down.
    EXPECT_EQ(e->name, "||");
    EXPECT_EQ(e->args[1]->name, "&&");
    EXPECT_EQ(e->args[1]->args[1]->name, "<");
    EXPECT_EQ(e->args[1]->args[1]->args[1]->name, "+");
    EXPECT_EQ(e->args[1]->args[1]->args[1]->args[1]->name, "*");
    // "0...5" is a range of two integers, not the float "0." followed by "..5".
    auto range = parser.parseString("for (i in 0...5) i");
    EXPECT_EQ(range->args[0]->kind, Expr::Kind::Range);
    // "if (a) b; else c" is one statement.
    EXPECT_EQ(parser.parseString("if (a) b; else c")->args.size(), 3u);
}

// Hostile text is refused with a ParseError, never followed into a deep recursion.
TEST(ScriptParser, RefusesTooLongAndTooDeep)
{
    Parser parser = consoleParser();
    auto refuses = [&](const std::string& text, const std::string& message)
    {
        try
        {
            parser.parseString(text);
            ADD_FAILURE() << "parsed " << text.substr(0, 40);
        }
        catch (const ParseError& e)
        {
            // Only a part of the message is compared, so the position and the rest of the wording
            // stay free here.
            EXPECT_NE(e.message.find(message), std::string::npos) << e.message;
        }
    };
    const std::string deep = "nested deeper than 100 levels";
    // This text has 10001 bytes, well under the length limit, so it is the depth limit that
    // refuses it.
    refuses(cat({std::string(5000, '('), "1", std::string(5000, ')')}), deep);
    refuses(cat({std::string(5000, '['), std::string(5000, ']')}), deep);
    refuses(cat({std::string(5000, '-'), "1"}), deep);
    refuses(cat({std::string(5000, '!'), "a"}), deep);
    // No brackets nest here, but the sum groups to the left as ((1+1)+1)+..., so the tree gets a
    // level deeper with each term. The chained calls below grow the same way.
    std::string chain = "1";
    for (int i = 0; i < 3000; ++i)
        chain += "+1";
    refuses(chain, deep);
    std::string calls = "f";
    for (int i = 0; i < 3000; ++i)
        calls += "(1)";
    refuses(calls, deep);
    std::string assigns;
    for (int i = 0; i < 3000; ++i)
        assigns += "a=";
    refuses(assigns + "1", deep);
    // Spaces alone nest nothing, which leaves the length as the sole reason to refuse; exactly
    // MAX_LENGTH bytes are still accepted.
    refuses(std::string(Parser::MAX_LENGTH + 1, ' '), "longer than 65536 bytes");
    // Just inside the limits parses.
    EXPECT_NO_THROW(parser.parseString(std::string(Parser::MAX_LENGTH, ' ')));
    EXPECT_NO_THROW(parser.parseString(cat({std::string(40, '('), "1", std::string(40, ')')})));
}
