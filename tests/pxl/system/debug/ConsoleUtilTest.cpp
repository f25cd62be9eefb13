#include "pxl/system/debug/ConsoleUtil.h"

#include "support/EngineFixture.h"
#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/group/PxGroup.h"
#include "pxl/math/PxPoint.h"
#include "runtime/Class.h"
#include "runtime/FieldTable.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using pxl::ConsoleUtil;
using rt::script::EInvalidAccess;
using rt::script::ParseError;
using rt::script::Value;

namespace
{
class ConsoleUtilTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ConsoleUtil::init();
    }

    std::string run(const std::string& line) { return ConsoleUtil::runCommand(line).toString(); }

    static Value function(const std::string& name)
    {
        return Value::function(name, [](const std::vector<Value>&) { return Value("called"); });
    }

    static bool has(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// A test class whose member list carries the kit's constructor list and an accessor pair.
class Gadget : public rt::Object
{
    RT_CLASS(Gadget, rt::Object, "test.console.Gadget")
};
} // namespace

TEST_F(ConsoleUtilTest, OneTrailingSemicolonIsDropped)
{
    EXPECT_EQ(ConsoleUtil::parseCommand(";")->kind, rt::script::Expr::Kind::Block);
    EXPECT_EQ(run("1 + 1;"), "2");
    // With one ";" dropped "1 +;" is "1 +", which ends early; "1 +;;" keeps a ";" where the
    // operand should be.
    try
    {
        ConsoleUtil::parseCommand("1 +;");
        ADD_FAILURE();
    }
    catch (const ParseError& e)
    {
        EXPECT_EQ(e.message, "Expected an expression, found the end of the text");
    }
    try
    {
        ConsoleUtil::parseCommand("1 +;;");
        ADD_FAILURE();
    }
    catch (const ParseError& e)
    {
        EXPECT_EQ(e.message, "Expected an expression, found ';'");
    }
    // The parser takes JSON keys and type annotations.
    EXPECT_EQ(run("var r : Dynamic = {\"a\": 1}; r.a"), "1");
}

TEST_F(ConsoleUtilTest, LocalsStayBetweenCommandsAndAreListedFirst)
{
    ConsoleUtil::registerObject("zeta", Value::record());
    run("var b = 2;");
    run("a = b + 1");
    EXPECT_EQ(run("a * b"), "6");
    const std::vector<std::string> globals = ConsoleUtil::interp->getGlobals();
    EXPECT_EQ(globals, (std::vector<std::string>{"a", "b", "trace", "zeta"}));
    // init starts over.
    ConsoleUtil::init();
    EXPECT_EQ(ConsoleUtil::interp->getGlobals(), (std::vector<std::string>{"trace"}));
    // Without init (after the engine's shutdown) the operations say so instead of crashing.
    pxl::PxG::shutdown();
    EXPECT_EQ(ConsoleUtil::interp, nullptr);
    EXPECT_THROW(ConsoleUtil::runCommand("1"), rt::Error);
    EXPECT_THROW(ConsoleUtil::registerObject("a", Value()), rt::Error);
    EXPECT_EQ(ConsoleUtil::getFields(Value("a")), std::vector<std::string>{"length"});
}

