#pragma once
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// Run-time classes: a registry of engine classes with their dotted names, base classes, factories
// and named properties, for the places where a class is passed around as a value, an instance is
// made from it, or a property is read and written by name.
//
// A class also lists its member names (fields and methods, instance and static, as its header
// declares them): each layer's build generates the lists from its headers (tools/membernames)
// and its registerClasses() declares them. Methods that scripts may call, and static members
// they may read, are named in the class's defineProperties / defineStatics like properties.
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

// A method called by name. Throws rt::Error naming the method when the arguments do not fit.
using Method = std::function<PropertyValue(Object&, const std::vector<PropertyValue>&)>;

// A static member read and written by name.
struct StaticProperty
{
    std::function<PropertyValue()> get;
    // False when the value is not of the property's kind; empty for a read-only property.
    std::function<bool(const PropertyValue&)> set;
};

using StaticMethod = std::function<PropertyValue(const std::vector<PropertyValue>&)>;

struct ClassInfo
{
    std::string fullName;   // "pxl.PxSprite"; a template instance "pxl.group.PxTypedGroup<PxSprite>"
    std::string simpleName; // "PxSprite"; "PxTypedGroup<PxSprite>"
    Class base = nullptr;
    std::function<std::shared_ptr<Object>()> create;                   // empty without a default constructor
    std::function<std::shared_ptr<Object>(double, double)> createAtXY; // empty without an (x, y) constructor
    std::map<std::string, Property, std::less<>> properties;           // this class's own
    std::map<std::string, Method, std::less<>> methods;                // this class's own
    std::map<std::string, StaticProperty, std::less<>> staticProperties;
    std::map<std::string, StaticMethod, std::less<>> staticMethods;
    // A class of statics only (RT_STATIC_CLASS): no instances, no base.
    bool staticOnly = false;

    // This class or one of its subclasses.
    bool isSubclassOf(Class other) const;
    // The property of this class or of the nearest base that has one by that name.
    const Property* findProperty(std::string_view name) const;
    // The method of this class or of the nearest base that has one by that name.
    const Method* findMethod(std::string_view name) const;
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
class StaticTable;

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

template <typename T>
concept StaticRtClass = requires
{
    typename T::RtStaticOnly;
}
&&std::is_same_v<typename T::RtSelf, T>;

// Script arguments to C++ parameters and results back. Throws rt::Error naming the method.
template <typename A>
std::decay_t<A> fromValue(const PropertyValue& v, const std::string& method, size_t index);
template <typename R> PropertyValue toPropertyValue(R&& r);
[[noreturn]] void argumentError(const std::string& method, size_t index, const char* expected);
void checkArgumentCount(const std::string& method, size_t given, size_t expected);

// The parameter list of a method pointer or of a callable (whose first parameter is then the object).
template <typename F> struct Signature : Signature<decltype(&F::operator())>
{
    static constexpr bool dropFirst = true;
};
template <typename R, typename C, typename... A> struct Signature<R (C::*)(A...)>
{
    using Args = std::tuple<A...>;
    static constexpr bool dropFirst = false;
};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)>
{
};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)>
{
};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...)>
{
};
template <typename R, typename... A> struct Signature<R (*)(A...)>
{
    using Args = std::tuple<A...>;
    static constexpr bool dropFirst = false;
};

template <typename Tuple> struct TupleTail
{
    using type = std::tuple<>;
};
template <typename First, typename... Rest> struct TupleTail<std::tuple<First, Rest...>>
{
    using type = std::tuple<Rest...>;
};
// The script arguments of a method: a callable's parameters after the object.
template <typename F>
using MethodArgs =
    std::conditional_t<Signature<F>::dropFirst, typename TupleTail<typename Signature<F>::Args>::type,
                       typename Signature<F>::Args>;

// Calls fn(leading..., converted arguments...) and gives its result as a property value.
template <typename Args, typename F, typename... Leading>
PropertyValue invokeWith(const std::string& name, const F& fn, const std::vector<PropertyValue>& values,
                         Leading&... leading)
{
    constexpr size_t count = std::tuple_size_v<Args>;
    checkArgumentCount(name, values.size(), count);
    return [&]<size_t... I>(std::index_sequence<I...>)
    {
        // Braces convert left to right, so the first unfit argument is the one reported.
        std::tuple<std::decay_t<std::tuple_element_t<I, Args>>...> converted{
            fromValue<std::tuple_element_t<I, Args>>(values[I], name, I)...};
        using R = decltype(std::invoke(fn, leading..., std::get<I>(converted)...));
        if constexpr (std::is_void_v<R>)
        {
            std::invoke(fn, leading..., std::get<I>(converted)...);
            return PropertyValue();
        }
        else
            return toPropertyValue(std::invoke(fn, leading..., std::get<I>(converted)...));
    }
    (std::make_index_sequence<count>());
}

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
    static_assert(std::is_base_of_v<Object, T> || detail::StaticRtClass<T>,
                  "run-time classes derive from rt::Object or hold only statics");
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

