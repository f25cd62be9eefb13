#pragma once
#include "runtime/Class.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rt::script
{

class Value;

using Array = std::vector<Value>;
// An anonymous record: its fields in the order they were first written.
using Record = std::vector<std::pair<std::string, Value>>;

// An Array or a record as values hold it: the items, and the deepest level the container has been
// stored at (0: inside no other container), which the interpreter keeps to bound how deep values
// nest. Freeing one frees the containers nested in it one after another, never one inside the
// other's destructor, so a value of any depth is freed without deep recursion.
template <typename Items> struct Container
{
    Container() = default;
    explicit Container(Items i) : items(std::move(i)) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    Items items;
    int level = 0;
};

// A value a script can call: a registered function or a bound method.
struct Function
{
    std::string name;
    std::function<Value(const std::vector<Value>& arguments)> call;
};

// A script value. Arrays, records, functions and objects are held by reference: copies of a
// value share them, as assignments in scripts expect. Strings are compared by their text. An object is held
// as its owner handed it out: shared when it came as a shared pointer, borrowed (owning nothing) when it came
// as a plain pointer (a pooled point).
class Value
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Record,
        Function,
        Object,
        Class
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(double n) : data_(n) {}
    Value(int n) : data_(static_cast<double>(n)) {}
    Value(const char* s) : Value(std::string(s)) {}
    Value(std::string s) : data_(std::make_shared<const std::string>(std::move(s))) {}
    Value(std::shared_ptr<Function> f);
    Value(std::shared_ptr<Object> o);
    Value(Class c);
    // Other pointers would silently become Bools: objects go through borrowed() or a shared pointer.
    template <typename T> Value(T*) = delete;

    static Value array(Array items = {});
    static Value record(Record fields = {});
    static Value function(std::string name, std::function<Value(const std::vector<Value>&)> call);
    // An object that the value borrows: the caller keeps it alive.
    static Value borrowed(Object* o);
    // An object lent by an owner: it is reached only while `stillLent` says the owner still hands
    // it out (the owner lives and has not let it go or given it back to a pool). Afterwards reading
    // it raises EvalError; its type name and identity stay.
    static Value lent(Object* o, std::function<bool()> stillLent);

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }

    bool asBool() const { return std::get<bool>(data_); }
    double asNumber() const { return std::get<double>(data_); }
    const std::string& asString() const { return *std::get<std::shared_ptr<const std::string>>(data_); }
    Array& asArray() const { return std::get<std::shared_ptr<Container<Array>>>(data_)->items; }
    Record& asRecord() const { return std::get<std::shared_ptr<Container<Record>>>(data_)->items; }
    const Function& asFunction() const { return *std::get<std::shared_ptr<Function>>(data_); }
    // The object; EvalError when it was lent and its owner has taken it back.
    Object* asObject() const { return objectPointer().get(); }
    const std::shared_ptr<Object>& objectPointer() const;
    Class asClass() const { return std::get<Class>(data_); }
    // An object made by lent(), and one whose owner has taken it back.
    bool isLent() const;
    bool isLapsed() const;
    // The object's class, also for a lapsed loan.
    Class objectClass() const;

    // Arrays and records: the container's identity, its level (see Container) and its items.
    bool isContainer() const { return kind() == Kind::Array || kind() == Kind::Record; }
    const void* containerId() const;
    int containerLevel() const;
    void setContainerLevel(int level) const;
    template <typename F> void forEachItem(F&& f) const
    {
        if (kind() == Kind::Array)
            for (const Value& item : asArray())
                f(item);
        else if (kind() == Kind::Record)
            for (const auto& field : asRecord())
                f(field.second);
    }

    // Plain values by value; arrays, records, functions, objects and classes by identity.
    bool operator==(const Value& other) const;

    // The value's kind as scripts name it: "Null", "Bool", "Number", "String", "Array", "Record",
    // "Function", the simple class name of an object, "Class".
    std::string typeName() const;
    // The text a console shows: numbers as "%.15g", text unquoted at the top and quoted inside
    // arrays and records, objects by class name. Nested values are cut at a fixed depth, so a list
    // that holds itself still prints, and the text of an Array or record at a fixed length (ending
    // in "..."), so what it takes is bounded by that length, not by the values.
    std::string toString() const;

    // The values a property hands out, and back (false when the value has no property form). A
    // lent object goes back borrowed, as its owner handed it out; EvalError once it has lapsed.
    static Value fromProperty(const PropertyValue& p);
    bool toProperty(PropertyValue& out) const;

private:
    template <typename Items> friend struct Container;
    // Text is shared and never changed in place, so copying a value never copies its text.
    using Data = std::variant<std::monostate, bool, double, std::shared_ptr<const std::string>,
                              std::shared_ptr<Container<Array>>, std::shared_ptr<Container<Record>>,
                              std::shared_ptr<Function>, std::shared_ptr<Object>, Class>;
    // What a lent object's pointer carries in its control block (see lent()).
    struct Loan;
    // A null pointer is the null value.
    template <typename P> static Data orNull(P p)
    {
        if (!p)
            return std::monostate();
        return Data(std::move(p));
    }
    void appendText(std::string& out, int depth, bool quoted) const;
    Data data_;
};

} // namespace rt::script