TEST_F(ConsoleUtilTest, RegistrationsTakeFittingValuesAndReplace)
{
    auto sprite = rt::make<pxl::PxSprite>();
    ConsoleUtil::registerObject("n", Value(3.0));
    ConsoleUtil::registerObject("b", Value(true));
    ConsoleUtil::registerObject("f", function("f"));
    ConsoleUtil::registerFunction("s", Value("text"));
    ConsoleUtil::registerFunction("z", Value());
    for (const char* ignored : {"n", "b", "f", "s", "z"})
        EXPECT_EQ(ConsoleUtil::interp->variables.count(ignored), 0u) << ignored;

    ConsoleUtil::registerObject("nothing", Value());
    ConsoleUtil::registerObject("list", Value::array({1, 2}));
    ConsoleUtil::registerObject("text", Value("abc"));
    ConsoleUtil::registerObject("G", Value(rt::classOf<pxl::PxG>()));
    ConsoleUtil::registerObject("sprite", Value(std::static_pointer_cast<rt::Object>(sprite)));
    EXPECT_EQ(run("nothing == null"), "true");
    EXPECT_EQ(run("list.length + text.length"), "5");
    EXPECT_EQ(run("sprite.alpha"), "1");

    // A second value under an alias replaces the first, also one of the kit's own names.
    ConsoleUtil::registerObject("list", Value("now text"));
    ConsoleUtil::registerFunction("trace", function("trace"));
    EXPECT_EQ(run("list"), "now text");
    EXPECT_EQ(run("trace()"), "called");
    ConsoleUtil::registerFunction("f", function("f"));
    EXPECT_EQ(run("f()"), "called");
    ConsoleUtil::registerObject("f", Value::record());
    EXPECT_EQ(run("f"), "{}");
}

TEST_F(ConsoleUtilTest, MembersOfNullRaiseInvalidAccessNamingTheMember)
{
    ConsoleUtil::registerObject("nothing", Value());
    struct Case
    {
        const char* line;
        const char* field;
    };
    for (const Case& c : {Case{"nothing.alpha", "alpha"}, Case{"nothing.alpha = 2", "alpha"},
                          Case{"nothing.scale.x", "scale"}, Case{"nothing.kill()", "kill"}})
    {
        SCOPED_TRACE(c.line);
        try
        {
            ConsoleUtil::runCommand(c.line);
            ADD_FAILURE() << "no error";
        }
        catch (const EInvalidAccess& e)
        {
            EXPECT_EQ(e.field, c.field);
        }
    }
    try
    {
        ConsoleUtil::interp->set(Value(), "x", Value(1.0));
        ADD_FAILURE();
    }
    catch (const EInvalidAccess& e)
    {
        EXPECT_EQ(e.field, "x");
    }
}

