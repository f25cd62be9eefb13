#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Run-time classes: a registry of engine classes with their dotted names, base classes, factories
// and named numeric properties, for the places where a class is passed around as a value, an
// instance is made from it, or a property is read and written by name.
namespace rt
{

class Object;
struct ClassInfo;
using Class = const ClassInfo*;

// A property read by name: nothing (null), a number, or another object (such as a point).
class PropertyValue
{
public:
    PropertyValue() = default;
    static PropertyValue number(double v);
    static PropertyValue object(Object* o);

    bool isNull() const { return kind_ == Kind::Null || (kind_ == Kind::Object && object_ == nullptr); }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isObject() const { return kind_ == Kind::Object && object_ != nullptr; }
    // The value taken as a number: NaN unless it is one.
    double asNumber() const;
    Object* asObject() const { return kind_ == Kind::Object ? object_ : nullptr; }

private:
    enum class Kind
    {
        Null,
        Number,
        Object
    };
    Kind kind_ = Kind::Null;
    double number_ = 0;
    Object* object_ = nullptr;
};

struct Property
{
    std::function<PropertyValue(Object&)> get;
    std::function<void(Object&, double)> set; // empty for a read-only property
};

struct ClassInfo
{
    std::string fullName;   // "pxl.PxSprite"
    std::string simpleName; // "PxSprite"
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
Class registerClass(std::unique_ptr<ClassInfo> info);
std::string simpleNameOf(std::string_view fullName);

template <typename T> Class buildClass();
} // namespace detail

// The class of T, registered on first use.
template <typename T> Class classOf()
{
    static_assert(std::is_base_of_v<Object, T>, "run-time classes derive from rt::Object");
    static_assert(std::is_same_v<typename T::RtSelf, T>, "the class lacks RT_CLASS(...)");
    static const Class info = detail::buildClass<T>();
    return info;
}

// Looks a registered class up by its full dotted name; null when unknown.
Class findClass(std::string_view fullName);
// Whether the object is an instance of the class or of a subclass; false for null.
bool isInstance(const Object* object, Class cls);
template <typename T> bool isInstance(const Object* object)
{
    return isInstance(object, classOf<T>());
}
// A new instance from the class's default constructor; null when it has none.
std::shared_ptr<Object> createInstance(Class cls);

// Reads a property by name; null when the object's class has no such property.
PropertyValue getProperty(Object& object, std::string_view name);
// Writes a numeric property by name; false when there is no writable property of that name.
bool setProperty(Object& object, std::string_view name, double value);

// A dotted path ("scale.x") resolved to the object that holds the last name and that name.
struct PropertyTarget
{
    Object* object = nullptr;
    std::string field;
    double read() const { return getProperty(*object, field).asNumber(); }
    void write(double value) const { setProperty(*object, field, value); }
};
// Resolves a path for reading and writing a number. Throws rt::Error:
//   a leading name that does not lead to an object: The object does not have the property "scale" in
//   "scale.x" a last name that reads as null:                 The object does not have the property "x" a
//   last value that is not a number:              The property "x" is not numeric.
PropertyTarget resolveNumericPath(Object& root, std::string_view path);

// Filled by a class's static defineProperties(PropertyTable<T>&), called once when it registers.
template <typename T> class PropertyTable
{
public:
    explicit PropertyTable(ClassInfo& info) : info_(info) {}

    // getter: a member function or data pointer or a callable taking T&; setter likewise with a
    // double, or nullptr for a read-only property.
    template <typename G, typename S> void number(const std::string& name, G getter, S setter)
    {
        Property p;
        p.get = [getter](Object& o)
        { return PropertyValue::number(static_cast<double>(std::invoke(getter, static_cast<T&>(o)))); };
        if constexpr (!std::is_null_pointer_v<S>)
            p.set = [setter](Object& o, double v) { invokeSetter(setter, static_cast<T&>(o), v); };
        info_.properties[name] = std::move(p);
    }

    // A property that leads to another object (such as a sprite's scale point).
    template <typename G> void object(const std::string& name, G getter)
    {
        Property p;
        p.get = [getter](Object& o)
        { return PropertyValue::object(toObjectPointer(std::invoke(getter, static_cast<T&>(o)))); };
        info_.properties[name] = std::move(p);
    }

private:
    template <typename S> static void invokeSetter(const S& setter, T& target, double v)
    {
        if constexpr (std::is_member_object_pointer_v<S>)
            target.*setter = static_cast<std::remove_reference_t<decltype(target.*setter)>>(v);
        else
            std::invoke(setter, target, v);
    }
    template <typename P> static Object* toObjectPointer(const P& p)
    {
        if constexpr (std::is_pointer_v<P>)
            return p;
        else
            return p.get();
    }

    ClassInfo& info_;
};

namespace detail
{
template <typename T> Class buildClass()
{
    auto info = std::make_unique<ClassInfo>();
    info->fullName = T::RT_CLASS_NAME;
    info->simpleName = simpleNameOf(info->fullName);
    if constexpr (!std::is_same_v<T, Object>)
        info->base = classOf<typename T::RtBase>();
    if constexpr (!std::is_abstract_v<T>)
    {
        if constexpr (std::is_default_constructible_v<T>)
            info->create = [] { return std::shared_ptr<Object>(std::make_shared<T>()); };
        if constexpr (std::is_constructible_v<T, double, double>)
            info->createAtXY = [](double x, double y)
            { return std::shared_ptr<Object>(std::make_shared<T>(x, y)); };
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
// itself registered. Leaves the access at public.
#define RT_CLASS(Self, Base, FullName)                                                                       \
public:                                                                                                      \
    using RtSelf = Self;                                                                                     \
    using RtBase = Base;                                                                                     \
    static constexpr const char* RT_CLASS_NAME = FullName;                                                   \
    ::rt::Class getClass() const override                                                                    \
    {                                                                                                        \
        return ::rt::classOf<Self>();                                                                        \
    }
