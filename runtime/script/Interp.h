#pragma once
#include "runtime/script/Expr.h"
#include "runtime/script/ScriptError.h"
#include "runtime/script/Value.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt::script
{

// Evaluates parsed scripts. Free names resolve against `locals` first, then `variables` (the
// names a host registers; the interpreter adds "trace" of its own). `var` declares into `locals`,
// and so does an assignment to a name known to neither map; a name declared inside braces is
// dropped when the block ends, a for loop's variable when the loop ends and what its body declares
// when the pass ends; one declared at the top of a text stays.
//
// Member reads and writes go through get() and set(), which a host overrides to reach its own
// objects. Conditions and the operands of ! && || must be Bools; + joins text when either side is
// a String. Failures raise EvalError naming the operation, EInvalidAccess for a member of null.
//
// A command cannot hang or exhaust its host. One call of expr() from outside (one command) takes
// at most maxLoopIterations (MAX_LOOP_ITERATIONS) steps in all, and all work that can repeat is
// charged in steps by its size:
// - a pass of a loop is one step, and one more for every PASS_NODES nodes of its condition and
//   body (a body without loops evaluates at most those);
// - an element looked at when an Array or record is stored into another is one (no container may
//   end up inside itself, so values never form cycles and are freed as soon as nothing holds them);
// - an operation whose work grows with its operands is one for every STEP_BYTES bytes it reads or
//   writes: comparing two Strings (as long as the shorter), joining with + (the text made), a
//   field looked up by name (the fields passed over, and each name of its length compared with
//   it), a name looked up or declared (its length), a container stored deeper (its items);
// - trace is one for its line and one for each value, and its text as + is.
// Work under STEP_BYTES in one operation costs nothing beyond the pass it is in, so short texts and
// small records and bodies leave a loop at one step a pass. A step is so at most about a
// microsecond of work: `while (true) {}` stops within a frame or two, and any command ends or is
// stopped within about a second. What a command makes counts against maxAllocation
// (MAX_ALLOCATION) bytes, whether or not it is kept, at what it takes from the heap: each Array,
// record and String with its reference counts, each element and field buffer as it grows, the
// text of a String and a field name beyond what fits in place; a record holds at most MAX_FIELDS
// fields. Values nest at most MAX_NESTING containers deep: a store that would put a container
// deeper is refused (each container keeps the deepest level it has been stored at, so a chain
// grown at either end is caught), and freeing a value never recurses through its nesting.
// Recursion in evaluation is bounded by the parser's depth limit.
class Interp
{
public:
    static constexpr int64_t MAX_LOOP_ITERATIONS = 1000000;
    static constexpr size_t MAX_ALLOCATION = size_t(64) << 20;
    static constexpr size_t MAX_FIELDS = 4096;
    static constexpr int MAX_NESTING = 256;
    static constexpr size_t STEP_BYTES = 1024;
    static constexpr int PASS_NODES = 16;

    Interp();
    virtual ~Interp() = default;
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    std::map<std::string, Value> variables;
    std::map<std::string, Value> locals;
    // The allowances of one command; a host may lower them (a fuzzer does).
    int64_t maxLoopIterations = MAX_LOOP_ITERATIONS;
    size_t maxAllocation = MAX_ALLOCATION;

    // Evaluates one expression; `locals` are kept from earlier calls.
    Value expr(const Expr& e);
    // Runs a whole program: clears `locals` first.
    Value execute(const Expr& e);

    // Reads a member: records by field (a missing field is null), "length" of Arrays and Strings.
    virtual Value get(const Value& target, const std::string& field);
    // Writes a member and gives back the value written: fields of records only.
    virtual Value set(const Value& target, const std::string& field, const Value& value);

    // Calls a function value with the arguments; `what` names the callee in the error.
    Value call(const Value& function, const std::vector<Value>& arguments, const std::string& what);

protected:
    // Work of `bytes` bytes done for the running command outside the kit (a host copying a String
    // it is handed or hands out), charged as the kit's own; past the allowance it stops the command.
    void countBytes(size_t bytes);
    // Lapses with the interpreter: for functions a host makes that charge the command calling them.
    std::weak_ptr<Interp> handle() const { return self_; }

private:
    Value eval(const Expr& e);
    Value evalBinop(const Expr& e);
    Value evalAssign(const Expr& e);
    Value evalUnop(const Expr& e);
    Value evalCall(const Expr& e);
    Value evalFor(const Expr& e);
    Value evalBlock(const Expr& e);
    Value readPlace(const Expr& place);
    Value writePlace(const Expr& place, const Value& value);
    Value index(const Value& target, const Value& at);
    Value setIndex(const Value& target, const Value& at, const Value& value);
    void declare(const std::string& name, Value value);
    // Drops the names declared since `mark`, bringing back what they hid.
    void restore(size_t mark);
    // One pass of a loop over `nodes` nodes (see the class comment).
    void countPass(int nodes);
    void countSteps(int64_t steps);
    // Refuses to store `value` into `container` when the container is reachable from the value.
    void checkNotInside(const Value& container, const Value& value);
    // Before `value` is stored into `container`: refuses cycles (unless the container is new) and
    // nesting deeper than MAX_NESTING, and records the levels the value's containers reach.
    void placeInside(const Value& container, const Value& value, bool newContainer = false);
    // Appends to an Array or a record, charging the buffer when it must grow.
    template <typename Items, typename Item> void append(Items& items, Item&& item);
    // Counts bytes a command makes against its allowance.
    void charge(size_t bytes);
    Value textOf(std::string text);
    // The interpreter's own trace, charged to `running` (the command calling it) unless null.
    static Value trace(Interp* running, const std::vector<Value>& args);
    // Appends the text of `v` as + joins it.
    void appendText(std::string& out, const Value& v);
    // What + makes of two values one of which is a String.
    Value join(const Value& a, const Value& b);
    // A record's field, or null when it has none.
    Value* findField(const Value& record, const std::string& name);

    // Names declared in open scopes (the parsed text holds the names), with what each held before.
    // Nothing is kept for a name declared outside every scope: it is never brought back.
    std::vector<std::pair<const std::string*, std::optional<Value>>> declared_;
    int scopes_ = 0;
    int64_t iterations_ = 0;
    size_t allocated_ = 0;
    int calls_ = 0;
    // Expires with the interpreter; its own functions hold it to charge the command calling them.
    std::shared_ptr<Interp> self_{this, [](Interp*) {}};
};

} // namespace rt::script
