// membernames: lists the member names of a layer's run-time classes from their headers.
//
//   membernames <output.cpp> <namespace or "-" for the root namespace> <header>...
//
// Writes a source that defines `void <namespace>::declareMemberNames()`, which declares, for every
// class whose body holds RT_CLASS, RT_TEMPLATE_CLASS or RT_STATIC_CLASS, the names of its instance
// and static members (fields and methods, in declaration order, each once) through
// rt::declareMembers. The layer's registerClasses() calls it, so a class gains its list by being
// written, never by a hand-kept table.
//
// The headers follow the repository's format, which keeps this a token scan rather than a C++
// parser. Left out: constructors, destructors, operators, nested types, `using` and `friend`
// declarations, the registration hooks (defineProperties, defineStatics), and non-public names
// ending in "_" (storage and helpers that the C++ code adds behind the design's members).
// The output is rewritten only when it changes, so an edit that leaves the lists alone rebuilds
// nothing.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Token
{
    std::string text;
    bool name = false;
    bool literal = false;
};

// Identifiers, string literals (kept whole) and single punctuation characters; comments,
// preprocessor lines and character literals are dropped.
std::vector<Token> tokenize(const std::string& src)
{
    std::vector<Token> tokens;
    size_t i = 0;
    bool lineStart = true;
    while (i < src.size())
    {
        const char c = src[i];
        if (c == '\n')
        {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
            continue;
        }
        if (lineStart && c == '#')
        {
            // To the end of the line, following backslash continuations.
            while (i < src.size() && src[i] != '\n')
                i += src[i] == '\\' ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (src.compare(i, 2, "//") == 0)
        {
            while (i < src.size() && src[i] != '\n')
                ++i;
            continue;
        }
        if (src.compare(i, 2, "/*") == 0)
        {
            const size_t end = src.find("*/", i + 2);
            i = end == std::string::npos ? src.size() : end + 2;
            continue;
        }
        if (c == '"' || c == '\'')
        {
            const size_t start = i++;
            while (i < src.size() && src[i] != c)
                i += src[i] == '\\' ? 2 : 1;
            ++i;
            if (c == '"')
                tokens.push_back({src.substr(start, std::min(i, src.size()) - start), false, true});
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            const size_t start = i;
            while (i < src.size() && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_'))
                ++i;
            tokens.push_back({src.substr(start, i - start), true, false});
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)))
        {
            const size_t start = i;
            while (i < src.size() &&
                   (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '.' || src[i] == '\''))
                ++i;
            tokens.push_back({src.substr(start, i - start), false, true});
            continue;
        }
        tokens.push_back({std::string(1, c), false, false});
        ++i;
    }
    return tokens;
}

struct ClassMembers
{
    std::string fullName;
    std::vector<std::string> instanceNames;
    std::vector<std::string> staticNames;
};

bool isMacro(const std::string& t)
{
    return t == "RT_CLASS" || t == "RT_TEMPLATE_CLASS" || t == "RT_STATIC_CLASS";
}

// Index just past the bracket that closes the one at `open` (any of ( [ {).
size_t skipGroup(const std::vector<Token>& t, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i)
    {
        const std::string& s = t[i].text;
        if (t[i].literal || t[i].name)
            continue;
        if (s == "(" || s == "[" || s == "{")
            ++depth;
        else if (s == ")" || s == "]" || s == "}")
        {
            if (--depth == 0)
                return i + 1;
        }
    }
    return t.size();
}

const std::set<std::string> SPECIFIERS = {"virtual", "inline",    "constexpr", "explicit",
                                          "mutable", "consteval", "constinit", "extern"};
const std::set<std::string> NOT_NAMES = {"operator", "decltype", "sizeof", "alignof", "noexcept", "requires",
                                         "const",    "override", "final",  "void",    "return",   "typename"};
const std::set<std::string> HOOKS = {"defineProperties", "defineStatics", "rtTemplateArguments"};

void addOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// One member declaration (tokens without the closing ";" or body).
void readDeclaration(const std::vector<Token>& d, const std::string& className, const std::string& access,
                     ClassMembers& out)
{
    size_t i = 0;
    if (i < d.size() && d[i].text == "template" && i + 1 < d.size() && d[i + 1].text == "<")
    {
        int depth = 0;
        for (++i; i < d.size(); ++i)
        {
            if (d[i].text == "<")
                ++depth;
            else if (d[i].text == ">" && --depth == 0)
            {
                ++i;
                break;
            }
        }
    }
    bool isStatic = false;
    for (; i < d.size(); ++i)
    {
        if (d[i].text == "static")
            isStatic = true;
        else if (d[i].text == "[" && i + 1 < d.size() && d[i + 1].text == "[")
            i = skipGroup(d, i) - 1;
        else if (!SPECIFIERS.count(d[i].text))
            break;
    }
    if (i >= d.size())
        return;
    const std::string& first = d[i].text;
    if (first == "using" || first == "friend" || first == "typedef" || first == "static_assert" ||
        first == "enum" || first == "struct" || first == "class" || first == "union" || first == "~")
        return;

    // Split at top-level commas (several declarators) and find each declarator's name: the last
    // name before its "(", "=", "{", "[" or ":" outside template arguments.
    std::vector<std::string> names;
    int angle = 0;
    int paren = 0;
    std::string candidate;
    bool done = false;
    bool function = false;
    std::string before; // the token before the candidate
    std::string previous;
    for (; i < d.size(); ++i)
    {
        const Token& t = d[i];
        const std::string& s = t.text;
        // "a::b": the qualified name goes on; only its last part can be the member's name.
        if (s == ":" && i + 1 < d.size() && d[i + 1].text == ":")
        {
            ++i;
            previous = "::";
            continue;
        }
        if (paren > 0)
        {
            if (s == "(")
                ++paren;
            else if (s == ")")
                --paren;
            continue;
        }
        if (s == "<")
            ++angle;
        else if (s == ">")
            angle = std::max(0, angle - 1);
        else if (angle > 0)
        {
            if (s == "(")
                ++paren;
        }
        else if (s == "(")
        {
            if (!done)
            {
                function = true;
                done = true;
                if (!candidate.empty() && before != "operator" && before != "~")
                    names.push_back(candidate);
                break;
            }
            ++paren;
        }
        else if (s == "=" || s == "{" || s == "[" || s == ":" || s == ",")
        {
            if (!done && !candidate.empty())
                names.push_back(candidate);
            done = s != ",";
            candidate.clear();
            if (s == "{" || s == "[")
                i = skipGroup(d, i) - 1;
        }
        else if (t.name && !done)
        {
            before = previous;
            candidate = NOT_NAMES.count(s) ? "" : s;
        }
        previous = s;
    }
    if (!done && !candidate.empty())
        names.push_back(candidate);
    for (const std::string& name : names)
    {
        if (function && name == className)
            continue; // a constructor
        if (HOOKS.count(name))
            continue;
        if (access != "public" && !name.empty() && name.back() == '_')
            continue;
        addOnce(isStatic ? out.staticNames : out.instanceNames, name);
    }
}

// The members of the class body between `open` ("{") and its close.
void readBody(const std::vector<Token>& t, size_t open, size_t close, const std::string& className,
              std::string access, ClassMembers& out)
{
    std::vector<Token> decl;
    for (size_t i = open + 1; i < close - 1; ++i)
    {
        const std::string& s = t[i].text;
        if (decl.empty() && (s == "public" || s == "protected" || s == "private") && i + 1 < close &&
            t[i + 1].text == ":")
        {
            access = s;
            ++i;
            continue;
        }
        if (decl.empty() && isMacro(s))
        {
            i = skipGroup(t, i + 1) - 1;
            continue;
        }
        if (s == ";")
        {
            readDeclaration(decl, className, access, out);
            decl.clear();
            continue;
        }
        if (s == "{" && !t[i].literal)
        {
            const size_t end = skipGroup(t, i);
            // A body after ")" or a qualifier ends a function; braces elsewhere (initialisers,
            // nested types) stay part of the declaration.
            bool hasParen = false;
            for (const Token& d : decl)
                hasParen = hasParen || d.text == "(";
            const bool nestedType = !decl.empty() && (decl[0].text == "struct" || decl[0].text == "class" ||
                                                      decl[0].text == "enum" || decl[0].text == "union");
            if (hasParen && !nestedType)
            {
                readDeclaration(decl, className, access, out);
                decl.clear();
            }
            else
            {
                decl.push_back(t[i]);
                decl.push_back({"}", false, false});
            }
            i = end - 1;
            continue;
        }
        decl.push_back(t[i]);
    }
}

