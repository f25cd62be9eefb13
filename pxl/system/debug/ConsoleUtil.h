#pragma once
#include "pxl/system/debug/Interp.h"
#include "runtime/script/Expr.h"
#include "runtime/script/Parser.h"
#include "runtime/script/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace pxl
{

// The console's support: turns typed lines into script expressions, runs them against the
// objects and functions registered under names, and lists the member names of a value for
// completion. Parse and evaluation errors (rt::script::ParseError, EvalError, EInvalidAccess)
// reach the caller unchanged. Parsing, running and registering before init() throw rt::Error.
class ConsoleUtil
{
public:
    ConsoleUtil() = delete;

    // Both null until init(); released by PxG::shutdown().
    static inline std::shared_ptr<rt::script::Parser> parser;
    static inline std::shared_ptr<Interp> interp;

    // A fresh parser (JSON records and type annotations on) and a fresh interpreter: earlier
    // registrations and locals are gone.
    static void init();
    // Drops one trailing ";" and parses the rest.
    static rt::script::ExprPtr parseCommand(const std::string& command);
    // Parses and evaluates; the locals that earlier commands declared stay.
    static rt::script::Value runCommand(const std::string& command);
    static rt::script::Value runExpr(const rt::script::Expr& expr);
    // Null, objects, classes, records, Strings and Arrays are registered (replacing what the
    // alias named); numbers, Bools and functions are ignored.
    static void registerObject(const std::string& alias, const rt::script::Value& value);
    // Only functions are registered (replacing what the alias named); anything else is ignored.
    static void registerFunction(const std::string& alias, const rt::script::Value& value);
    // The member names of a value in listing order: static members of a class, instance members
    // (its class's and its bases') of an object, the fields of a record, "length" of a String or
    // an Array; accessors get_x / set_x fold into x. Nothing for other values.
    static std::vector<std::string> getFields(const rt::script::Value& value);
    // Names without a leading "_" first, then those with one, each part sorted without regard to
    // case (stably). The given list is left alone.
    static std::vector<std::string> sortFields(const std::vector<std::string>& names);
    // Writes the value to the log in the console's style (a plain value as it is, others as text).
    static void log(const rt::script::Value& value);
};

} // namespace pxl
