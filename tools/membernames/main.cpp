// membernames: lists the member names of a layer's run-time classes from their headers.
//
//   membernames <output.cpp> <namespace or "-" for the root namespace> <source root> <file>...
//
// Writes a source that defines `void <namespace>::declareMemberNames()`, which declares, for every
// class whose body holds RT_CLASS, RT_TEMPLATE_CLASS or RT_STATIC_CLASS, the names of its instance
// and static members (fields and methods, in declaration order, each once) through
// rt::declareMembers, and `void <namespace>::declareFields()`, which hands each class's public
// fields to an rt::FieldTable so scripts can read and write them by name. The layer's
// registerClasses() calls the first before and the second after its list of classes, so a class
// gains both by being written, never by a hand-kept table.
//
// The files are the layer's headers, included by the output by their path below the source root,
// and the source with the layer's registerClasses(): a class template's fields are declared for
// each instance registered there (`rt::registerClass<PxTypedGroup<PxBasic>>()`).
//
// The headers follow the repository's format, which keeps this a token scan rather than a C++
// parser. Left out: constructors, destructors, operators, nested types, `using` and `friend`
// declarations, the registration hooks (defineProperties, defineStatics), and non-public names
// ending in "_" (the C++ code's own storage and helpers, which no script reads by name).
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
    std::string cppName;  // the class's C++ name in its namespace
    std::string baseName; // the registered base's C++ name, without template arguments
    bool isTemplate = false;
    std::vector<std::string> instanceNames;
    std::vector<std::string> staticNames;
    // Public data members a pointer to member can name (no references or bit-fields).
    std::vector<std::string> fields;
    std::vector<std::string> staticFields;
    // Public instance accessors: get_x without parameters, set_x, each name declared once (a
    // pointer to an overloaded method would be ambiguous).
    std::vector<std::string> getters;
    std::vector<std::string> setters;
    std::vector<std::string> overloaded;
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
    bool reference = false; // a "&" before a declarator's name
    bool bitField = false;
    bool noParameters = false;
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
        if (s == "&" && angle == 0 && !done)
            reference = true;
        if (s == ":" && angle == 0 && !done)
            bitField = true;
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
                noParameters = i + 1 < d.size() && d[i + 1].text == ")";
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
        if (access == "public" && !function && !reference && !bitField)
            addOnce(isStatic ? out.staticFields : out.fields, name);
        if (function && !isStatic)
        {
            const bool seen = std::find(out.getters.begin(), out.getters.end(), name) != out.getters.end() ||
                              std::find(out.setters.begin(), out.setters.end(), name) != out.setters.end();
            if (seen)
                addOnce(out.overloaded, name);
            else if (access == "public" && name.size() > 4 && name.starts_with("get_") && noParameters)
                out.getters.push_back(name);
            else if (access == "public" && name.size() > 4 && name.starts_with("set_"))
                out.setters.push_back(name);
        }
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
            // The macros leave the access at public.
            access = "public";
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
            // Braces inside an open parenthesis are a default argument ("= {}"), not a body.
            bool hasParen = false;
            int open = 0;
            for (const Token& d : decl)
            {
                hasParen = hasParen || d.text == "(";
                open += d.text == "(" ? 1 : d.text == ")" ? -1 : 0;
            }
            hasParen = hasParen && open == 0;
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
        // An alignment between the key and the name ("class alignas(64) Name") is skipped.
        size_t n = i + 1;
        if (t[n].text == "alignas" && n + 1 < t.size() && t[n + 1].text == "(")
            n = skipGroup(t, n + 1);
        if (n + 1 >= t.size())
            continue;
        const std::string name = t[n].text;
        size_t j = n + 1;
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
                members.isTemplate = t[k].text == "RT_TEMPLATE_CLASS";
                const size_t end = skipGroup(t, k + 1);
                // RT_CLASS(Self, Base, ...): the last name of Base before any template arguments.
                size_t a = k + 2;
                while (a < end && t[a].text != ",")
                    ++a;
                for (++a; a < end && t[a].text != "," && t[a].text != "<"; ++a)
                    if (t[a].name)
                        members.baseName = t[a].text;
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
        members.cppName = name;
        readBody(t, j, close, name, t[i].text == "struct" ? "public" : "private", members);
        found.push_back(std::move(members));
    }
    return found;
}

