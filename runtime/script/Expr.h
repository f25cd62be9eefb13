#pragma once
#include "runtime/script/Value.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace rt::script
{

// One node of a parsed script. Statements are expressions too: a block's value is its last
// statement's, an `if` without `else` whose condition fails gives null, loops give null.
struct Expr
{
    enum class Kind
    {
        Const,      // value
        Ident,      // name
        Var,        // name, type; args: [initial value] or none
        Field,      // name; args: [target]
        Index,      // args: [target, index]
        Call,       // args: [callee, arguments...]
        Unop,       // name: "-", "!", "++", "--"; postfix; args: [operand]
        Binop,      // name: the operator; args: [left, right]
        Assign,     // name: "=", "+=", "-=", "*=", "/="; args: [target, value]
        Ternary,    // args: [condition, then, else]
        Block,      // args: the statements
        If,         // args: [condition, then] or [condition, then, else]
        While,      // args: [condition, body]
        For,        // name: the loop variable; args: [iterated, body]
        Range,      // args: [from, to]; only as what a for loop iterates
        ArrayDecl,  // args: the items
        RecordDecl, // fieldNames; args: the values in the same order
        Break,
        Continue
    };

    Kind kind = Kind::Const;
    // Byte offset in the parsed text where the node begins.
    size_t position = 0;
    // Nodes on the longest path down from this one, this one included.
    int depth = 1;
    // Nodes in the tree from this one, this one included.
    int size = 1;
    Value value;
    std::string name;
    // A declared type as written ("Int", "Array<String>"); checked by nothing.
    std::string type;
    bool postfix = false;
    // A block in braces: names declared inside it are dropped when it ends. The block that holds
    // the statements of a whole text keeps them.
    bool opensScope = false;
    std::vector<std::string> fieldNames;
    std::vector<std::unique_ptr<Expr>> args;
};

using ExprPtr = std::unique_ptr<Expr>;

} // namespace rt::script