// Reads and writes run the engine's getters and setters; methods named by the classes are
// callable; what the classes do not offer fails naming the member.
TEST_F(ConsoleUtilTest, MembersOfEngineObjectsGoThroughTheirAccessors)
{
    auto sprite = rt::make<pxl::PxSprite>(10, 20);
    ConsoleUtil::registerObject("s", Value(std::static_pointer_cast<rt::Object>(sprite)));
    ConsoleUtil::registerObject("PxG", Value(rt::classOf<pxl::PxG>()));
    EXPECT_EQ(run("s.alpha = 3"), "3");
    EXPECT_EQ(sprite->get_alpha(), 1); // the setter clamps
    EXPECT_EQ(run("s.x += 5; s.x"), "15");
    EXPECT_EQ(run("s.scale.x = 2; s.scale.x"), "2");
    EXPECT_EQ(sprite->scale->get_x(), 2);
    EXPECT_EQ(run("s.flipX = true; s.flipX"), "true");
    EXPECT_EQ(run("s.makeGraphic(8, 4, 0xFFFF0000) == s"), "true");
    EXPECT_EQ(run("s.updateHitbox(); s.width"), "16");
    EXPECT_EQ(run("s.scale.set(1, 1).x"), "1");
    EXPECT_EQ(run("s.kill(); s.alive"), "false");
    EXPECT_EQ(run("PxG.timeScale = 0.5; PxG.timeScale"), "0.5");
    EXPECT_EQ(pxl::PxG::timeScale, 0.5);

    struct Case
    {
        const char* line;
        const char* message;
    };
    const Case errors[] = {
        {"s.nothing", "Cannot read the member nothing of PxSprite"},
        {"s.frameWidth = 3", "Cannot write the member frameWidth of PxSprite"},
        {"s.alpha = 'a'", "Cannot write String to the member alpha of PxSprite"},
        {"s.alpha = [1]", "Cannot write Array to the member alpha of PxSprite"},
        {"s.updateHitbox(1)", "updateHitbox takes 0 arguments, not 1"},
        {"s.makeGraphic(1, 'a', 0)", "Argument 2 of makeGraphic must be a number"},
        {"s.scale.set([], 1)", "Argument 1 of set cannot be Array"},
        {"PxG.width = 3", "Cannot write the static member width of pxl.PxG"},
        {"PxG.nothing", "Cannot read the static member nothing of pxl.PxG"},
        {"PxG.autoPause = 1", "Cannot write Number to the static member autoPause of pxl.PxG"},
    };
    for (const Case& c : errors)
    {
        SCOPED_TRACE(c.line);
        try
        {
            ConsoleUtil::runCommand(c.line);
            ADD_FAILURE() << "no error";
        }
        catch (const rt::script::EvalError& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Public fields and get_x / set_x pairs that no class names by hand are read and written by name
// too, from the lists generated from the headers: instance and static fields, a template
// instance's, and a pair split between a base (the getter) and the class (the setter).
TEST_F(ConsoleUtilTest, PublicFieldsAndAccessorPairsOfEngineClassesAreReachedByName)
{
    auto sprite = rt::make<pxl::PxSprite>(10, 20);
    auto group = rt::make<pxl::PxGroup>();
    for (int i = 0; i < 3; ++i)
        group->add(rt::make<pxl::PxSprite>());
    ConsoleUtil::registerObject("s", Value(std::static_pointer_cast<rt::Object>(sprite)));
    ConsoleUtil::registerObject("g", Value(std::static_pointer_cast<rt::Object>(group)));
    ConsoleUtil::registerObject("PxG", Value(rt::classOf<pxl::PxG>()));
    struct Case
    {
        const char* line;
        const char* result;
    };
    const Case cases[] = {
        {"s.active = false; s.active", "false"},                        // a field of a base
        {"s.ID = 7.9; s.ID", "7"},                                      // an Int field
        {"s.moves = false; s.moves", "false"},                          // an accessor pair
        {"s.pixelPerfectPosition == !!s.pixelPerfectPosition", "true"}, // a Bool field
        {"g.length", "3"},                                              // a template instance's field
        {"g.maxSize = 2; g.length", "2"},                               // its setter runs and trims the group
        {"PxG.worldDivisions = 3; PxG.worldDivisions", "3"},
        {"s.useFramePixels = false; s.useFramePixels", "true"}, // the setter keeps it on while blitting
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.result) << c.line;
    EXPECT_FALSE(sprite->active);
    EXPECT_FALSE(sprite->get_moves());
    EXPECT_EQ(group->get_maxSize(), 2);
    EXPECT_EQ(pxl::PxG::worldDivisions, 3);

    const Case errors[] = {
        {"s.ID = 'x'", "Cannot write String to the member ID of PxSprite"},
        {"s.pxlType = 0", "Cannot write the member pxlType of PxSprite"},         // an enumeration reads only
        {"g.members", "Cannot read the member members of PxTypedGroup<PxBasic>"}, // a list: a name only
    };
    for (const Case& c : errors)
    {
        try
        {
            ConsoleUtil::runCommand(c.line);
            ADD_FAILURE() << c.line << ": no error";
        }
        catch (const rt::script::EvalError& e)
        {
            EXPECT_STREQ(e.what(), c.result) << c.line;
        }
    }
}

TEST_F(ConsoleUtilTest, FieldsOfEngineObjectsFoldAccessorsAndPutUnderscoresLast)
{
    auto sprite = rt::make<pxl::PxSprite>();
    const std::vector<std::string> fields =
        ConsoleUtil::getFields(Value(std::static_pointer_cast<rt::Object>(sprite)));
    // Own and inherited members, fields and methods alike.
    for (const char* name : {"alpha", "blend", "clipRect", "frameWidth", "loadGraphic", "updateHitbox", "x",
                             "velocity", "setPosition", "kill", "exists", "_frame", "_cameras"})
        EXPECT_TRUE(has(fields, name)) << name;
    // Accessors fold into the property, each name once; C++ storage stays out.
    for (const char* name : {"get_alpha", "set_alpha", "get_blend", "alpha_", "x_", "defineProperties"})
        EXPECT_FALSE(has(fields, name)) << name;
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "alpha"), 1);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "destroy"), 1);
    const auto firstUnderscore =
        std::find_if(fields.begin(), fields.end(), [](const std::string& n) { return n[0] == '_'; });
    EXPECT_TRUE(std::all_of(firstUnderscore, fields.end(), [](const std::string& n) { return n[0] == '_'; }));
    EXPECT_EQ(ConsoleUtil::sortFields(fields), fields);

    // A class value lists its static members.
    const std::vector<std::string> statics = ConsoleUtil::getFields(Value(rt::classOf<pxl::PxG>()));
    for (const char* name :
         {"width", "camera", "fullscreen", "state", "updateFramerate", "resetGame", "_drawFramerate"})
        EXPECT_TRUE(has(statics, name)) << name;
    EXPECT_FALSE(has(statics, "get_state"));
    EXPECT_EQ(ConsoleUtil::getFields(Value(rt::classOf<pxl::PxSprite>())),
              std::vector<std::string>{"DEFAULT_GRAPHIC"});
}

