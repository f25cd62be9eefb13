#pragma once
#include "runtime/Make.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Run-time classes: a registry of engine classes with their dotted names, base classes, factories
// and named properties, for the places where a class is passed around as a value, an instance is
// made from it, or a property is read and written by name.
//
// Every layer registers its classes in one ordered call made at boot (pxl::registerClasses() and
// so on), so a name can be looked up before any code has touched the class. classOf<T>() still
// registers a class on first use, which is what test-only classes rely on.
namespace rt
{

class Object;
struct ClassInfo;
using Class = const ClassInfo*;

// A property's value: nothing (null), a Bool, a number, a String, or another object (such as a
// point). An object value holds its object as the property's getter hands it out: shared when
// the getter gives a shared pointer, borrowed when it gives a plain pointer (a pooled object).
class PropertyValue
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String,
        Object
    };

    PropertyValue() = default;
    static PropertyValue number(double v);
    static PropertyValue boolean(bool v);
    static PropertyValue string(std::string v);
    static PropertyValue object(Object* o);
    static PropertyValue object(std::shared_ptr<Object> o);

    // A null object counts as null.
    Kind kind() const { return kind_ == Kind::Object && !object_ ? Kind::Null : kind_; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isObject() const { return kind_ == Kind::Object && object_ != nullptr; }
    // The value taken as a number: NaN unless it is one.
    double asNumber() const;
    // False unless the value is a Bool.
    bool asBool() const { return kind_ == Kind::Bool && bool_; }
    // Empty unless the value is a String.
    const std::string& asString() const { return string_; }
    Object* asObject() const { return kind_ == Kind::Object ? object_.get() : nullptr; }
    // The object as held: owning when the getter shared it, else a pointer that owns nothing.
    const std::shared_ptr<Object>& objectPointer() const { return object_; }

    // Same kind and same value; objects by identity.
    bool operator==(const PropertyValue& other) const;

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::shared_ptr<Object> object_;
};

struct Property
{
    std::function<PropertyValue(Object&)> get;
    // False when the value is not of the property's kind; empty for a read-only property.
    std::function<bool(Object&, const PropertyValue&)> set;
};

struct ClassInfo
{
    std::string fullName;   // "pxl.PxSprite"; a template instance "pxl.group.PxTypedGroup<PxSprite>"
    std::string simpleName; // "PxSprite"; "PxTypedGroup<PxSprite>"
    Class base = nullptr;
    std::function<std::shared_ptr<Object>()> create;                   // empty without a default constructor
    std::function<std::shared_ptr<Object>(double, double)> createAtXY; // empty without an (x, y) constructor
    std::map<std::string, Property, std::less<>> properties;           // this class's own

    // This class or one of its subclasses.
    bool isSubclassOf(Class other) const;
    // The property of this class or of the nearest base that has one by that name.
    const Property* findProperty(std::string_view name) const;
};

// Base of every object that takes part in run-time class tests or named properties.
class Object
{
public:
    using RtSelf = Object;
    static constexpr const char* RT_CLASS_NAME = "rt.Object";

    virtual ~Object() = default;
    virtual Class getClass() const;
};

template <typename T> class PropertyTable;

namespace detail
{
// Throws rt::Error when another class already holds the name.
Class registerClass(std::unique_ptr<ClassInfo> info);
std::string simpleNameOf(std::string_view fullName);
// The C++ name of a type without its namespaces, for template arguments that are not run-time
// classes ("int", "Thing").
std::string plainTypeName(const std::type_info& type);

template <typename T> Class buildClass();

template <typename T>
concept OwnRtClass = std::is_base_of_v<Object, T> && requires
{
    typename T::RtSelf;
} && std::is_same_v<typename T::RtSelf, T>;

// How a template argument appears in an instance's name: a run-time class by its simple name,
// anything else by its plain C++ name.
template <typename T> std::string argumentName();
template <typename... Ts> std::string argumentNames()
{
    std::string names;
    auto add = [&names](const std::string& name)
    {
        if (!names.empty())
            names += ',';
        names += name;
    };
    (add(argumentName<Ts>()), ...);
    return names;
}
} // namespace detail

// The class of T, registered on first use.
template <typename T> Class classOf()
{
    static_assert(std::is_base_of_v<Object, T>, "run-time classes derive from rt::Object");
    static_assert(std::is_same_v<typename T::RtSelf, T>, "the class lacks RT_CLASS(...)");
    static const Class info = detail::buildClass<T>();
    return info;
}

