/*
 * Keeps the process-wide class registry and the access by name built on it: class lookup, member
 * lists, and properties read or written through a dotted path. detail::registerClass stores a
 * finished ClassInfo, and plain pointers to it stay valid because entries aren't removed. Property
 * lookups climb the base chain from an object's getClass(). walk turns a path into a
 * PropertyTarget, numericTarget or anyTarget checks it, and later reads and writes go through the
 * target, which first asks its lent links again. The registry's mutex guards its tables, not the
 * objects whose properties are accessed.
 */
#include "runtime/Class.h"

#include "runtime/Error.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <mutex>
#include <vector>

namespace rt
{

PropertyValue PropertyValue::number(double v)
{
    PropertyValue p;
    p.kind_ = Kind::Number;
    p.number_ = v;
    return p;
}

PropertyValue PropertyValue::boolean(bool v)
{
    PropertyValue p;
    p.kind_ = Kind::Bool;
    p.bool_ = v;
    return p;
}

PropertyValue PropertyValue::string(std::string v)
{
    PropertyValue p;
    p.kind_ = Kind::String;
    p.string_ = std::move(v);
    return p;
}

// The empty owner leaves use_count() at 0, which is how walk tells a lent object from a shared
// one.
PropertyValue PropertyValue::object(Object* o)
{
    // Borrowed: a pointer that shares no ownership.
    return object(std::shared_ptr<Object>(std::shared_ptr<Object>(), o));
}

PropertyValue PropertyValue::object(std::shared_ptr<Object> o)
{
    PropertyValue p;
    p.kind_ = Kind::Object;
    p.object_ = std::move(o);
    return p;
}

double PropertyValue::asNumber() const
{
    return kind_ == Kind::Number ? number_ : std::numeric_limits<double>::quiet_NaN();
}

// Compares through kind(), so an object value holding a null pointer equals a plain null. Two NaN
// numbers are unequal, as in ordinary double comparison.
bool PropertyValue::operator==(const PropertyValue& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind())
    {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return bool_ == other.bool_;
    case Kind::Number:
        return number_ == other.number_;
    case Kind::String:
        return string_ == other.string_;
    case Kind::Object:
        return object_.get() == other.object_.get();
    }
    return false;
}

bool ClassInfo::isSubclassOf(Class other) const
{
    for (Class c = this; c; c = c->base)
        if (c == other)
            return true;
    return false;
}

namespace
{
// The entry of the class or of the nearest base that has one by that name.
template <typename Entry>
const Entry* findInChain(const ClassInfo* cls, std::map<std::string, Entry, std::less<>> ClassInfo::*table,
                         std::string_view name)
{
    // The nearest entry wins, so a subclass's entry hides its base's even when its getter or
    // setter is empty. std::map nodes don't move, so the returned pointer survives later
    // insertions into the table.
    for (Class c = cls; c; c = c->base)
    {
        auto it = (c->*table).find(name);
        if (it != (c->*table).end())
            return &it->second;
    }
    return nullptr;
}
} // namespace

const Property* ClassInfo::findProperty(std::string_view name) const
{
    return findInChain(this, &ClassInfo::properties, name);
}

const Method* ClassInfo::findMethod(std::string_view name) const
{
    return findInChain(this, &ClassInfo::methods, name);
}

Class Object::getClass() const
{
    return classOf<Object>();
}

namespace
{
struct DeclaredMembers
{
    std::vector<std::string> instanceNames;
    std::vector<std::string> staticNames;
};

struct Registry
{
    std::mutex mutex;
    std::vector<std::unique_ptr<ClassInfo>> owned;
    std::map<std::string, Class, std::less<>> byName;
    // By full name without template arguments.
    std::map<std::string, DeclaredMembers, std::less<>> members;
};

Registry& registry()
{
    // Created on first use, so classes may register from static initialisers whatever order those
    // run in.
    static Registry r;
    return r;
}
} // namespace

namespace detail
{
Class registerClass(std::unique_ptr<ClassInfo> info)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.byName.count(info->fullName))
        throw Error("Two classes are registered as \"" + info->fullName + "\"");
    // Taken before the move below empties info; the ClassInfo itself keeps its address when the
    // owned vector grows.
    Class c = info.get();
    r.byName.emplace(info->fullName, c);
    r.owned.push_back(std::move(info));
    return c;
}

