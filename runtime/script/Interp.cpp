/*
 * Evaluates a parsed tree by walking it recursively, one switch choosing the work for each kind of
 * node. Names live in two maps, and a stack of what declarations hid lets blocks and loops put
 * earlier values back, also when an exception passes through. Break and continue travel as C++
 * exceptions up to the nearest loop. Work in steps and memory in bytes are charged to two counters
 * that restart when an outermost command begins, and a charge past its allowance throws. Stores
 * into an Array or record first pass a check on nesting and, unless the container is new, on
 * cycles.
 */
#include "runtime/script/Interp.h"

#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace rt::script
{

namespace
{
// Unwind a loop body; the parser lets them appear only inside loops.
struct BreakSignal
{
};
struct ContinueSignal
{
};

// Adds `n` to a count while it lives.
class Counted
{
public:
    // The destructor takes `n` off again on every way out of the scope, exceptions included, so
    // the count cannot stay raised. With `n` 0 the count is left alone. A copy would subtract
    // twice, hence the deleted copy operations.
    Counted(int& count, int n) : count_(count), n_(n) { count_ += n_; }
    ~Counted() { count_ -= n_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    int& count_;
    int n_;
};

// noreturn lets evalBinop end in a call to this instead of a return.
[[noreturn]] void operandError(const std::string& op, const Value& a, const Value& b)
{
    throw EvalError("Cannot apply '" + op + "' to " + a.typeName() + " and " + b.typeName());
}

bool condition(const Value& v, const char* where)
{
    // No other kind stands in for a Bool: 0, null and an empty text raise the error rather than
    // count as false.
    if (!v.isBool())
        throw EvalError(std::string("The condition of ") + where + " must be a Bool, not " + v.typeName());
    return v.asBool();
}

// What the C heap takes for a request of n bytes: a block with an 8-byte header, rounded up to 16
// bytes, at least 32 (glibc's malloc; other allocators are close to it).
constexpr size_t heapBlock(size_t n)
{
    // Adding 15 and clearing the low four bits rounds up to 16. For 24 bytes, 24 + 8 + 15 = 47
    // gives 32; for 25 the sum is 48 and the block is 48. A request of 0 takes nothing, which is
    // what an empty array literal relies on.
    return n == 0 ? 0 : std::max<size_t>(32, (n + 8 + 15) & ~size_t(15));
}

// A container made by make_shared: the object and its reference counts in one block.
template <typename Items> constexpr size_t containerBytes()
{
    return heapBlock(sizeof(Container<Items>) + 2 * sizeof(void*));
}

// Text beyond what a std::string holds in place takes a block of its own.
size_t textBytes(size_t length)
{
    static const size_t inPlace = std::string().capacity();
    // One more byte holds the terminating null. Where 15 characters fit in place, a text of 15
    // costs 0 and one of 40 costs heapBlock(41), which is 64.
    return length > inPlace ? heapBlock(length + 1) : 0;
}

// An element position: a whole number from 0.
size_t elementIndex(const Value& at)
{
    // Written as !(x >= 0) so that NaN is refused too. The upper bound comes before the cast
    // because converting infinity, or a double too large for size_t, is undefined. 2 passes; 2.5
    // and -1 do not.
    if (!at.isNumber() || !(at.asNumber() >= 0) || at.asNumber() != std::floor(at.asNumber()) ||
        at.asNumber() > double(Interp::MAX_ALLOCATION))
        throw EvalError("Cannot use " + at.toString() + " as an index: an index is a whole number from 0");
    return static_cast<size_t>(at.asNumber());
}
} // namespace

Interp::Interp()
{
    // The function holds a weak pointer because a script value may outlive the interpreter.
    // `self_` has its initializer in the class, so it is already set when this body runs.
    variables["trace"] =
        Value::function("trace",
                        [self = std::weak_ptr<Interp>(self_)](const std::vector<Value>& args)
                        {
                            const std::shared_ptr<Interp> interp = self.lock();
                            // Outside a command there is no allowance to charge, so a host calling
                            // the function directly gets its line uncharged, as does a call made
                            // after the interpreter is gone.
                            return trace(interp && interp->calls_ > 0 ? interp.get() : nullptr, args);
                        });
}

Value Interp::trace(Interp* running, const std::vector<Value>& args)
{
    std::string text;
    for (size_t i = 0; i < args.size(); ++i)
    {
        text += i ? ", " : "";
        if (running)
            running->appendText(text, args[i]);
        else
            text += args[i].toString();
    }
    // Writing a line, and turning a value to text, cost more than a node of the loop calling it.
    if (running)
        running->countSteps(1 + int64_t(args.size()));
    // Reached only once the charges above are accepted, so a command stopped by them writes no
    // line. Two values cost three steps, plus what their text adds.
    rt::trace(Dynamic(std::move(text)));
    return Value();
}

Value Interp::expr(const Expr& e)
{
    // The loop budget is per command: it restarts when the outermost call begins.
    if (calls_ == 0)
    {
        iterations_ = 0;
        allocated_ = 0;
    }
    // Counts how deep calls of expr() are nested. A host function that calls expr() again while a
    // command runs finds the count above 0, so it spends the outer command's allowances instead of
    // getting fresh ones.
    ++calls_;
    // Records added past this mark are dropped without being undone. They also point at names
    // inside `e`, which the caller may free after this returns, so none may stay behind on either
    // way out.
    const size_t mark = declared_.size();
    try
    {
        Value v = eval(e);
        --calls_;
        // Declarations at the top of a command stay in `locals`.
        declared_.resize(mark);
        return v;
    }
    catch (...)
    {
        --calls_;
        declared_.resize(mark);
        throw;
    }
}

Value Interp::execute(const Expr& e)
{
    // `variables` are not cleared: what an earlier program assigned to a registered name is still
    // there.
    locals.clear();
    declared_.clear();
    return expr(e);
}

void Interp::countSteps(int64_t steps)
{
    // The limit itself is allowed: with 1000000, the step that makes 1000001 throws. The counter
    // stays above the limit afterwards, so a host function that catches the error cannot carry on:
    // the next charge in the same command throws again.
    iterations_ += steps;
    if (iterations_ > maxLoopIterations)
        throw EvalError("The command was stopped after " + std::to_string(maxLoopIterations) + " steps");
}

void Interp::countPass(int nodes)
{
    // Integer division: 15 nodes cost 1 step, 16 cost 2 and 40 cost 3.
    countSteps(1 + nodes / PASS_NODES);
}

void Interp::countBytes(size_t bytes)
{
    // The remainder is dropped: 1023 bytes cost nothing, 1024 cost one step and 2500 cost two.
    if (bytes >= STEP_BYTES)
        countSteps(int64_t(bytes / STEP_BYTES));
}

void Interp::appendText(std::string& out, const Value& v)
{
    // A String is charged before it is copied, so a command stopped by it never copies it; the
    // text of any other value is cut at a length that is cheap to make.
    if (v.isString())
    {
        countBytes(v.asString().size());
        out += v.asString();
        return;
    }
    const std::string text = v.toString();
    countBytes(text.size());
    out += text;
}

Value Interp::join(const Value& a, const Value& b)
{
    // Each side is charged in steps by its own length, and the finished text is charged once as
    // memory by textOf.
    std::string text;
    appendText(text, a);
    appendText(text, b);
    return textOf(std::move(text));
}

Value* Interp::findField(const Value& record, const std::string& name)
{
    // A linear search that stops at the first match; the matching field is counted as read too.
    // The pointer given back leads into the record's own buffer, so it holds only until a field is
    // added.
    size_t read = 0;
    Value* found = nullptr;
    for (auto& [key, value] : record.asRecord())
    {
        // Each field passed over is read, and its name compared when it is as long.
        read += sizeof(Record::value_type) + (key.size() == name.size() ? name.size() : 0);
        if (key == name)
        {
            found = &value;
            break;
        }
    }
    countBytes(read);
    return found;
}

void Interp::checkNotInside(const Value& container, const Value& value)
{
    auto identity = [](const Value& v) -> const void*
    {
        if (v.kind() == Value::Kind::Array)
            return &v.asArray();
        if (v.kind() == Value::Kind::Record)
            return &v.asRecord();
        return nullptr;
    };
    // Containers are told apart by the address of their contents, which copies of a Value share.
    // Two Arrays with equal items are therefore different containers here.
    const void* target = identity(container);
    if (!identity(value))
        return;
    // Depth first without recursion, each container once.
    std::vector<Value> pending{value};
    std::unordered_set<const void*> seen;
    while (!pending.empty())
    {
        const Value v = std::move(pending.back());
        pending.pop_back();
        const void* id = identity(v);
        if (!id || !seen.insert(id).second)
            continue;
        // With `a` holding `r`, storing `a` into `r` takes `a` off the stack, finds `r` among its
        // items, then takes `r` off and stops here. Storing a container straight into itself is
        // caught on the first round.
        if (id == target)
            throw EvalError("Cannot store " + container.typeName() + " inside itself");
        auto visit = [&](const Value& element)
        {
            // Numbers, texts and repeated containers cost a step as well, since each had to be
            // looked at; only containers are queued.
            countSteps(1);
            if (identity(element))
                pending.push_back(element);
        };
        if (v.kind() == Value::Kind::Array)
            for (const Value& element : v.asArray())
                visit(element);
        else
            for (const auto& field : v.asRecord())
                visit(field.second);
    }
}

void Interp::charge(size_t bytes)
{
    // Nothing is ever subtracted during a command, so freeing a value does not win allowance back.
    // Like the steps, a total past the limit stays past it until the next outermost command.
    allocated_ += bytes;
    if (allocated_ > maxAllocation)
        throw EvalError("The command was stopped after making more than " + std::to_string(maxAllocation) +
                        " bytes of values");
}

void Interp::placeInside(const Value& container, const Value& value, bool newContainer)
{
    if (!value.isContainer())
        return;
    // This has to come before the levels are worked out: around a cycle they would rise until the
    // nesting limit, and the script would get the wrong error. A container still being built can
    // be skipped, as no value can hold it yet.
    if (!newContainer)
        checkNotInside(container, value);
    // Every container must sit at least one level below each container holding it. The levels
    // are worked out first and kept only when none passes the limit.
    std::unordered_map<const void*, std::pair<Value, int>> raised;
    // Storing into a container of level 3 asks for level 4. If the value is at 0 and holds a list
    // at 1, they become 4 and 5. Had the list been at 7 already, it would stay there and its
    // contents would not be walked.
    std::vector<std::pair<Value, int>> pending{{value, container.containerLevel() + 1}};
    while (!pending.empty())
    {
        const Value v = std::move(pending.back().first);
        const int level = pending.back().second;
        pending.pop_back();
        auto found = raised.find(v.containerId());
        // A container reached along two paths may already have a level pending from the first.
        // Only a deeper path makes it walked again, so the deepest one wins.
        const int current = found != raised.end() ? found->second.second : v.containerLevel();
        if (level <= current)
            continue;
        // Levels run up to MAX_NESTING - 1. Nothing has been written at this point, so a refused
        // store leaves the levels as they were.
        if (level >= MAX_NESTING)
            throw EvalError("Cannot store this " + value.typeName() + ": values nest at most " +
                            std::to_string(MAX_NESTING) + " deep");
        // A step for the container, and its items as they are read.
        countSteps(1);
        countBytes(v.kind() == Value::Kind::Array ? v.asArray().size() * sizeof(Value)
                                                  : v.asRecord().size() * sizeof(Record::value_type));
        // The copy of the Value kept here is what the last loop uses to set the level.
        raised[v.containerId()] = {v, level};
        v.forEachItem(
            [&](const Value& item)
            {
                if (item.isContainer())
                    pending.emplace_back(item, level + 1);
            });
    }
    for (const auto& entry : raised)
        entry.second.first.setContainerLevel(entry.second.second);
}

template <typename Items, typename Item> void Interp::append(Items& items, Item&& item)
{
    // Doubling, as the standard library does; reserved here so the charge is what is made.
    if (items.size() == items.capacity())
    {
        // Capacities grow 1, 2, 4, 8, each charged in full as a new buffer. An array literal of
        // three items reserves for three, so a fourth makes room for six.
        const size_t capacity = std::max<size_t>(1, items.size() * 2);
        // Charged before reserving, so when the allowance is spent the items are unchanged.
        charge(heapBlock(capacity * sizeof(typename Items::value_type)));
        items.reserve(capacity);
    }
    items.push_back(std::forward<Item>(item));
}

Value Interp::textOf(std::string text)
{
    // The first part is the shared block with the string object and its counts; the second is 0
    // when the text fits in place.
    charge(heapBlock(sizeof(std::string) + 2 * sizeof(void*)) + textBytes(text.size()));
    return Value(std::move(text));
}

void Interp::declare(const std::string& name, Value value)
{
    // The old value is recorded before `locals` changes, so a refused charge leaves the name as it
    // was. An empty optional means the name did not exist, which differs from a name that held
    // null.
    countBytes(name.size());
    auto it = locals.find(name);
    // Outside every scope nothing is ever brought back, so there is nothing to remember.
    if (scopes_ > 0)
        append(declared_,
               std::make_pair(&name, it == locals.end() ? std::nullopt : std::optional<Value>(it->second)));
    if (it == locals.end())
        locals.emplace(name, std::move(value));
    else
        it->second = std::move(value);
}

void Interp::restore(size_t mark)
{
    // Newest first, so a name declared twice in one scope ends at its oldest value. With x = 1
    // outside, then `var x = 2` and `var x = 3` inside, x goes back to 2 and then to 1.
    while (declared_.size() > mark)
    {
        auto& [name, previous] = declared_.back();
        if (previous)
            locals[*name] = *previous;
        else
            locals.erase(*name);
        declared_.pop_back();
    }
}

Value Interp::get(const Value& target, const std::string& field)
{
    switch (target.kind())
    {
    case Value::Kind::Null:
        throw EInvalidAccess(field);
    case Value::Kind::Record:
        if (Value* v = findField(target, field))
            return *v;
        // A missing field is no error, but reading on from it is: with no field a, r.a gives null
        // and r.a.b throws for b.
        return Value();
    case Value::Kind::Array:
        if (field == "length")
            return Value(double(target.asArray().size()));
        break;
    case Value::Kind::String:
        // The length is in bytes of the stored text, so a character encoded in several bytes
        // counts as several.
        if (field == "length")
            return Value(double(target.asString().size()));
        break;
    default:
        break;
    }
    throw EvalError("Cannot read the member " + field + " of " + target.typeName());
}

Value Interp::set(const Value& target, const std::string& field, const Value& value)
{
    if (target.isNull())
        throw EInvalidAccess(field);
    if (target.kind() != Value::Kind::Record)
        throw EvalError("Cannot write the member " + field + " of " + target.typeName());
    // Done before the search, so both overwriting and adding are covered, and a refused value
    // leaves the fields untouched.
    placeInside(target, value);
    if (Value* v = findField(target, field))
        *v = value;
    else
    {
        // Only new names meet this limit; a full record can still have its existing fields
        // overwritten.
        if (target.asRecord().size() >= MAX_FIELDS)
            throw EvalError("Cannot add the field " + field + ": a record holds at most " +
                            std::to_string(MAX_FIELDS) + " fields");
        charge(textBytes(field.size()));
        append(target.asRecord(), std::make_pair(field, value));
    }
    return value;
}

Value Interp::call(const Value& function, const std::vector<Value>& arguments, const std::string& what)
{
    if (function.kind() != Value::Kind::Function)
        throw EvalError("Cannot call " + what + ": it is " + function.typeName() + ", not a function");
    return function.asFunction().call(arguments);
}

Value Interp::eval(const Expr& e)
{
    using K = Expr::Kind;
    switch (e.kind)
    {
    case K::Const:
        return e.value;
    case K::Ident:
    {
        countBytes(e.name.size());
        if (auto it = locals.find(e.name); it != locals.end())
            return it->second;
        if (auto it = variables.find(e.name); it != variables.end())
            return it->second;
        throw EvalError("Unknown name " + e.name);
    }
    case K::Var:
        // The initial value is evaluated before the name is declared, so in an inner block `var x
        // = x + 1` reads the outer x.
        declare(e.name, e.args.empty() ? Value() : eval(*e.args[0]));
        return Value();
    case K::Field:
        return get(eval(*e.args[0]), e.name);
    case K::Index:
    {
        Value target = eval(*e.args[0]);
        return index(target, eval(*e.args[1]));
    }
    case K::Call:
        return evalCall(e);
    case K::Unop:
        return evalUnop(e);
    case K::Binop:
        return evalBinop(e);
    case K::Assign:
        return evalAssign(e);
    case K::Ternary:
        return condition(eval(*e.args[0]), "?:") ? eval(*e.args[1]) : eval(*e.args[2]);
    case K::Block:
        return evalBlock(e);
    case K::If:
        if (condition(eval(*e.args[0]), "if"))
            return eval(*e.args[1]);
        return e.args.size() > 2 ? eval(*e.args[2]) : Value();
    case K::While:
        // Only a pass whose condition held is charged. `while (true) {}` has two nodes, so each
        // pass is one step and the default allowance lets 1000000 passes through.
        while (condition(eval(*e.args[0]), "while"))
        {
            countPass(e.args[0]->size + e.args[1]->size);
            try
            {
                eval(*e.args[1]);
            }
            catch (const BreakSignal&)
            {
                break;
            }
            catch (const ContinueSignal&)
            {
            }
        }
        return Value();
    case K::For:
        return evalFor(e);
    case K::Range:
        throw EvalError("A range a...b can only be iterated by a for loop");
    case K::ArrayDecl:
    {
        // The whole buffer is paid for and reserved up front, so the items go in by plain
        // push_back without a further charge. An empty literal pays for the container alone.
        charge(containerBytes<Array>() + heapBlock(e.args.size() * sizeof(Value)));
        Value array = Value::array();
        Array& items = array.asArray();
        items.reserve(e.args.size());
        for (const ExprPtr& item : e.args)
        {
            Value v = eval(*item);
            placeInside(array, v, true);
            items.push_back(std::move(v));
        }
        return array;
    }
    case K::RecordDecl:
    {
        // The fields go through set(), so a host's override sees them as well, and in this class's
        // own set() a repeated name keeps the last value.
        charge(containerBytes<Record>());
        Value record = Value::record();
        for (size_t i = 0; i < e.args.size(); ++i)
            set(record, e.fieldNames[i], eval(*e.args[i]));
        return record;
    }
    case K::Break:
        throw BreakSignal();
    case K::Continue:
        throw ContinueSignal();
    }
    return Value();
}

Value Interp::evalBlock(const Expr& e)
{
    const size_t mark = declared_.size();
    // A block without braces adds 0: its declarations belong to whatever scope surrounds it, or
    // stay in `locals` if there is none.
    const Counted open(scopes_, e.opensScope ? 1 : 0);
    Value last;
    try
    {
        for (const ExprPtr& statement : e.args)
            last = eval(*statement);
    }
    catch (...)
    {
        // Break and continue pass through here too, so a block left early still drops its names
        // before the loop goes on.
        if (e.opensScope)
            restore(mark);
        throw;
    }
    if (e.opensScope)
        restore(mark);
    return last;
}

Value Interp::evalFor(const Expr& e)
{
    const Expr& iterated = *e.args[0];
    const Expr& body = *e.args[1];
    const size_t mark = declared_.size();
    const Counted open(scopes_, 1);
    // One pass of the body with the loop variable set; false once the loop must stop.
    auto pass = [&](Value v)
    {
        countPass(body.size);
        // The first pass declares the loop variable and the others set it, once what the pass
        // before declared in the body is gone.
        if (declared_.size() > mark)
        {
            // The record at index `mark` is the loop variable's own and must survive until the
            // loop ends, as it holds what the variable hid. With mark 4, records from 5 up belong
            // to the last pass and are undone.
            restore(mark + 1);
            countBytes(e.name.size());
            locals[e.name] = std::move(v);
        }
        else
            declare(e.name, std::move(v));
        try
        {
            eval(body);
        }
        catch (const BreakSignal&)
        {
            return false;
        }
        catch (const ContinueSignal&)
        {
        }
        return true;
    };
    try
    {
        if (iterated.kind == Expr::Kind::Range)
        {
            // Both ends are evaluated once, so changing what they were computed from does not move
            // the end of the loop.
            const Value from = eval(*iterated.args[0]);
            const Value to = eval(*iterated.args[1]);
            if (!from.isNumber() || !to.isNumber())
                operandError("...", from, to);
            // The end is excluded: 0...3 passes 0, 1 and 2, and 3...3 passes nothing. The counter
            // is separate from the script's variable, so assigning to that in the body does not
            // affect the next pass. From 2^53 on, adding 1 may leave the counter unchanged, and
            // then the step allowance ends the loop.
            for (double i = from.asNumber(); i < to.asNumber(); i += 1)
                if (!pass(Value(i)))
                    break;
        }
        else
        {
            // Holding the Value keeps the list alive even if the body reassigns the variable it
            // came from. The size is read again before each pass, so items appended by the body
            // are visited too.
            const Value list = eval(iterated);
            if (list.kind() != Value::Kind::Array)
                throw EvalError("Cannot iterate over " + list.typeName() + " in a for loop");
            // By position, so a body that changes the list never reads past its end.
            for (size_t i = 0; i < list.asArray().size(); ++i)
                if (!pass(list.asArray()[i]))
                    break;
        }
    }
    catch (...)
    {
        restore(mark);
        throw;
    }
    restore(mark);
    return Value();
}

Value Interp::evalCall(const Expr& e)
{
    const Expr& callee = *e.args[0];
    Value function;
    std::string what;
    if (callee.kind == Expr::Kind::Field)
    {
        // Goes through get(), so a host can supply methods for its objects. The target is not
        // handed to call(): a function that needs it must carry it already.
        function = get(eval(*callee.args[0]), callee.name);
        what = callee.name;
    }
    else
    {
        function = eval(callee);
        what = callee.kind == Expr::Kind::Ident ? callee.name : "the value";
    }
    // Arguments run left to right, and before call() looks at the callee, so they take effect even
    // when it turns out not to be a function.
    std::vector<Value> arguments;
    for (size_t i = 1; i < e.args.size(); ++i)
        arguments.push_back(eval(*e.args[i]));
    return call(function, arguments, what);
}

Value Interp::evalUnop(const Expr& e)
{
    const Expr& operand = *e.args[0];
    if (e.name == "!")
        return Value(!condition(eval(operand), "!"));
    if (e.name == "-")
    {
        const Value v = eval(operand);
        if (!v.isNumber())
            throw EvalError("Cannot negate " + v.typeName());
        return Value(-v.asNumber());
    }
    // ++ and --
    const Value old = readPlace(operand);
    if (!old.isNumber())
        throw EvalError("Cannot apply '" + e.name + "' to " + old.typeName());
    const Value updated(old.asNumber() + (e.name == "++" ? 1 : -1));
    writePlace(operand, updated);
    // With x at 5, x++ gives 5 and ++x gives 6; both leave x at 6.
    return e.postfix ? old : updated;
}

Value Interp::evalBinop(const Expr& e)
{
    const std::string& op = e.name;
    if (op == "&&" || op == "||")
    {
        const bool left = condition(eval(*e.args[0]), op.c_str());
        // Covers both short circuits: false && ... matches as false == false, and true || ... as
        // true == true. The right side is then not evaluated, nor checked to be a Bool.
        if (left == (op == "||"))
            return Value(left);
        return Value(condition(eval(*e.args[1]), op.c_str()));
    }
    const Value a = eval(*e.args[0]);
    const Value b = eval(*e.args[1]);
    if (op == "+" && (a.isString() || b.isString()))
        return join(a, b);
    // Two Strings are compared up to their first difference, at most the length of the shorter.
    if (a.isString() && b.isString())
        countBytes(std::min(a.asString().size(), b.asString().size()));
    if (op == "==")
        return Value(a == b);
    if (op == "!=")
        return Value(!(a == b));
    if (a.isString() && b.isString())
    {
        // Compared character by character, not by numeric value: "10" comes before "9". Other
        // operators on two Strings fall through to the number check and raise the error there.
        const int c = a.asString().compare(b.asString());
        if (op == "<")
            return Value(c < 0);
        if (op == "<=")
            return Value(c <= 0);
        if (op == ">")
            return Value(c > 0);
        if (op == ">=")
            return Value(c >= 0);
    }
    if (!a.isNumber() || !b.isNumber())
        operandError(op, a, b);
    const double x = a.asNumber();
    const double y = b.asNumber();
    if (op == "+")
        return Value(x + y);
    if (op == "-")
        return Value(x - y);
    if (op == "*")
        return Value(x * y);
    if (op == "/")
        return Value(x / y);
    if (op == "%")
        return Value(rt::fmod(x, y));
    if (op == "<")
        return Value(x < y);
    if (op == "<=")
        return Value(x <= y);
    if (op == ">")
        return Value(x > y);
    if (op == ">=")
        return Value(x >= y);
    // Reached when both operands are numbers but the operator is none of those above.
    operandError(op, a, b);
}

Value Interp::evalAssign(const Expr& e)
{
    const Expr& place = *e.args[0];
    // The value is computed before the target's own parts are, so in a[f()] = g() the call to g
    // runs first.
    if (e.name == "=")
        return writePlace(place, eval(*e.args[1]));
    // a op= b reads a once, then writes a op b.
    const Value a = readPlace(place);
    const Value b = eval(*e.args[1]);
    // The first character names the operation, "+=" giving "+". The left side was read before the
    // right ran: with x at 1, x += (x = 5) makes 1 + 5 and stores 6.
    const std::string op = e.name.substr(0, 1);
    Value result;
    if (op == "+" && (a.isString() || b.isString()))
        result = join(a, b);
    else if (!a.isNumber() || !b.isNumber())
        operandError(e.name, a, b);
    else if (op == "+")
        result = Value(a.asNumber() + b.asNumber());
    else if (op == "-")
        result = Value(a.asNumber() - b.asNumber());
    else if (op == "*")
        result = Value(a.asNumber() * b.asNumber());
    else
        result = Value(a.asNumber() / b.asNumber());
    return writePlace(place, result);
}

Value Interp::readPlace(const Expr& place)
{
    return eval(place);
}

Value Interp::writePlace(const Expr& place, const Value& value)
{
    switch (place.kind)
    {
    case Expr::Kind::Ident:
        countBytes(place.name.size());
        // A local hides a registered name here just as in reading. A name in neither map is added
        // to `locals` with no record in `declared_`, so it outlives the braces it was assigned in.
        if (auto it = variables.find(place.name); it != variables.end() && !locals.count(place.name))
            it->second = value;
        else
            locals[place.name] = value;
        return value;
    case Expr::Kind::Field:
        return set(eval(*place.args[0]), place.name, value);
    case Expr::Kind::Index:
    {
        Value target = eval(*place.args[0]);
        return setIndex(target, eval(*place.args[1]), value);
    }
    default:
        throw EvalError("Cannot assign to this expression");
    }
}

Value Interp::index(const Value& target, const Value& at)
{
    if (target.kind() == Value::Kind::Array)
    {
        const size_t i = elementIndex(at);
        const Array& items = target.asArray();
        // elementIndex has already refused negative and fractional positions, so only the upper
        // end is left to check. An empty Array refuses every position.
        if (i >= items.size())
            throw EvalError("Cannot read element " + at.toString() + " of an Array of length " +
                            std::to_string(items.size()));
        return items[i];
    }
    if (target.kind() == Value::Kind::Record && at.isString())
        return get(target, at.asString());
    if (target.isNull())
        throw EInvalidAccess("[" + at.toString() + "]");
    throw EvalError("Cannot index " + target.typeName() + " with " + at.typeName());
}

Value Interp::setIndex(const Value& target, const Value& at, const Value& value)
{
    if (target.kind() == Value::Kind::Array)
    {
        const size_t i = elementIndex(at);
        Array& items = target.asArray();
        // Writing just past the end appends.
        if (i > items.size())
            throw EvalError("Cannot write element " + at.toString() + " of an Array of length " +
                            std::to_string(items.size()));
        // Comes after the bounds check, so an index out of range is refused without raising any
        // level. With length 2, index 2 appends and index 3 has already thrown.
        placeInside(target, value);
        if (i == items.size())
            append(items, value);
        else
            items[i] = value;
        return value;
    }
    if (target.kind() == Value::Kind::Record && at.isString())
        return set(target, at.asString(), value);
    if (target.isNull())
        throw EInvalidAccess("[" + at.toString() + "]");
    throw EvalError("Cannot index " + target.typeName() + " with " + at.typeName());
}

} // namespace rt::script
