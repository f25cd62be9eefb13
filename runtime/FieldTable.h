#pragma once
#include "runtime/Class.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

// Public fields of run-time classes, read and written by name like properties.
//
// The lists come from the same header scan as the member names (tools/membernames): each
// layer's generated declareFields() fills a FieldTable per class with a pointer to each public
// field and each public accessor pair get_x / set_x, and the table turns the ones whose type a
// script can hold into properties:
// - Bool, numbers and Strings are read and written (a number is stored by the double-to-Int rule
//   in an Int field; `const` fields and `const char*` constants are read-only);
// - enumerations are read as numbers and not written, as only the code knows which values are
//   valid;
// - a shared or weak pointer to a run-time object is read and written; a write takes null or an
//   owned object of the field's class, never a borrowed one (a pooled point, say), since the
//   field would then share an object that its pool hands out again;
// - a plain pointer to a run-time object, or one held by value, is read (borrowed) and not
//   written: who frees it is the holder's business.
// Fields of other types (lists, functions, signals) stay names only. A property or static member
// that the class defines by hand under the same name wins: it runs the accessor the code meant.
namespace rt
{

namespace detail
{
template <typename U>
concept Complete = requires
{
    sizeof(U);
};

template <typename U> constexpr bool isRuntimeObject()
{
    if constexpr (Complete<U>)
        return std::is_base_of_v<Object, U>;
    else
        return false;
}

template <typename P> struct PointerTarget
{
    using type = void;
};
template <typename U> struct PointerTarget<std::shared_ptr<U>>
{
    using type = U;
    static constexpr bool shared = true;
};
template <typename U> struct PointerTarget<std::weak_ptr<U>>
{
    using type = U;
    static constexpr bool shared = true;
};
template <typename U> struct PointerTarget<U*>
{
    using type = U;
    static constexpr bool shared = false;
};

// How a field of type D is held by a script: the reader and, for writable kinds, the writer.
template <typename D> struct FieldAccess
{
    static constexpr bool readable = false;
    static constexpr bool writable = false;
};

template <typename D>
requires(std::is_arithmetic_v<D> || std::is_enum_v<D>) struct FieldAccess<D>
{
    static constexpr bool readable = true;
    static constexpr bool writable = !std::is_enum_v<D>;
    static PropertyValue read(const D& v)
    {
        if constexpr (std::is_same_v<D, bool>)
            return PropertyValue::boolean(v);
        else
            return PropertyValue::number(static_cast<double>(v));
    }
    static bool write(D& target, const PropertyValue& v, const std::string& name)
    {
        if (std::is_same_v<D, bool> ? !v.isBool() : !v.isNumber())
            return false;
        if constexpr (!std::is_enum_v<D>)
            target = fromValue<D>(v, name, 0);
        return true;
    }
};

template <> struct FieldAccess<std::string>
{
    static constexpr bool readable = true;
    static constexpr bool writable = true;
    static PropertyValue read(const std::string& v) { return PropertyValue::string(v); }
    static bool write(std::string& target, const PropertyValue& v, const std::string&)
    {
        if (!v.isString())
            return false;
        target = v.asString();
        return true;
    }
};

template <> struct FieldAccess<const char*>
{
    static constexpr bool readable = true;
    static constexpr bool writable = false;
    static PropertyValue read(const char* v) { return v ? PropertyValue::string(v) : PropertyValue(); }
};

template <typename P>
requires(isRuntimeObject<typename PointerTarget<P>::type>()) struct FieldAccess<P>
{
    using U = typename PointerTarget<P>::type;
    static constexpr bool readable = true;
    static constexpr bool writable = PointerTarget<P>::shared && !std::is_const_v<U>;
    static PropertyValue read(const P& p)
    {
        if constexpr (std::is_pointer_v<P>)
            return PropertyValue::object(static_cast<Object*>(const_cast<std::remove_const_t<U>*>(p)));
        else if constexpr (requires { p.lock(); })
            return PropertyValue::object(
                std::static_pointer_cast<Object>(std::const_pointer_cast<std::remove_const_t<U>>(p.lock())));
        else
            return PropertyValue::object(
                std::static_pointer_cast<Object>(std::const_pointer_cast<std::remove_const_t<U>>(p)));
    }
    static bool write(P& target, const PropertyValue& v, const std::string&)
    {
        if (v.isNull())
        {
            target = {};
            return true;
        }
        const std::shared_ptr<Object>& held = v.objectPointer();
        // A borrowed object has no owner to share.
        if (!v.isObject() || held.use_count() == 0)
            return false;
        auto typed = std::dynamic_pointer_cast<U>(held);
        if (!typed)
            return false;
        target = typed;
        return true;
    }
};

// A run-time object held by value: read as a borrowed object, its own members writable.
template <typename D>
requires(isRuntimeObject<D>()) struct FieldAccess<D>
{
    static constexpr bool readable = true;
    static constexpr bool writable = false;
    static PropertyValue read(const D& v)
    {
        return PropertyValue::object(const_cast<Object*>(static_cast<const Object*>(&v)));
    }
};
} // namespace detail

// Filled by a layer's generated declareFields(), one table per class with public fields.
template <typename T> class FieldTable
{
public:
    // The registry keeps its classes as written at registration; fields join them once the layer
    // has registered all of its classes.
    FieldTable() : info_(const_cast<ClassInfo&>(*classOf<T>())) {}

    template <typename M> void field(const std::string& name, M T::*member)
    {
        using D = std::remove_cv_t<M>;
        using Access = detail::FieldAccess<D>;
        if constexpr (Access::readable)
        {
            if (info_.properties.count(name))
                return;
            Property p;
            p.get = [member](Object& o) { return Access::read(static_cast<T&>(o).*member); };
            if constexpr (!std::is_const_v<M> && Access::writable)
                p.set = [member, name](Object& o, const PropertyValue& v)
                { return Access::write(static_cast<T&>(o).*member, v, name); };
            info_.properties[name] = std::move(p);
        }
    }

    template <typename M> void staticField(const std::string& name, M* variable)
    {
        using D = std::remove_cv_t<M>;
        using Access = detail::FieldAccess<D>;
        if constexpr (Access::readable)
        {
            if (info_.staticProperties.count(name))
                return;
            StaticProperty p;
            p.get = [variable] { return Access::read(*variable); };
            if constexpr (!std::is_const_v<M> && Access::writable)
                p.set = [variable, name](const PropertyValue& v)
                { return Access::write(*variable, v, name); };
            info_.staticProperties[name] = std::move(p);
        }
    }

    // An accessor pair get_x / set_x as the property x; nullptr as setter, or a setter whose
    // parameter has no writable script form, makes it read-only.
    template <typename G, typename S> void accessor(const std::string& name, G getter, S setter)
    {
        using R = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
        using Access = detail::FieldAccess<R>;
        if constexpr (Access::readable)
        {
            if (info_.properties.count(name))
                return;
            Property p;
            p.get = [getter](Object& o) { return Access::read(std::invoke(getter, static_cast<T&>(o))); };
            if constexpr (!std::is_null_pointer_v<S>)
            {
                using Args = typename detail::Signature<S>::Args;
                if constexpr (std::tuple_size_v<Args> == 1)
                {
                    using A = std::remove_cvref_t<std::tuple_element_t<0, Args>>;
                    using In = detail::FieldAccess<A>;
                    if constexpr (In::readable && In::writable)
                        p.set = [setter, name](Object& o, const PropertyValue& v)
                        {
                            A value{};
                            if (!In::write(value, v, name))
                                return false;
                            std::invoke(setter, static_cast<T&>(o), value);
                            return true;
                        };
                }
            }
            info_.properties[name] = std::move(p);
        }
    }

private:
    ClassInfo& info_;
};

} // namespace rt