// The part after the last dot outside template arguments.
std::string simpleNameOf(std::string_view fullName)
{
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < fullName.size(); ++i)
    {
        // Dots within angle brackets don't move start: "pxl.group.PxTypedGroup<PxSprite>" gives
        // start 10 and so "PxTypedGroup<PxSprite>".
        if (fullName[i] == '<')
            ++depth;
        else if (fullName[i] == '>')
            --depth;
        else if (fullName[i] == '.' && depth == 0)
            start = i + 1;
    }
    return std::string(fullName.substr(start));
}

std::string plainTypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Namespaces and enclosing classes are dropped at every level: "a::B<c::D>" -> "B<D>".
    const std::string anonymous = "(anonymous namespace)::";
    // Removed first because ')' isn't a name character: the loop below would begin a new segment
    // after it and leave "(anonymous namespace)" in the result.
    for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
        name.erase(at, anonymous.size());
    std::string plain;
    size_t segment = 0; // where the name being read began in plain
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (name.compare(i, 2, "::") == 0)
        {
            // For "a::B<c::D>": "a" is cut back to length 0, "B<" moves segment to 2, "c" is cut
            // back to length 2, and "D>" completes "B<D>". The extra ++i skips the second colon.
            plain.resize(segment);
            ++i;
            continue;
        }
        const char c = name[i];
        plain += c;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            segment = plain.size();
    }
    return plain;
}
void argumentError(const std::string& method, size_t index, const char* expected)
{
    throw Error("Argument " + std::to_string(index + 1) + " of " + method + " must be " + expected);
}

void checkArgumentCount(const std::string& method, size_t given, size_t expected)
{
    if (given != expected)
        throw Error(method + " takes " + std::to_string(expected) + " argument" + (expected == 1 ? "" : "s") +
                    ", not " + std::to_string(given));
}
} // namespace detail

void registerClasses()
{
    registerClass<Object>();
}

// Lists are matched to classes by name only when they are queried, so this may run before or after
// the class itself registers.
void declareMembers(std::string_view fullName, std::vector<std::string> instanceNames,
                    std::vector<std::string> staticNames)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.members[std::string(fullName)] = DeclaredMembers{std::move(instanceNames), std::move(staticNames)};
}

namespace
{
void addOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

template <typename Map> void addKeys(std::vector<std::string>& names, const Map& map)
{
    for (const auto& entry : map)
        addOnce(names, entry.first);
}

// The lists declared for the class (a template instance by its template's name).
const DeclaredMembers* declaredMembers(Registry& r, const std::string& fullName)
{
    // Cuts at the first '<', so "pxl.group.PxTypedGroup<PxSprite>" finds the lists declared for
    // "pxl.group.PxTypedGroup". Without a '<', find gives npos and the whole name is used.
    auto it = r.members.find(fullName.substr(0, fullName.find('<')));
    return it == r.members.end() ? nullptr : &it->second;
}
} // namespace

std::vector<std::string> instanceMemberNames(Class cls)
{
    std::vector<std::string> names;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Climbing from the class to its bases puts its own names first, and addOnce drops those a
    // base repeats. A null class gives an empty list.
    for (Class c = cls; c; c = c->base)
    {
        if (const DeclaredMembers* declared = declaredMembers(r, c->fullName))
            for (const std::string& name : declared->instanceNames)
                addOnce(names, name);
        addKeys(names, c->properties);
        addKeys(names, c->methods);
    }
    return names;
}

std::vector<std::string> staticMemberNames(Class cls)
{
    std::vector<std::string> names;
    if (!cls)
        return names;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (const DeclaredMembers* declared = declaredMembers(r, cls->fullName))
        for (const std::string& name : declared->staticNames)
            addOnce(names, name);
    addKeys(names, cls->staticProperties);
    addKeys(names, cls->staticMethods);
    return names;
}

std::vector<Class> registeredClasses()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<Class> all;
    // Bases come before their subclasses, since buildClass registers the base before the class
    // itself.
    for (const auto& info : r.owned)
        all.push_back(info.get());
    return all;
}

Class findClass(std::string_view fullName)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.byName.find(fullName);
    return it == r.byName.end() ? nullptr : it->second;
}

bool isInstance(const Object* object, Class cls)
{
    return object && cls && object->getClass()->isSubclassOf(cls);
}

std::shared_ptr<Object> createInstance(Class cls)
{
    return cls && cls->create ? cls->create() : nullptr;
}

PropertyValue getProperty(Object& object, std::string_view name)
{
    const Property* p = object.getClass()->findProperty(name);
    return p && p->get ? p->get(object) : PropertyValue();
}

bool setProperty(Object& object, std::string_view name, const PropertyValue& value)
{
    const Property* p = object.getClass()->findProperty(name);
    return p && p->set && p->set(object, value);
}