// The class template instances a source registers: the type text of each
// `registerClass<X<A>>` that has template arguments, keyed by the template's name.
std::vector<std::pair<std::string, std::string>> registeredInstances(const std::vector<Token>& t)
{
    std::vector<std::pair<std::string, std::string>> found;
    for (size_t i = 0; i + 2 < t.size(); ++i)
    {
        if (t[i].text != "registerClass" || t[i + 1].text != "<")
            continue;
        std::string type;
        std::string templateName;
        int depth = 0;
        for (size_t j = i + 1; j < t.size(); ++j)
        {
            const std::string& s = t[j].text;
            if (s == "<" && depth++ == 0)
                continue;
            if (s == ">" && --depth == 0)
                break;
            if (s == "<" && templateName.empty())
                templateName = type;
            if (t[j].name && !type.empty() && std::isalnum(static_cast<unsigned char>(type.back())))
                type += ' ';
            type += s;
        }
        if (!templateName.empty())
            found.emplace_back(templateName, type);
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
    if (argc < 4)
    {
        std::cerr << "usage: membernames <output.cpp> <namespace> <source root> <file>...\n";
        return 2;
    }
    std::string root = argv[3];
    if (!root.empty() && root.back() != '/')
        root += '/';
    std::vector<ClassMembers> all;
    std::vector<std::string> includes;
    std::vector<std::pair<std::string, std::string>> instances;
    for (int a = 4; a < argc; ++a)
    {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in)
        {
            std::cerr << argv[a] << ": cannot read\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        const std::string path = argv[a];
        if (!path.ends_with(".h"))
        {
            for (auto& instance : registeredInstances(tokenize(text.str())))
                instances.push_back(std::move(instance));
            continue;
        }
        if (!path.starts_with(root))
        {
            std::cerr << path << ": not below " << root << "\n";
            return 1;
        }
        includes.push_back(path.substr(root.size()));
        for (ClassMembers& m : scan(tokenize(text.str())))
            all.push_back(std::move(m));
    }
    std::sort(all.begin(), all.end(),
              [](const ClassMembers& a, const ClassMembers& b) { return a.fullName < b.fullName; });

    // "-" stands for the root namespace.
    const std::string ns = argv[2] == std::string("-") ? "" : argv[2];
    std::ostringstream out;
    out << "// Generated by tools/membernames from the layer's headers; do not edit.\n"
        << "#include \"runtime/Class.h\"\n"
        << "#include \"runtime/FieldTable.h\"\n\n";
    for (const std::string& include : includes)
        out << "#include \"" << include << "\"\n";
    out << "\n";
    if (!ns.empty())
        out << "namespace " << ns << "\n{\n\n";
    out << "void declareMemberNames();\n\nvoid declareMemberNames()\n{\n";
    for (const ClassMembers& m : all)
        out << "    rt::declareMembers(\"" << m.fullName << "\", " << quoted(m.instanceNames) << ", "
            << quoted(m.staticNames) << ");\n";
    out << "}\n\nvoid declareFields();\n\nvoid declareFields()\n{\n";
    auto byName = [&all](const std::string& cppName) -> const ClassMembers*
    {
        for (const ClassMembers& c : all)
            if (!cppName.empty() && c.cppName == cppName)
                return &c;
        return nullptr;
    };
    for (const ClassMembers& m : all)
    {
        std::vector<std::pair<std::string, bool>> accessors; // property name, has a setter
        auto single = [&m](const std::vector<std::string>& list, const std::string& name)
        {
            return std::find(list.begin(), list.end(), name) != list.end() &&
                   std::find(m.overloaded.begin(), m.overloaded.end(), name) == m.overloaded.end();
        };
        for (const std::string& getter : m.getters)
            if (single(m.getters, getter))
                accessors.emplace_back(getter.substr(4), single(m.setters, "set_" + getter.substr(4)));
        // A setter whose getter a base of the layer declares: the pair as this class has it, so a
        // write runs this class's setter.
        for (const std::string& setter : m.setters)
        {
            const std::string getter = "get_" + setter.substr(4);
            if (!single(m.setters, setter) ||
                std::find(m.getters.begin(), m.getters.end(), getter) != m.getters.end())
                continue;
            for (const ClassMembers* b = byName(m.baseName); b; b = byName(b->baseName))
                if (std::find(b->getters.begin(), b->getters.end(), getter) != b->getters.end())
                {
                    accessors.emplace_back(setter.substr(4), true);
                    break;
                }
        }
        if (m.fields.empty() && m.staticFields.empty() && accessors.empty())
            continue;
        std::vector<std::string> types;
        if (!m.isTemplate)
            types.push_back(m.cppName);
        for (const auto& [templateName, type] : instances)
            if (m.isTemplate && templateName == m.cppName)
                types.push_back(type);
        for (const std::string& type : types)
        {
            out << "    {\n        rt::FieldTable<" << type << "> t;\n";
            // Accessors first: where a field and its accessor share a name, the accessor runs.
            for (const auto& [name, settable] : accessors)
                out << "        t.accessor(\"" << name << "\", &" << type << "::get_" << name << ", "
                    << (settable ? "&" + type + "::set_" + name : std::string("nullptr")) << ");\n";
            for (const std::string& f : m.fields)
                out << "        t.field(\"" << f << "\", &" << type << "::" << f << ");\n";
            for (const std::string& f : m.staticFields)
                out << "        t.staticField(\"" << f << "\", &" << type << "::" << f << ");\n";
            out << "    }\n";
        }
    }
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
