#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/PxPool.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace pxl
{

// One label and one value of a debug string. Pairs come from their pool and are handed straight
// to PxStringUtil::getDebugString, which gives them back.
class LabelValuePair : public IPxDestroyable
{
public:
    // Numbers stay numbers (debug strings round them); objects are kept as their text form.
    class Value
    {
    public:
        using Storage = std::variant<std::monostate, double, bool, std::string>;

        Value() = default;
        Value(std::nullptr_t) {}
        Value(double v) : v_(v) {}
        Value(bool v) : v_(v) {}
        template <std::integral I>
        requires(!std::same_as<I, bool>) Value(I v) : v_(static_cast<double>(v)) {}
        Value(const char* v) : v_(v == nullptr ? Storage() : Storage(std::string(v))) {}
        Value(std::string v) : v_(std::move(v)) {}
        // A missing value prints as null.
        template <typename T>
        requires std::constructible_from<Value, T> Value(const std::optional<T>& v)
            : Value(v ? Value(*v) : Value())
        {
        }
        // "[a,b,c]": the elements' own text forms, numbers unrounded.
        template <typename T>
        requires std::constructible_from<Value, T> Value(const std::vector<T>& list) : v_(joinList(list)) {}
        // An enumeration value by the name of its constant ("XY").
        template <typename E>
        requires std::is_enum_v<E> && requires(E e)
        {
            {
                nameOf(e)
                } -> std::convertible_to<std::string>;
        }
        Value(E v) : v_(std::string(nameOf(v))) {}
        // Any object with a text form; null pointers print as null.
        template <typename T>
        requires requires(const T& t)
        {
            {
                t.toString()
                } -> std::convertible_to<std::string>;
        }
        Value(const T* object) : v_(object == nullptr ? Storage() : Storage(object->toString())) {}
        bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
        bool isNumber() const { return std::holds_alternative<double>(v_); }
        double number() const { return std::get<double>(v_); }
        // The standard text form: "%.15g" numbers, "true"/"false", "null", text as it is.
        std::string toString() const;
        bool operator==(const Value&) const = default;

    private:
        template <typename T> static std::string joinList(const std::vector<T>& list)
        {
            std::string text = "[";
            for (size_t i = 0; i < list.size(); ++i)
                text += (i > 0 ? "," : "") + Value(list[i]).toString();
            return text + "]";
        }

        Storage v_;
    };

    std::optional<std::string> label;
    Value value;

    static PxPool<LabelValuePair>& get_pool();
    static LabelValuePair* weak(std::string label, Value value);

    LabelValuePair* create(std::string label, Value value);
    void put();
    void destroy() override;
};

} // namespace pxl
