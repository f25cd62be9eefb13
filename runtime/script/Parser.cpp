/*
 * Turns script text into one Expr tree in two passes: tokenize() cuts the whole text into tokens_,
 * then a recursive-descent parser walks that list with the cursor pos_. Each grammar level calls
 * the next tighter one, from parseStatements through parseExpr and parseBinary down to
 * parsePrimary, which starts over for anything in brackets. Nodes are built bottom-up by node(),
 * which derives depth and size from children that must already be finished. Two separate limits
 * apply, one on the recursion of the parser and one on the height of the tree. Every fault goes
 * through fail(), which throws, so a caller gets either a complete tree or a ParseError.
 */
#include "runtime/script/Parser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace rt::script
{

namespace
{

// Keywords have no type of their own: they arrive as Name and are told apart by their text. End
// closes the token list.
enum class Tok
{
    End,
    Number,
    String,
    Name,
    Op // punctuation and operators, in `text`
};

// For a String, `text` holds the decoded content without its quotes; `number` is filled in for
// Number alone. `position` is a byte offset into the source, which fail() turns into a line and
// column when it is needed.
struct Token
{
    Tok type = Tok::End;
    std::string text;
    double number = 0;
    size_t position = 0;
};

// Longest first, so "..." wins over "." and "==" over "=".
constexpr const char* OPERATORS[] = {
    "...", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=", "/=", "++", "--", "+", "-", "*", "/",
    "%",   "<",  ">",  "=",  "!",  "?",  ":",  ".",  ",",  ";",  "(",  ")",  "[",  "]", "{", "}"};

// Reserved wherever expectName() is used, so also after a dot: `a.in` is refused. A quoted record
// key is not checked against this list.
const char* const KEYWORDS[] = {"var",  "if",    "else", "while", "for",     "in",
                                "true", "false", "null", "break", "continue"};

bool isKeyword(const std::string& name)
{
    for (const char* k : KEYWORDS)
        if (name == k)
            return true;
    return false;
}

bool isNameStart(char c)
{
    // The cast matters: std::isalpha is undefined for negative values, which bytes from 0x80 up
    // become where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Good for one run(): tokenize() appends to tokens_ and nothing rewinds pos_. It keeps references
// to the options and the origin and a view of the text, so all three must outlive it.
class ParserImpl
{
public:
    ParserImpl(const Parser& options, std::string_view text, const std::string& origin)
        : options_(options), text_(text), origin_(origin)
    {
    }

    ExprPtr run()
    {
        // Checked before the first token is stored, so an oversized text costs no token memory.
        // Exactly MAX_LENGTH bytes still pass; the reported position is the first byte beyond
        // them.
        if (text_.size() > Parser::MAX_LENGTH)
            fail(Parser::MAX_LENGTH,
                 "The text is longer than " + std::to_string(Parser::MAX_LENGTH) + " bytes");
        tokenize();
        // With false, a stray "}" does not end the list; it reaches parsePrimary() and is refused
        // there.
        std::vector<ExprPtr> statements = parseStatements(false);
        // A lone statement is returned bare: "a" gives an Ident, "a; b" a Block of two, and an
        // empty text a Block without children. This Block does not set opensScope, unlike one
        // written with braces.
        if (statements.size() == 1)
            return std::move(statements.front());
        return node(Expr::Kind::Block, 0, std::move(statements));
    }

private:
    // ---- errors

    [[noreturn]] void fail(size_t position, const std::string& message) const
    {
        int line = 1;
        int column = 1;
        for (size_t i = 0; i < position && i < text_.size(); ++i)
        {
            if (text_[i] == '\n')
            {
                ++line;
                column = 1;
            }
            else
                ++column;
        }
        throw ParseError(origin_, position, line, column, message);
    }

    static std::string describe(const Token& t)
    {
        switch (t.type)
        {
        case Tok::End:
            return "the end of the text";
        case Tok::Number:
            return "the number " + t.text;
        case Tok::String:
            return "a string";
        case Tok::Name:
            return "'" + t.text + "'";
        case Tok::Op:
            return "'" + t.text + "'";
        }
        return "?";
    }

    // Reports the token under the cursor, so call it before that token is consumed.
    [[noreturn]] void expected(const std::string& what) const
    {
        fail(peek().position, "Expected " + what + ", found " + describe(peek()));
    }

    // ---- tokens

    void tokenize()
    {
        // Each round skips blanks and comments, then reads one token. A comment restarts the
        // round, so blanks and comments may follow each other in any mix.
        size_t i = 0;
        const size_t n = text_.size();
        while (true)
        {
            while (i < n && std::isspace(static_cast<unsigned char>(text_[i])))
                ++i;
            if (i + 1 < n && text_[i] == '/' && text_[i + 1] == '/')
            {
                while (i < n && text_[i] != '\n')
                    ++i;
                continue;
            }
            if (i + 1 < n && text_[i] == '/' && text_[i + 1] == '*')
            {
                const size_t close = text_.find("*/", i + 2);
                if (close == std::string_view::npos)
                    fail(i, "Expected the end of the comment, found the end of the text");
                i = close + 2;
                continue;
            }
            Token t;
            t.position = i;
            if (i >= n)
            {
                // The End token is pushed even for an empty text. peek() and next() depend on
                // tokens_ having this last element.
                tokens_.push_back(t);
                return;
            }
            const char c = text_[i];
            if (isDigit(c))
                i = readNumber(i, t);
            else if (c == '"' || c == '\'')
                i = readString(i, t);
            else if (isNameStart(c))
            {
                const size_t start = i;
                while (i < n && isNameChar(text_[i]))
                    ++i;
                t.type = Tok::Name;
                t.text = std::string(text_.substr(start, i - start));
            }
            else
            {
                // The first match is taken, which is why the order of OPERATORS matters. Near the
                // end of the text substr() returns fewer bytes, so a longer operator fails to
                // match instead of reading past the end.
                for (const char* op : OPERATORS)
                {
                    const std::string_view o(op);
                    if (text_.substr(i, o.size()) == o)
                    {
                        t.type = Tok::Op;
                        t.text = std::string(o);
                        i += o.size();
                        break;
                    }
                }
                // The type is still End when no operator matched. A single "&" lands here, since
                // the table has "&&" alone.
                if (t.type != Tok::Op)
                {
                    char shown[16];
                    // Unprintable bytes are shown in hexadecimal so the message stays readable; in
                    // the default C locale this covers the bytes of non-ASCII letters outside
                    // strings and comments.
                    if (std::isprint(static_cast<unsigned char>(c)))
                        std::snprintf(shown, sizeof shown, "'%c'", c);
                    else
                        std::snprintf(shown, sizeof shown, "byte 0x%02X", static_cast<unsigned char>(c));
                    fail(i, std::string("Unexpected character ") + shown);
                }
            }
            tokens_.push_back(std::move(t));
        }
    }

    // Reads the number starting at i and returns the index just past it. A sign is not part of it:
    // "-5" is the operator "-" followed by 5.
    size_t readNumber(size_t i, Token& t)
    {
        const size_t start = i;
        const size_t n = text_.size();
        t.type = Tok::Number;
        if (text_[i] == '0' && i + 1 < n && (text_[i + 1] == 'x' || text_[i + 1] == 'X'))
        {
            i += 2;
            const size_t digits = i;
            while (i < n && std::isxdigit(static_cast<unsigned char>(text_[i])))
                ++i;
            // Eight digits are 32 bits, which fits unsigned long on every platform, so strtoul
            // cannot overflow. "0xFF" gives 255; "0x" alone and nine digits are refused.
            if (i == digits || i - digits > 8)
                fail(start, "Expected one to eight hexadecimal digits after 0x");
            t.text = std::string(text_.substr(start, i - start));
            t.number = static_cast<double>(std::strtoul(t.text.c_str() + 2, nullptr, 16));
        }
        else
        {
            while (i < n && isDigit(text_[i]))
                ++i;
            // "0...5" is a range: a dot starts a fraction only when a digit follows it.
            if (i + 1 < n && text_[i] == '.' && isDigit(text_[i + 1]))
            {
                ++i;
                while (i < n && isDigit(text_[i]))
                    ++i;
            }
            if (i < n && (text_[i] == 'e' || text_[i] == 'E'))
            {
                // Looks ahead with j and moves i once a digit is certain. "2e3" is 2000, while in
                // "2e+" i stays on the "e" and the separator check below refuses it.
                size_t j = i + 1;
                if (j < n && (text_[j] == '+' || text_[j] == '-'))
                    ++j;
                if (j < n && isDigit(text_[j]))
                {
                    i = j;
                    while (i < n && isDigit(text_[i]))
                        ++i;
                }
            }
            t.text = std::string(text_.substr(start, i - start));
            // A value beyond the range of double, such as 1e999, becomes infinity without an
            // error.
            t.number = std::strtod(t.text.c_str(), nullptr);
        }
        // Keeps "12ab" from splitting into the number 12 and the name ab.
        if (i < n && isNameChar(text_[i]))
            fail(i, "Expected a separator after the number " + t.text);
        return i;
    }

    // Returns the index just past the closing quote. The other kind of quote and raw line breaks
    // may stand inside unescaped. A missing end is reported at the opening quote, since the end of
    // the text would say little about where the string began.
    size_t readString(size_t i, Token& t)
    {
        const char quote = text_[i];
        const size_t start = i++;
        t.type = Tok::String;
        while (true)
        {
            if (i >= text_.size())
                fail(start, std::string("Expected the closing ") + quote + " of the string");
            const char c = text_[i++];
            if (c == quote)
                return i;
            if (c != '\\')
            {
                t.text += c;
                continue;
            }
            if (i >= text_.size())
                fail(start, std::string("Expected the closing ") + quote + " of the string");
            const char e = text_[i++];
            switch (e)
            {
            case 'n':
                t.text += '\n';
                break;
            case 't':
                t.text += '\t';
                break;
            case 'r':
                t.text += '\r';
                break;
            case '\\':
            case '"':
            case '\'':
                t.text += e;
                break;
            default:
                // i is already past the backslash and the character after it, so i - 2 points at
                // the backslash.
                fail(i - 2,
                     "Expected an escape (\\n \\t \\r \\\\ \\\" \\'), found '\\" + std::string(1, e) + "'");
            }
        }
    }

    // Looking beyond the list yields the End token, so callers may look ahead without a bounds
    // check.
    const Token& peek(size_t ahead = 0) const
    {
        const size_t at = pos_ + ahead;
        return at < tokens_.size() ? tokens_[at] : tokens_.back();
    }

    // The type is compared as well as the text, so the string literal "(" is not taken for a
    // bracket.
    bool isOp(const char* op, size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        return t.type == Tok::Op && t.text == op;
    }

    bool isName(const char* name) const { return peek().type == Tok::Name && peek().text == name; }

    // Returns the token it consumes. The cursor stops at End, which can be returned repeatedly.
    // The reference stays valid during later parsing because tokens_ no longer changes after
    // tokenize().
    const Token& next()
    {
        const Token& t = peek();
        if (pos_ < tokens_.size() - 1)
            ++pos_;
        return t;
    }

    bool accept(const char* op)
    {
        if (!isOp(op))
            return false;
        next();
        return true;
    }

    void expectOp(const char* op)
    {
        if (!accept(op))
            expected(std::string("'") + op + "'");
    }

    std::string expectName(const std::string& what)
    {
        if (peek().type != Tok::Name || isKeyword(peek().text))
            expected(what);
        return next().text;
    }

    // ---- nodes

    // Refuses a tree deeper than MAX_DEPTH, however it was reached (left-leaning chains such as
    // 1+1+1... grow the tree without growing the parser's own recursion).
    ExprPtr node(Expr::Kind kind, size_t position, std::vector<ExprPtr> args = {})
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->position = position;
        // Null children are skipped. In a+b+c the inner sum is one level above its leaves and the
        // outer one two, so a long chain reaches the limit although parseBinary() merely loops.
        for (const ExprPtr& a : args)
            if (a)
            {
                e->depth = std::max(e->depth, a->depth + 1);
                e->size += a->size;
            }
        // Checked at each node as it is built, so the tree is given up at the first level too
        // many.
        if (e->depth > Parser::MAX_DEPTH)
            fail(position,
                 "The expression is nested deeper than " + std::to_string(Parser::MAX_DEPTH) + " levels");
        e->args = std::move(args);
        return e;
    }

    ExprPtr node(Expr::Kind kind, size_t position, std::string name, std::vector<ExprPtr> args)
    {
        // The arguments are handed on first, so a refusal for depth happens before the name is
        // set.
        ExprPtr e = node(kind, position, std::move(args));
        e->name = std::move(name);
        return e;
    }

    // Counts the parser's own recursion.
    struct Nesting
    {
        // Counts for as long as it lives, so every return path gives the level back. One pair of
        // parentheses costs two counts, in parseExpr() and parseUnary(): an expression statement
        // takes 2k + 3 counts for k pairs around a number, so 48 pairs pass and 49 fail.
        explicit Nesting(ParserImpl& p) : parser(p)
        {
            if (++parser.nesting_ > Parser::MAX_DEPTH)
                parser.fail(parser.peek().position, "The expression is nested deeper than " +
                                                        std::to_string(Parser::MAX_DEPTH) + " levels");
        }
        ~Nesting() { --parser.nesting_; }
        ParserImpl& parser;
    };

    // ---- statements

    // Statements up to the end of the text, or up to the closing "}" of a block.
    std::vector<ExprPtr> parseStatements(bool inBlock)
    {
        std::vector<ExprPtr> statements;
        while (true)
        {
            // Empty statements leave no node, so ";;a" is the same as "a".
            while (accept(";"))
            {
            }
            if (peek().type == Tok::End)
            {
                if (inBlock)
                    expected("'}'");
                return statements;
            }
            // The brace is left for parseBrace() to consume.
            if (inBlock && isOp("}"))
                return statements;
            statements.push_back(parseStatement());
            // A statement that ended with a block needs no ";" after it.
            const bool endedWithBlock =
                pos_ > 0 && tokens_[pos_ - 1].type == Tok::Op && tokens_[pos_ - 1].text == "}";
            // The test looks at the last consumed token, not at the kind of node, so the closing
            // brace of a record literal also ends a statement.
            if (!isOp(";") && peek().type != Tok::End && !(inBlock && isOp("}")) && !endedWithBlock)
                expected("';'");
        }
    }

    ExprPtr parseStatement()
    {
        Nesting nesting(*this);
        // `var` is recognized here alone, so it can be the body of an if or a loop but not an
        // operand: "1 + var x" is refused.
        if (!isName("var"))
            return parseExpr();
        const size_t at = next().position;
        ExprPtr e = node(Expr::Kind::Var, at);
        e->name = expectName("a variable name");
        if (isOp(":"))
        {
            if (!options_.allowTypes)
                fail(peek().position,
                     "Expected '=' or the end of the statement, found ':' (type annotations are off)");
            next();
            e->type = parseType();
        }
        if (accept("="))
        {
            // The node is built anew with the initializer as its child, so that node() counts the
            // value in depth and size; adding it to the first node would leave both too small.
            std::vector<ExprPtr> value;
            value.push_back(parseExpr());
            std::string name = std::move(e->name);
            std::string type = std::move(e->type);
            e = node(Expr::Kind::Var, at, std::move(name), std::move(value));
            e->type = std::move(type);
        }
        return e;
    }

    // Name(.Name)*(<Type, ...>)?
    std::string parseType()
    {
        // The type is kept as text with the blanks dropped: "Map<String, Int>" becomes
        // "Map<String,Int>". There is no ">>" operator, so the end of "A<B<C>>" arrives as two
        // separate tokens.
        Nesting nesting(*this);
        std::string type = expectName("a type name");
        while (accept("."))
            type += "." + expectName("a type name");
        if (accept("<"))
        {
            type += "<" + parseType();
            while (accept(","))
                type += "," + parseType();
            expectOp(">");
            type += ">";
        }
        return type;
    }

    // ---- expressions, lowest precedence first

    ExprPtr parseExpr()
    {
        // Assignment groups to the right because its right side is a full expression: a = b = 3
        // becomes Assign(a, Assign(b, 3)).
        Nesting nesting(*this);
        ExprPtr left = parseTernary();
        static const char* const ASSIGN[] = {"=", "+=", "-=", "*=", "/="};
        for (const char* op : ASSIGN)
            if (isOp(op))
            {
                const Token& t = next();
                // Must come before `left` is moved into the arguments.
                checkAssignable(*left, t);
                std::vector<ExprPtr> args;
                args.push_back(std::move(left));
                args.push_back(parseExpr());
                return node(Expr::Kind::Assign, t.position, op, std::move(args));
            }
        return left;
    }

    // Judges the finished node, and parentheses leave no node, so "(a) = 3" is accepted while "f()
    // = 3" and "1 = 3" are refused.
    void checkAssignable(const Expr& target, const Token& op) const
    {
        if (target.kind != Expr::Kind::Ident && target.kind != Expr::Kind::Field &&
            target.kind != Expr::Kind::Index)
            fail(op.position, "Expected a name, a member or an element before '" + op.text + "'");
    }

    // The children are condition, then-branch and else-branch. Both branches are full expressions,
    // so a ? b : c ? d : e nests to the right, and in a ? b : c = 3 the assignment belongs to the
    // else-branch.
    ExprPtr parseTernary()
    {
        ExprPtr condition = parseBinary(0);
        if (!isOp("?"))
            return condition;
        const size_t at = next().position;
        std::vector<ExprPtr> args;
        args.push_back(std::move(condition));
        args.push_back(parseExpr());
        expectOp(":");
        args.push_back(parseExpr());
        return node(Expr::Kind::Ternary, at, std::move(args));
    }

    // Binary operators by level, loosest first; each level is left-associative.
    ExprPtr parseBinary(size_t level)
    {
        // The position in this table is the precedence. "..." sits below "+", so 0...n - 1 is a
        // Range up to n - 1. A new operator must also be added to OPERATORS, or no token for it
        // will exist.
        static const std::vector<std::vector<const char*>> LEVELS = {
            {"||"}, {"&&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {"..."}, {"+", "-"}, {"*", "/", "%"}};
        if (level == LEVELS.size())
            return parseUnary();
        // In 2 + 3 * 4 the "+" level reads 2, then asks the tighter level for its right side and
        // gets 3 * 4 whole.
        ExprPtr left = parseBinary(level + 1);
        while (true)
        {
            const char* found = nullptr;
            for (const char* op : LEVELS[level])
                if (isOp(op))
                    found = op;
            if (!found)
                return left;
            const size_t at = next().position;
            std::vector<ExprPtr> args;
            args.push_back(std::move(left));
            // Asking for level + 1 makes the level group to the left: 8 - 3 - 2 is folded as (8 -
            // 3) - 2. Passing `level` here would give 8 - (3 - 2).
            args.push_back(parseBinary(level + 1));
            const std::string op = found;
            left = op == "..." ? node(Expr::Kind::Range, at, std::move(args))
                               : node(Expr::Kind::Binop, at, op, std::move(args));
        }
    }

    // Prefixes apply to the whole postfix chain: -a.b negates the member. "--x" is one token and
    // so a decrement, while "- -x" negates twice.
    ExprPtr parseUnary()
    {
        Nesting nesting(*this);
        static const char* const PREFIX[] = {"-", "!", "++", "--"};
        for (const char* op : PREFIX)
            if (isOp(op))
            {
                const Token& t = next();
                std::vector<ExprPtr> args;
                args.push_back(parseUnary());
                if (t.text == "++" || t.text == "--")
                    checkAssignable(*args.front(), t);
                return node(Expr::Kind::Unop, t.position, op, std::move(args));
            }
        return parsePostfix();
    }

    // Wraps the node so far in one more node per suffix, so a.b(1)[2] becomes Index(Call(Field(a),
    // 1), 2). Line breaks do not count: a "(" on the next line still makes a call.
    ExprPtr parsePostfix()
    {
        ExprPtr e = parsePrimary();
        while (true)
        {
            if (isOp("."))
            {
                const size_t at = next().position;
                std::string name = expectName("a member name after '.'");
                std::vector<ExprPtr> args;
                args.push_back(std::move(e));
                e = node(Expr::Kind::Field, at, std::move(name), std::move(args));
            }
            else if (isOp("("))
            {
                const size_t at = next().position;
                std::vector<ExprPtr> args;
                // The callee is the first child and the arguments follow: f(1, 2) has three
                // children. Unlike in array and record literals, a trailing comma is refused.
                args.push_back(std::move(e));
                if (!accept(")"))
                {
                    do
                        args.push_back(parseExpr());
                    while (accept(","));
                    expectOp(")");
                }
                e = node(Expr::Kind::Call, at, std::move(args));
            }
            else if (isOp("["))
            {
                const size_t at = next().position;
                std::vector<ExprPtr> args;
                args.push_back(std::move(e));
                args.push_back(parseExpr());
                expectOp("]");
                e = node(Expr::Kind::Index, at, std::move(args));
            }
            else if (isOp("++") || isOp("--"))
            {
                const Token& t = next();
                checkAssignable(*e, t);
                std::vector<ExprPtr> args;
                args.push_back(std::move(e));
                e = node(Expr::Kind::Unop, t.position, t.text, std::move(args));
                // The mark that tells i++ from ++i, as both are Unop nodes with the same name.
                // Returning here ends the chain, so no suffix can follow.
                e->postfix = true;
                return e;
            }
            else
                return e;
        }
    }

    ExprPtr constant(size_t at, Value v)
    {
        ExprPtr e = node(Expr::Kind::Const, at);
        e->value = std::move(v);
        return e;
    }

    ExprPtr parsePrimary()
    {
        const Token& t = peek();
        const size_t at = t.position;
        switch (t.type)
        {
        case Tok::Number:
            next();
            return constant(at, Value(t.number));
        case Tok::String:
            next();
            return constant(at, Value(t.text));
        case Tok::End:
            // expected() does not return, so control does not fall into the next case.
            expected("an expression");
        case Tok::Name:
            return parseNamed();
        case Tok::Op:
            break;
        }
        if (accept("("))
        {
            // The inner expression is returned as it is; grouping shows in the shape of the tree
            // alone.
            ExprPtr e = parseExpr();
            expectOp(")");
            return e;
        }
        if (accept("["))
        {
            std::vector<ExprPtr> items;
            // The test at the top lets a trailing comma through: [1,] has one item. [,] is refused
            // because parseExpr() finds no expression.
            while (!isOp("]"))
            {
                items.push_back(parseExpr());
                if (!accept(","))
                    break;
            }
            expectOp("]");
            return node(Expr::Kind::ArrayDecl, at, std::move(items));
        }
        if (isOp("{"))
            return parseBrace();
        expected("an expression");
    }

    // if, while and for are parsed as operands, so they may stand inside an expression, as in `var
    // x = if (a) 1 else 2`.
    ExprPtr parseNamed()
    {
        const Token& t = peek();
        const size_t at = t.position;
        const std::string& name = t.text;
        if (name == "true" || name == "false")
        {
            next();
            return constant(at, Value(name == "true"));
        }
        if (name == "null")
        {
            next();
            return constant(at, Value());
        }
        if (name == "if")
            return parseIf();
        if (name == "while")
        {
            next();
            std::vector<ExprPtr> args;
            // Parsed before parseLoopBody() raises loops_, so a `break` in the condition does not
            // count as inside this loop.
            args.push_back(parseCondition());
            args.push_back(parseLoopBody());
            return node(Expr::Kind::While, at, std::move(args));
        }
        if (name == "for")
            return parseFor();
        if (name == "break" || name == "continue")
        {
            if (loops_ == 0)
                fail(at, "Expected '" + name + "' inside a loop");
            next();
            return node(name == "break" ? Expr::Kind::Break : Expr::Kind::Continue, at);
        }
        // What is left of the keywords here is var, else and in, none of which starts an
        // expression.
        if (isKeyword(name))
            expected("an expression");
        next();
        return node(Expr::Kind::Ident, at, name, {});
    }

    ExprPtr parseLoopBody()
    {
        // A count and not a flag, so that leaving an inner loop does not end the outer one for a
        // later `break`.
        ++loops_;
        ExprPtr body = parseStatement();
        --loops_;
        return body;
    }

    ExprPtr parseCondition()
    {
        expectOp("(");
        ExprPtr e = parseExpr();
        expectOp(")");
        return e;
    }

    ExprPtr parseIf()
    {
        // Gives two children, or three with an else. The innermost parseIf() sees an `else` first,
        // so in "if (a) if (b) c else d" it belongs to the second if.
        const size_t at = next().position;
        std::vector<ExprPtr> args;
        args.push_back(parseCondition());
        args.push_back(parseStatement());
        // "if (a) b; else c" reads as one statement.
        if (isOp(";") && peek(1).type == Tok::Name && peek(1).text == "else")
            next();
        if (isName("else"))
        {
            next();
            args.push_back(parseStatement());
        }
        return node(Expr::Kind::If, at, std::move(args));
    }

    // The loop variable is stored as the node's name; the children are the iterated expression and
    // the body.
    ExprPtr parseFor()
    {
        const size_t at = next().position;
        expectOp("(");
        std::string name = expectName("the loop variable's name");
        if (!isName("in"))
            expected("'in'");
        next();
        std::vector<ExprPtr> args;
        args.push_back(parseExpr());
        expectOp(")");
        args.push_back(parseLoopBody());
        return node(Expr::Kind::For, at, std::move(name), std::move(args));
    }

    // "{" opens a record when it is empty or starts with `name :`, else a block.
    ExprPtr parseBrace()
    {
        const size_t at = next().position;
        const bool keyFirst = peek().type == Tok::Name || peek().type == Tok::String;
        // Decided from two tokens without consuming them: {} and {a: 1} are records, {a; b} and {a
        // ? b : c} are blocks. A quoted key goes to parseRecord() even with allowJSON off, so that
        // the message can name the reason.
        if (isOp("}") || (keyFirst && isOp(":", 1)))
            return parseRecord(at);
        std::vector<ExprPtr> statements = parseStatements(true);
        expectOp("}");
        ExprPtr block = node(Expr::Kind::Block, at, std::move(statements));
        block->opensScope = true;
        return block;
    }

    // Starts behind the "{", whose position the caller passes in. fieldNames[i] belongs to
    // args[i], so both lists must grow together. Repeated names are kept: {a: 1, a: 2} yields two
    // entries in source order. A trailing comma is allowed.
    ExprPtr parseRecord(size_t at)
    {
        std::vector<std::string> names;
        std::vector<ExprPtr> values;
        while (!isOp("}"))
        {
            if (peek().type == Tok::String && !options_.allowJSON)
                expected("a field name (quoted names are off)");
            if (peek().type != Tok::String && (peek().type != Tok::Name || isKeyword(peek().text)))
                expected("a field name");
            names.push_back(next().text);
            expectOp(":");
            values.push_back(parseExpr());
            if (!accept(","))
                break;
        }
        expectOp("}");
        ExprPtr e = node(Expr::Kind::RecordDecl, at, std::move(values));
        e->fieldNames = std::move(names);
        return e;
    }

    const Parser& options_;
    // A view, not a copy: the caller's text has to stay in place while the parse runs.
    std::string_view text_;
    const std::string& origin_;
    std::vector<Token> tokens_;
    // Index of the next unread token; it stays at or before the final End.
    size_t pos_ = 0;
    int nesting_ = 0;
    // How many loop bodies enclose the cursor; zero makes `break` and `continue` an error.
    int loops_ = 0;
};

} // namespace

// Each call gets its own ParserImpl and leaves the options unchanged, so one Parser can parse many
// texts in turn.
ExprPtr Parser::parseString(std::string_view text, const std::string& origin)
{
    return ParserImpl(*this, text, origin).run();
}

} // namespace rt::script