// Every class in the file whose body names itself for the registry.
std::vector<ClassMembers> scan(const std::vector<Token>& t)
{
    std::vector<ClassMembers> found;
    for (size_t i = 0; i + 2 < t.size(); ++i)
    {
        if (t[i].text != "class" && t[i].text != "struct")
            continue;
        // "template <class T>" and "enum class" are not class heads.
        if (i > 0 && (t[i - 1].text == "<" || t[i - 1].text == "," || t[i - 1].text == "enum"))
            continue;
        const std::string name = t[i + 1].text;
        size_t j = i + 2;
        while (j < t.size() && t[j].text != "{" && t[j].text != ";")
            ++j;
        if (j >= t.size() || t[j].text != "{")
            continue;
        const size_t close = skipGroup(t, j);
        // The registry macro at the top level of this body.
        ClassMembers members;
        for (size_t k = j + 1; k < close; ++k)
        {
            if (t[k].text == "{")
            {
                k = skipGroup(t, k) - 1;
                continue;
            }
            if (isMacro(t[k].text) && k + 1 < close && t[k + 1].text == "(")
            {
                const size_t end = skipGroup(t, k + 1);
                for (size_t a = k + 2; a < end; ++a)
                    if (t[a].literal && t[a].text.size() >= 2 && t[a].text[0] == '"')
                    {
                        members.fullName = t[a].text.substr(1, t[a].text.size() - 2);
                        break;
                    }
                break;
            }
        }
        if (members.fullName.empty())
            continue;
        readBody(t, j, close, name, t[i].text == "struct" ? "public" : "private", members);
        found.push_back(std::move(members));
    }
    return found;
}

std::string quoted(const std::vector<std::string>& names)
{
    std::string out = "{";
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? ", \"" : "\"") + names[i] + "\"";
    return out + "}";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: membernames <output.cpp> <namespace> <header>...\n";
        return 2;
    }
    std::vector<ClassMembers> all;
    for (int a = 3; a < argc; ++a)
    {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in)
        {
            std::cerr << argv[a] << ": cannot read\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        for (ClassMembers& m : scan(tokenize(text.str())))
            all.push_back(std::move(m));
    }
    std::sort(all.begin(), all.end(),
              [](const ClassMembers& a, const ClassMembers& b) { return a.fullName < b.fullName; });

    // "-" stands for the root namespace.
    const std::string ns = argv[2] == std::string("-") ? "" : argv[2];
    std::ostringstream out;
    out << "// Generated by tools/membernames from the layer's headers; do not edit.\n"
        << "#include \"runtime/Class.h\"\n\n";
    if (!ns.empty())
        out << "namespace " << ns << "\n{\n\n";
    out << "void declareMemberNames();\n\nvoid declareMemberNames()\n{\n";
    for (const ClassMembers& m : all)
        out << "    rt::declareMembers(\"" << m.fullName << "\", " << quoted(m.instanceNames) << ", "
            << quoted(m.staticNames) << ");\n";
    out << "}\n";
    if (!ns.empty())
        out << "\n} // namespace " << ns << "\n";

    std::ifstream existing(argv[1], std::ios::binary);
    std::stringstream old;
    if (existing)
        old << existing.rdbuf();
    if (old.str() != out.str())
    {
        std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file)
        {
            std::cerr << argv[1] << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