// Registers a class now (after its bases) rather than on first use. A layer's registerClasses()
// is one line of this per class.
template <typename T> Class registerClass()
{
    return classOf<T>();
}

// The runtime's own classes (rt.Object). Every layer's registerClasses() calls the one of the
// layer below first.
void registerClasses();

// Every registered class in the order of registration.
std::vector<Class> registeredClasses();
// Looks a registered class up by its full dotted name; null when unknown.
Class findClass(std::string_view fullName);
// Whether the object is an instance of the class or of a subclass; false for null.
bool isInstance(const Object* object, Class cls);
template <typename T> bool isInstance(const Object* object)
{
    return isInstance(object, classOf<T>());
}
// A new instance from the class's default constructor, made with rt::make (so its init() has
// run); null when it has none.
std::shared_ptr<Object> createInstance(Class cls);

// Reads a property by name; null when the object's class has no such property.
PropertyValue getProperty(Object& object, std::string_view name);
// Writes a numeric property by name; false when there is no writable numeric property of that name.
bool setProperty(Object& object, std::string_view name, double value);
// Writes a property by name; false when there is no writable property of that name taking a value
// of that kind (a number property takes numbers, a Bool property Bools, a String property Strings).
bool setProperty(Object& object, std::string_view name, const PropertyValue& value);

// A dotted path ("scale.x") resolved to the object that holds the last name and that name.
//
// Resolved from a shared pointer, the target keeps the root alive, and the holder too when the
// root hands it out shared, so a target stored in a tween stays valid whatever happens to the
// caller's pointers. Resolved from a plain reference it keeps nothing alive: the caller must.
struct PropertyTarget
{
    Object* object = nullptr;
    std::string field;
    std::shared_ptr<Object> root;
    std::shared_ptr<Object> holder;

    // The value as a number: NaN unless it is one.
    double read() const;
    // Writes a number; does nothing when the property is read-only or not numeric.
    void write(double value) const;
    PropertyValue get() const;
    // False when the property is read-only or takes no value of that kind.
    bool set(const PropertyValue& value) const;
};
// Resolves a path for reading and writing a number. Throws rt::Error with these texts:
// - a leading name that does not lead to an object:
//   The object does not have the property "scale" in "scale.x"
// - a last name that reads as null:
//   The object does not have the property "x"
// - a last value that is not a number:
//   The property "x" is not numeric.
PropertyTarget resolveNumericPath(Object& root, std::string_view path);
PropertyTarget resolveNumericPath(const std::shared_ptr<Object>& root, std::string_view path);
// Resolves a path to a property of any kind (a Bool, a String, an object, a number or null). Throws
// rt::Error with the texts above for a leading name that does not lead to an object and for a last
// name that the holder's class has no property for.
PropertyTarget resolvePath(Object& root, std::string_view path);
PropertyTarget resolvePath(const std::shared_ptr<Object>& root, std::string_view path);