bool setProperty(Object& object, std::string_view name, double value)
{
    return setProperty(object, name, PropertyValue::number(value));
}

namespace
{
// Walks the leading names of the path from the root. A link handed out shared becomes the holder
// and the lent links before it no longer matter: the holder keeps its object alive.
PropertyTarget walk(Object& root, std::shared_ptr<Object> rootPointer, std::string_view path)
{
    PropertyTarget target;
    target.root = std::move(rootPointer);
    target.object = &root;
    target.lender = &root;
    size_t start = 0;
    // Each pass handles one name followed by a dot; the last name is left for field. "scale.x"
    // makes one pass for "scale" and leaves "x"; a path without dots makes none.
    for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', start))
    {
        std::string_view name = path.substr(start, dot - start);
        const Property* p = target.object->getClass()->findProperty(name);
        PropertyValue next = p && p->get ? p->get(*target.object) : PropertyValue();
        if (!next.isObject())
            throw Error("The object does not have the property \"" + std::string(name) + "\" in \"" +
                        std::string(path) + "\"");
        target.object = next.asObject();
        // With three links handed out lent, shared, lent, loans ends up with just the third, and
        // lender is the second object.
        if (next.objectPointer().use_count() > 0)
        {
            target.holder = next.objectPointer();
            target.lender = target.object;
            target.loans.clear();
        }
        else
            target.loans.push_back({p, target.object, target.object->getClass()});
        start = dot + 1;
    }
    target.field = std::string(path.substr(start));
    target.property = target.object->getClass()->findProperty(target.field);
    return target;
}

PropertyTarget numericTarget(PropertyTarget target)
{
    // get() gives null both for an unknown name and for a property whose value is null, so both
    // produce the same message.
    PropertyValue value = target.get();
    if (value.isNull())
        throw Error("The object does not have the property \"" + target.field + "\"");
    // asNumber() gives NaN for a Bool, a String or an object, so one test covers them all; a
    // number that is NaN at this moment is refused too.
    if (std::isnan(value.asNumber()))
        throw Error("The property \"" + target.field + "\" is not numeric.");
    return target;
}

PropertyTarget anyTarget(PropertyTarget target)
{
    // Tests the property, not its value: one that currently reads null still resolves here, while
    // numericTarget refuses it.
    if (!target.property)
        throw Error("The object does not have the property \"" + target.field + "\"");
    return target;
}

Object& rootOf(const std::shared_ptr<Object>& root)
{
    if (!root)
        throw Error("There is no object to resolve a property path on");
    return *root;
}
} // namespace

void PropertyTarget::noObject()
{
    throw Error("The property target has no object");
}

// Each lender is asked only once the link before it has been found still lent, so no object is
// reached that its holder has let go. The class is compared too: another object may have taken
// the address of one that was freed, and the properties found were those of the first one's class.
bool PropertyTarget::stillLent() const
{
    Object* from = lender;
    for (const Loan& loan : loans)
    {
        // Each property belongs to the class of the object before it on the path, so from must
        // step along with the loans. The identity comparison comes first: when it fails, || skips
        // loan.object->getClass(), which would touch an object that may be gone.
        if (loan.property->get(*from).asObject() != loan.object || loan.object->getClass() != loan.cls)
            return false;
        from = loan.object;
    }
    return true;
}

double PropertyTarget::read() const
{
    return get().asNumber();
}

PropertyValue PropertyTarget::get() const
{
    if (!object)
        noObject();
    // lapsed() comes first because object may point at freed memory once a lender has let go; the
    // getter runs only after the links check out.
    if (lapsed() || !property || !property->get)
        return PropertyValue();
    return property->get(*object);
}

bool PropertyTarget::set(const PropertyValue& value) const
{
    if (!object)
        noObject();
    return !lapsed() && property && property->set && property->set(*object, value);
}

PropertyTarget resolveNumericPath(Object& root, std::string_view path)
{
    // With a null root pointer the target has no ownership of the root, so the caller must keep it
    // alive while the target is in use.
    return numericTarget(walk(root, nullptr, path));
}

PropertyTarget resolveNumericPath(const std::shared_ptr<Object>& root, std::string_view path)
{
    // rootOf rejects a null pointer before the walk; root is passed on as well, so the target
    // co-owns it.
    return numericTarget(walk(rootOf(root), root, path));
}

PropertyTarget resolvePath(Object& root, std::string_view path)
{
    return anyTarget(walk(root, nullptr, path));
}

PropertyTarget resolvePath(const std::shared_ptr<Object>& root, std::string_view path)
{
    return anyTarget(walk(rootOf(root), root, path));
}

} // namespace rt