TEST_F(ConsoleUtilTest, FieldsOfOtherValues)
{
    // A property with a getter and a setter but no stored field is listed once, neither accessor;
    // the first "__constructs__" goes.
    rt::declareMembers(
        "test.console.Gadget",
        {"get_size", "set_size", "__constructs__", "_hidden", "zoom", "get_zoom", "Apply", "apply"}, {});
    EXPECT_EQ(ConsoleUtil::getFields(Value(std::static_pointer_cast<rt::Object>(std::make_shared<Gadget>()))),
              (std::vector<std::string>{"Apply", "apply", "size", "zoom", "_hidden"}));
    EXPECT_EQ(ConsoleUtil::getFields(Value::record({{"b", 1}, {"a", 2}})),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ConsoleUtil::getFields(Value("text")), std::vector<std::string>{"length"});
    EXPECT_EQ(ConsoleUtil::getFields(Value::array()), std::vector<std::string>{"length"});
    for (const Value& v : {Value(), Value(1.0), Value(true), function("f")})
        EXPECT_TRUE(ConsoleUtil::getFields(v).empty()) << v.toString();
}

TEST_F(ConsoleUtilTest, SortFieldsKeepsCaseTiesInOrderAndLeavesTheListAlone)
{
    const std::vector<std::string> given{"b", "_z", "A", "a", "_a", "B", "c"};
    EXPECT_EQ(ConsoleUtil::sortFields(given),
              (std::vector<std::string>{"A", "a", "b", "B", "c", "_a", "_z"}));
    EXPECT_EQ(given, (std::vector<std::string>{"b", "_z", "A", "a", "_a", "B", "c"}));
}

TEST_F(ConsoleUtilTest, ToArrayCallsHasNextAndNextByName)
{
    auto left = std::make_shared<int>(3);
    Value iterator = Value::record({{"hasNext", Value::function("hasNext", [left](const std::vector<Value>&)
                                                                { return Value(*left > 0); })},
                                    {"next", Value::function("next", [left](const std::vector<Value>&)
                                                             { return Value(double((*left)--)); })}});
    std::vector<Value> values = ConsoleUtil::interp->toArray(iterator);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(Value::array(values).toString(), "[3, 2, 1]");
    EXPECT_THROW(ConsoleUtil::interp->toArray(Value()), EInvalidAccess);
    Value endless = Value::record(
        {{"hasNext", Value::function("hasNext", [](const std::vector<Value>&) { return Value(true); })},
         {"next", Value::function("next", [](const std::vector<Value>&) { return Value(); })}});
    ConsoleUtil::interp->maxLoopIterations = 1000;
    EXPECT_THROW(ConsoleUtil::interp->toArray(endless), rt::script::EvalError);
}