// Declares the member names a class's header shows, by the class's full name (a template by its
// name without arguments, so every instance shares them). Each layer's generated list calls it
// for each of its classes, from the layer's registerClasses(); a later call replaces the lists.
void declareMembers(std::string_view fullName, std::vector<std::string> instanceNames,
                    std::vector<std::string> staticNames);
// The instance member names of the class and of its bases (declared names, properties and
// methods), the class's own first, each name once.
std::vector<std::string> instanceMemberNames(Class cls);
// The static member names of the class (declared names, static properties and methods), each once.
std::vector<std::string> staticMemberNames(Class cls);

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
// Each object along the path is held as its holder hands it out. The last one handed out shared is
// kept alive by the target (and the root too, resolved from a shared pointer), so a target stored
// in a tween stays valid whatever happens to the caller's pointers; resolved from a plain reference
// the target keeps the root alive no longer than the caller does. An object handed out as a plain
// pointer is lent: its holder may let it go (give it back to a pool, take another) at any time. So
// every read or write first asks each lender after the last shared object whether it still hands
// out the same object, and while one does not the target has lapsed: it reads null and writes
// nothing. A path without lent links reads and writes at once.
struct PropertyTarget
{
    // A lent link of the path: `property` of the object before it handed out `object`, of `cls`.
    struct Loan
    {
        const Property* property = nullptr;
        Object* object = nullptr;
        Class cls = nullptr;
    };

    Object* object = nullptr;
    std::string field;
    std::shared_ptr<Object> root;
    // The last object on the path handed out shared; null when none was.
    std::shared_ptr<Object> holder;
    // Where the lent links start (the holder, else the root) and the links, in path order.
    Object* lender = nullptr;
    std::vector<Loan> loans;
    // The property `field` names on the object's class; null when it has none.
    const Property* property = nullptr;

    // Some lender no longer hands out the object it handed out when the path was resolved.
    bool lapsed() const { return !loans.empty() && !stillLent(); }
    // The value as a number: NaN unless it is one (and while lapsed).
    double read() const;
    // Writes a number; does nothing when the property is read-only or not numeric, or while lapsed.
    void write(double value) const
    {
        if (loans.empty() ? object != nullptr : stillLent())
        {
            if (property && property->set)
                property->set(*object, PropertyValue::number(value));
        }
        else if (!object)
            noObject();
    }
    // Null while lapsed.
    PropertyValue get() const;
    // False when the property is read-only or takes no value of that kind, or while lapsed.
    bool set(const PropertyValue& value) const;

private:
    bool stillLent() const;
    [[noreturn]] static void noObject();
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