// Filled by a class's static defineProperties(PropertyTable<T>&), called once when it registers.
template <typename T> class PropertyTable
{
public:
    explicit PropertyTable(ClassInfo& info) : info_(info) {}

    // getter: a member function or data pointer or a callable taking T&; setter likewise with a
    // double, or nullptr for a read-only property.
    template <typename G, typename S> void number(const std::string& name, G getter, S setter)
    {
        add<S>(
            name,
            [getter](T& o) { return PropertyValue::number(static_cast<double>(std::invoke(getter, o))); },
            setter, [](const PropertyValue& v) { return v.isNumber(); },
            [](const PropertyValue& v) { return v.asNumber(); });
    }

    // A Bool property; the setter takes a bool.
    template <typename G, typename S> void boolean(const std::string& name, G getter, S setter)
    {
        add<S>(
            name,
            [getter](T& o) { return PropertyValue::boolean(static_cast<bool>(std::invoke(getter, o))); },
            setter, [](const PropertyValue& v) { return v.isBool(); },
            [](const PropertyValue& v) { return v.asBool(); });
    }

    // A String property; the setter takes a std::string.
    template <typename G, typename S> void string(const std::string& name, G getter, S setter)
    {
        add<S>(
            name, [getter](T& o) { return PropertyValue::string(std::string(std::invoke(getter, o))); },
            setter, [](const PropertyValue& v) { return v.isString(); },
            [](const PropertyValue& v) { return v.asString(); });
    }

    // A read-only property that leads to another object (such as a sprite's scale point). The
    // getter gives a plain pointer (the object is borrowed) or a shared pointer (it is shared).
    template <typename G> void object(const std::string& name, G getter)
    {
        Property p;
        p.get = [getter](Object& o) { return toValue(std::invoke(getter, static_cast<T&>(o))); };
        info_.properties[name] = std::move(p);
    }

private:
    template <typename S, typename Get, typename Accepts, typename Convert>
    void add(const std::string& name, Get get, S setter, Accepts accepts, Convert convert)
    {
        Property p;
        p.get = [get](Object& o) { return get(static_cast<T&>(o)); };
        if constexpr (!std::is_null_pointer_v<S>)
            p.set = [setter, accepts, convert](Object& o, const PropertyValue& v)
            {
                if (!accepts(v))
                    return false;
                invokeSetter(setter, static_cast<T&>(o), convert(v));
                return true;
            };
        info_.properties[name] = std::move(p);
    }

    template <typename S, typename V> static void invokeSetter(const S& setter, T& target, const V& v)
    {
        if constexpr (std::is_member_object_pointer_v<S>)
            target.*setter = static_cast<std::remove_reference_t<decltype(target.*setter)>>(v);
        else
            std::invoke(setter, target, v);
    }
    template <typename P> static PropertyValue toValue(const P& p)
    {
        if constexpr (std::is_pointer_v<P>)
            return PropertyValue::object(static_cast<Object*>(p));
        else
            return PropertyValue::object(std::static_pointer_cast<Object>(p));
    }

    ClassInfo& info_;
};

namespace detail
{
template <typename T> std::string argumentName()
{
    if constexpr (OwnRtClass<T>)
        return classOf<T>()->simpleName;
    else
        return plainTypeName(typeid(T));
}

template <typename T> Class buildClass()
{
    auto info = std::make_unique<ClassInfo>();
    info->fullName = T::RT_CLASS_NAME;
    // Only the template's own instances carry arguments; a class derived from one names itself.
    if constexpr (requires { requires std::is_same_v<typename T::RtTemplateSelf, T>; })
    {
        // Appended piece by piece: a concatenated temporary trips GCC's -Wstringop-overflow at -O3.
        info->fullName += '<';
        info->fullName += T::rtTemplateArguments();
        info->fullName += '>';
    }
    info->simpleName = simpleNameOf(info->fullName);
    if constexpr (!std::is_same_v<T, Object>)
        info->base = classOf<typename T::RtBase>();
    if constexpr (!std::is_abstract_v<T>)
    {
        if constexpr (makeable<T>)
            info->create = [] { return std::shared_ptr<Object>(make<T>()); };
        if constexpr (makeable<T, double, double>)
            info->createAtXY = [](double x, double y) { return std::shared_ptr<Object>(make<T>(x, y)); };
    }
    if constexpr (requires(PropertyTable<T> & t) { T::defineProperties(t); })
    {
        PropertyTable<T> table(*info);
        T::defineProperties(table);
    }
    return registerClass(std::move(info));
}
} // namespace detail

} // namespace rt

// Inside a class body: names the class for the registry. Base must be the direct base that is
// itself registered. Leaves the access at public. A new class also gets one line in its layer's
// registerClasses() list.
#define RT_CLASS(Self, Base, FullName)                                                                       \
public:                                                                                                      \
    using RtSelf = Self;                                                                                     \
    using RtBase = Base;                                                                                     \
    static constexpr const char* RT_CLASS_NAME = FullName;                                                   \
    ::rt::Class getClass() const override                                                                    \
    {                                                                                                        \
        return ::rt::classOf<Self>();                                                                        \
    }

// RT_CLASS for a class template: each instance is registered under the name followed by its
// arguments, "pxl.group.PxTypedGroup<PxSprite>", so instances stay apart in the registry.
#define RT_TEMPLATE_CLASS(Self, Base, FullName, ...)                                                         \
    RT_CLASS(Self, Base, FullName)                                                                           \
    using RtTemplateSelf = Self;                                                                             \
    static std::string rtTemplateArguments()                                                                 \
    {                                                                                                        \
        return ::rt::detail::argumentNames<__VA_ARGS__>();                                                   \
    }