// A point an object lends (as a sprite lends its scale) is reached through the console only while
// the object still hands it out: kept in a variable, it never reads or writes a point its owner
// has given back to the pool (and another object took) or one that went with its freed owner.
TEST_F(ConsoleUtilTest, ALentPointLapsesWithItsOwner)
{
    auto sprite = rt::make<pxl::PxSprite>(10, 20);
    pxl::PxPoint* pooled = pxl::PxPoint::get(0, 0);
    sprite->velocity = pooled;
    ConsoleUtil::registerObject("s", Value(std::static_pointer_cast<rt::Object>(sprite)));
    EXPECT_EQ(run("var v = s.velocity; v.x = 3; var sc = s.scale; sc.y = 2; v.set(4, 5).x"), "4");
    EXPECT_EQ(pooled->get_y(), 5);
    EXPECT_EQ(sprite->scale->get_y(), 2);

    sprite->destroy(); // gives the pooled point back; another object takes it
    pxl::PxPoint* taken = pxl::PxPoint::get(7, 7);
    ASSERT_EQ(taken, pooled);
    const std::string gone = "This PxPoint is gone: its owner has let it go";
    for (const char* line : {"v.x = 9", "v.x", "v.set(1, 1)", "sc.y = 9", "var w = v; w.y = 1"})
    {
        SCOPED_TRACE(line);
        try
        {
            ConsoleUtil::runCommand(line);
            ADD_FAILURE() << "no error";
        }
        catch (const rt::script::EvalError& e)
        {
            EXPECT_EQ(e.what(), gone);
        }
    }
    EXPECT_EQ(taken->get_x(), 7);
    EXPECT_EQ(taken->get_y(), 7);
    EXPECT_EQ(run("[v, v == v]"), "[#PxPoint, true]"); // still named and compared
    taken->put();

    // A sprite freed while the console keeps its held point.
    auto other = rt::make<pxl::PxSprite>(0, 0);
    ConsoleUtil::registerObject("o", Value(std::static_pointer_cast<rt::Object>(other)));
    run("var held = o.scale");
    ConsoleUtil::registerObject("o", Value());
    std::weak_ptr<pxl::PxSprite> watch = other;
    other.reset();
    ASSERT_TRUE(watch.expired());
    EXPECT_THROW(ConsoleUtil::runCommand("held.x = 1"), rt::script::EvalError);
    EXPECT_EQ(ConsoleUtil::getFields(ConsoleUtil::runCommand("held")).empty(), false);
}

namespace
{
// Keeps a point it is given in a shared field (written by name), and hands back a point it is
// given to a method.
class Keeper : public rt::Object
{
    RT_CLASS(Keeper, rt::Object, "test.console.Keeper")

public:
    std::shared_ptr<pxl::PxPoint> kept;

    static void defineProperties(rt::PropertyTable<Keeper>& t)
    {
        t.method("pass", [](Keeper&, pxl::PxPoint* p) { return p; });
    }
};

class Passer
{
    RT_STATIC_CLASS(Passer, "test.console.Passer")
    Passer() = delete;
    static void defineStatics(rt::StaticTable& t)
    {
        t.method("pass", [](pxl::PxPoint* p) { return p; });
    }
};
} // namespace