    // A method scripts may call: a member function pointer, or a callable taking T& and then the
    // arguments. Parameters may be numbers, bool, std::string or run-time class pointers (plain
    // or shared); the result likewise, or void. Every parameter must be given: wrap a method with
    // defaults in a callable to offer a shorter form.
    template <typename F> void method(const std::string& name, F fn)
    {
        using Args = detail::MethodArgs<F>;
        info_.methods[name] = [name, fn](Object& o, const std::vector<PropertyValue>& args)
        {
            T& self = static_cast<T&>(o);
            return detail::invokeWith<Args>(name, fn, args, self);
        };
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

// Filled by a class's static defineStatics(StaticTable&), called once when it registers: its
// static members that scripts may read and write. A getter is a pointer to a static variable or a
// function without arguments; a setter a pointer to a static variable, a function of one value,
// or nullptr for a read-only member.
class StaticTable
{
public:
    explicit StaticTable(ClassInfo& info) : info_(info) {}

    template <typename G, typename S> void number(const std::string& name, G getter, S setter)
    {
        add(
            name, [getter] { return PropertyValue::number(static_cast<double>(read(getter))); }, setter,
            [](const PropertyValue& v) { return v.isNumber(); },
            [](const PropertyValue& v) { return v.asNumber(); });
    }
    template <typename G, typename S> void boolean(const std::string& name, G getter, S setter)
    {
        add(
            name, [getter] { return PropertyValue::boolean(static_cast<bool>(read(getter))); }, setter,
            [](const PropertyValue& v) { return v.isBool(); },
            [](const PropertyValue& v) { return v.asBool(); });
    }
    template <typename G> void object(const std::string& name, G getter)
    {
        StaticProperty p;
        p.get = [getter] { return detail::toPropertyValue(read(getter)); };
        info_.staticProperties[name] = std::move(p);
    }
    // A static function scripts may call, with parameters and result as for PropertyTable::method.
    template <typename F> void method(const std::string& name, F fn)
    {
        using Args = typename detail::Signature<std::decay_t<F>>::Args;
        info_.staticMethods[name] = [name, fn](const std::vector<PropertyValue>& args)
        { return detail::invokeWith<Args>(name, fn, args); };
    }

private:
    template <typename G> static decltype(auto) read(const G& getter)
    {
        if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>)
            return *getter;
        else
            return getter();
    }

    template <typename S, typename Get, typename Accepts, typename Convert>
    void add(const std::string& name, Get get, S setter, Accepts accepts, Convert convert)
    {
        StaticProperty p;
        p.get = get;
        if constexpr (!std::is_null_pointer_v<S>)
            p.set = [setter, accepts, convert](const PropertyValue& v)
            {
                if (!accepts(v))
                    return false;
                if constexpr (std::is_pointer_v<S> && !std::is_function_v<std::remove_pointer_t<S>>)
                {
                    using V = std::remove_reference_t<decltype(*setter)>;
                    if constexpr (std::is_same_v<V, int32_t>)
                        *setter = toInt(convert(v));
                    else
                        *setter = static_cast<V>(convert(v));
                }
                else
                    setter(convert(v));
                return true;
            };
        info_.staticProperties[name] = std::move(p);
    }

    ClassInfo& info_;
};

namespace detail
{
template <typename A>
std::decay_t<A> fromValue(const PropertyValue& v, const std::string& method, size_t index)
{
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
    {
        if (!v.isBool())
            argumentError(method, index, "a Bool");
        return v.asBool();
    }
    else if constexpr (std::is_arithmetic_v<D>)
    {
        if (!v.isNumber())
            argumentError(method, index, "a number");
        const double n = v.asNumber();
        if constexpr (std::is_same_v<D, int32_t>)
            return toInt(n);
        else if constexpr (std::is_integral_v<D>)
            return n == n && n > -9.2e18 && n < 9.2e18 ? static_cast<D>(static_cast<int64_t>(n)) : D(0);
        else
            return static_cast<D>(n);
    }
    else if constexpr (std::is_same_v<D, std::string>)
    {
        if (!v.isString())
            argumentError(method, index, "a String");
        return v.asString();
    }
    else if constexpr (std::is_pointer_v<D>)
    {
        if (v.isNull())
            return nullptr;
        auto* o = dynamic_cast<D>(v.asObject());
        if (!o)
            argumentError(method, index, "an object of the parameter's class");
        return o;
    }
    else
    {
        using E = typename D::element_type; // a shared pointer
        if (v.isNull())
            return nullptr;
        auto o = std::dynamic_pointer_cast<E>(v.objectPointer());
        if (!o)
            argumentError(method, index, "an object of the parameter's class");
        return o;
    }
}

template <typename R> PropertyValue toPropertyValue(R&& r)
{
    using D = std::decay_t<R>;
    if constexpr (std::is_same_v<D, bool>)
        return PropertyValue::boolean(r);
    else if constexpr (std::is_arithmetic_v<D>)
        return PropertyValue::number(static_cast<double>(r));
    else if constexpr (std::is_convertible_v<D, std::string>)
        return PropertyValue::string(std::string(r));
    else if constexpr (std::is_pointer_v<D>)
        return PropertyValue::object(static_cast<Object*>(r));
    else
        return PropertyValue::object(std::static_pointer_cast<Object>(r));
}
} // namespace detail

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
    if constexpr (StaticRtClass<T>)
        info->staticOnly = true;
    else if constexpr (!std::is_same_v<T, Object>)
        info->base = classOf<typename T::RtBase>();
    if constexpr (!std::is_abstract_v<T> && !StaticRtClass<T>)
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
    if constexpr (requires(StaticTable & t) { T::defineStatics(t); })
    {
        StaticTable table(*info);
        T::defineStatics(table);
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

// Inside the body of a class that holds only statics (no instances): names it for the registry,
// so scripts can reach its static members through a class value. Leaves the access at public.
#define RT_STATIC_CLASS(Self, FullName)                                                                      \
public:                                                                                                      \
    using RtSelf = Self;                                                                                     \
    using RtStaticOnly = void;                                                                               \
    static constexpr const char* RT_CLASS_NAME = FullName;