// A point a sprite lends stays lent when it is passed on: a method or a static method that hands
// it back hands back the loan, which lapses with the sprite; a field that would keep it as its own
// refuses it, as it refuses every point it cannot own.
TEST_F(ConsoleUtilTest, ALentPointPassedOnStillLapsesWithItsOwner)
{
    rt::FieldTable<Keeper>().field("kept", &Keeper::kept);
    auto sprite = rt::make<pxl::PxSprite>(10, 20);
    pxl::PxPoint* pooled = pxl::PxPoint::get(0, 0);
    sprite->velocity = pooled;
    auto keeper = std::make_shared<Keeper>();
    ConsoleUtil::registerObject("s", Value(std::static_pointer_cast<rt::Object>(sprite)));
    ConsoleUtil::registerObject("k", Value(std::static_pointer_cast<rt::Object>(keeper)));
    ConsoleUtil::registerObject("Passer", Value(rt::classOf<Passer>()));
    ConsoleUtil::registerObject(
        "owned", Value(std::static_pointer_cast<rt::Object>(std::make_shared<pxl::PxPoint>())));
    EXPECT_THROW(ConsoleUtil::runCommand("k.kept = s.velocity"), rt::script::EvalError);
    EXPECT_EQ(keeper->kept, nullptr);
    EXPECT_EQ(run("k.kept = owned; k.kept == owned"), "true");
    EXPECT_EQ(
        run("var a = k.pass(s.velocity); var b = Passer.pass(s.velocity); a.x = 3; b.y = 4; s.velocity.x"),
        "3");
    EXPECT_EQ(pooled->get_y(), 4);
    EXPECT_EQ(run("[a == s.velocity, Passer.pass(owned) == owned]"), "[true, true]");

    sprite->destroy(); // the point goes back to the pool, and another object takes it
    pxl::PxPoint* taken = pxl::PxPoint::get(7, 7);
    ASSERT_EQ(taken, pooled);
    for (const char* line : {"a.x = 9", "b.y = 9", "k.pass(a)"})
        EXPECT_THROW(ConsoleUtil::runCommand(line), rt::script::EvalError) << line;
    EXPECT_EQ(taken->get_x(), 7);
    EXPECT_EQ(taken->get_y(), 7);
    taken->put();
}

// Deep values typed at the console are refused, and the session goes on.
TEST_F(ConsoleUtilTest, ADeepValueEndsInAnErrorNotACrash)
{
    EXPECT_THROW(ConsoleUtil::runCommand("var a = []; for (i in 0...300000) a = [a]"), rt::script::EvalError);
    EXPECT_EQ(run("a = null; 1 + 1"), "2");
    EXPECT_THROW(ConsoleUtil::runCommand("var b = {}; for (i in 0...300000) b = {b: b}; b = null"),
                 rt::script::EvalError);
    ConsoleUtil::init(); // the old interpreter goes with what its locals hold
}

namespace
{
// A running game of 160 by 120 whose state holds one sprite, and the console made for it.
class ConsoleSessionTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        start();
        frame(17);
        ConsoleUtil::init();
    }
};
} // namespace

// A short session against a running engine, printed for the record: frames run between the
// commands, so what a command writes shows in the game's next update.
TEST_F(ConsoleSessionTest, SessionAgainstARunningEngine)
{
    auto sprite = rt::make<pxl::PxSprite>(10, 20);
    sprite->makeGraphic(16, 8, 0xFF00FF00);
    pxl::PxG::get_state()->add(sprite);
    ConsoleUtil::registerObject("PxG", Value(rt::classOf<pxl::PxG>()));
    ConsoleUtil::registerObject("sprite", Value(std::static_pointer_cast<rt::Object>(sprite)));
    const char* const lines[] = {
        "PxG.width + ' x ' + PxG.height",
        "PxG.state.length",
        "PxG.timeScale = 0.5;",
        "sprite.x",
        "sprite.x = 42",
        "sprite.health -= 0.25; sprite.health",
        "sprite.moves = false; sprite.velocity.x = 120",
        "sprite.x",
        "sprite.moves = true",
        "sprite.x",
        "sprite.scale.x = 2; sprite.updateHitbox(); sprite.width",
        "sprite.alpha = 0.25",
        "var moved = 0; for (i in 0...4) { sprite.x += 10; moved++; } moved",
        "sprite.ID",
        "sprite.frameWidth = 3",
        "sprite.nothing",
        "missing.x",
        "var target = null; target.alpha",
        "sprite.x = ",
    };
    std::string transcript;
    for (const char* line : lines)
    {
        transcript += std::string("> ") + line + "\n";
        try
        {
            transcript += ConsoleUtil::runCommand(line).toString() + "\n";
        }
        catch (const rt::Error& e)
        {
            transcript += std::string("error: ") + e.what() + "\n";
        }
        frame(17);
    }
    auto join = [](const std::vector<std::string>& names)
    {
        std::string all;
        for (const std::string& n : names)
            all += (all.empty() ? "" : " ") + n;
        return all;
    };
    transcript += "> fields of PxG: " + join(ConsoleUtil::getFields(Value(rt::classOf<pxl::PxG>()))) + "\n";
    transcript += "> fields of sprite: " +
                  join(ConsoleUtil::getFields(Value(std::static_pointer_cast<rt::Object>(sprite)))) + "\n";
    transcript += "> globals: " + join(ConsoleUtil::interp->getGlobals()) + "\n";
    std::cout << transcript;

    EXPECT_NE(transcript.find("> PxG.width + ' x ' + PxG.height\n160 x 120\n"), std::string::npos);
    EXPECT_NE(transcript.find("> PxG.state.length\n1\n"), std::string::npos);
    EXPECT_NE(transcript.find("> sprite.health -= 0.25; sprite.health\n0.75\n"), std::string::npos);
    // Held still the sprite stays where it was put; moving again, a frame at half speed moves it.
    EXPECT_NE(transcript.find("> sprite.x\n42\n"), std::string::npos);
    EXPECT_EQ(sprite->velocity->get_x(), 120);
    EXPECT_GT(sprite->get_x(), 82);
    EXPECT_EQ(sprite->scale->get_x(), 2);
    EXPECT_EQ(sprite->get_alpha(), 0.25);
    EXPECT_EQ(sprite->health, 0.75);
    EXPECT_EQ(pxl::PxG::timeScale, 0.5);
    EXPECT_NE(transcript.find("error: Cannot write the member frameWidth of PxSprite"), std::string::npos);
    EXPECT_NE(transcript.find("error: Invalid access"), std::string::npos);
    EXPECT_NE(transcript.find("error: Unknown name missing"), std::string::npos);
}

namespace
{
// An engine object with a String member and a method that hands a String back.
class Label : public rt::Object
{
    RT_CLASS(Label, rt::Object, "test.console.Label")

public:
    std::string text;

    static void defineProperties(rt::PropertyTable<Label>& t)
    {
        t.string("text", &Label::text, [](Label& l, const std::string& s) { l.text = s; });
        t.method("echo", [](Label&, const std::string& s) { return s; });
    }
};
} // namespace

// Strings the engine is handed or hands out are copied, so a loop passing a long one stops at the
// step limit (it ran for minutes when a pass counted as one step); short ones cost nothing more.
TEST_F(ConsoleUtilTest, LongStringsThroughEngineMembersAreChargedByTheirLength)
{
    auto label = std::make_shared<Label>();
    ConsoleUtil::registerObject("l", Value(std::static_pointer_cast<rt::Object>(label)));
    const std::string longText = "var s = 'ab'; for (i in 0...19) s = s + s; ";
    for (const char* loop : {"for (i in 0...1000000) l.text = s", "for (i in 0...1000000) l.text.length",
                             "for (i in 0...1000000) l.echo(s)"})
    {
        SCOPED_TRACE(loop);
        try
        {
            ConsoleUtil::runCommand(longText + loop);
            ADD_FAILURE() << "not stopped";
        }
        catch (const rt::script::EvalError& e)
        {
            EXPECT_NE(std::string(e.what()).find("steps"), std::string::npos) << e.what();
        }
        label->text.clear();
        ConsoleUtil::runCommand("l.text = s");
    }
    EXPECT_EQ(run("var n = 0; for (i in 0...300000) n = n + l.echo('short').length; n"), "1500000");
}
