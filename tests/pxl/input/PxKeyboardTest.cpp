#include "pxl/input/keyboard/PxKeyboard.h"

#include "displaykit/display/Stage.h"
#include "hostkit/Event.h"
#include "hostkit/KeyMapping.h"

#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using displaykit::Event;
using displaykit::KeyboardEvent;
using displaykit::Stage;
using pxl::PxInputState;
using pxl::PxKey;
using pxl::PxKeyboard;

namespace
{

// A keyboard on a stage, fed by the host events the window system would produce.
class Keyboard : public ::testing::Test
{
protected:
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<PxKeyboard> keys = rt::make<PxKeyboard>(stage);

    void send(hostkit::EventType type, int32_t keyCode, int32_t charCode)
    {
        hostkit::Event e;
        e.type = type;
        e.keyCode = keyCode;
        e.charCode = charCode;
        stage->handleHostEvent(e);
    }
    // Letters and digits carry their character; every other key of the tests types nothing.
    static int32_t charOf(int32_t code)
    {
        return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ? code : 0;
    }
    void down(int32_t code) { send(hostkit::EventType::KeyDown, code, charOf(code)); }
    void up(int32_t code) { send(hostkit::EventType::KeyUp, code, charOf(code)); }
    void step() { keys->update(); }

    // The state each list reads for a key: justPressed, pressed, released, justReleased.
    std::string lists(int32_t code) const
    {
        std::string s;
        s += keys->justPressed->check(code) ? '1' : '0';
        s += keys->pressed->check(code) ? '1' : '0';
        s += keys->released->check(code) ? '1' : '0';
        s += keys->justReleased->check(code) ? '1' : '0';
        return s;
    }
};

} // namespace

TEST_F(Keyboard, HasOneKeyPerNamedCode)
{
    EXPECT_EQ(keys->_keyListArray.size(), 93u);
    EXPECT_EQ(keys->_keyListMap.size(), 93u);
    for (const auto& entry : PxKey::NAMED_KEYS)
        EXPECT_EQ(keys->getKey(entry.code)->ID, entry.code) << entry.name;
    EXPECT_EQ(keys->getKey(PxKey::ANY), nullptr);
    EXPECT_EQ(keys->getKey(PxKey::NONE), nullptr);
}

TEST_F(Keyboard, KeyEventsOverUpdateSteps)
{
    down(PxKey::A);
    step();
    EXPECT_EQ(lists(PxKey::A), "1100");
    EXPECT_TRUE(keys->justPressed->get_A());
    EXPECT_TRUE(keys->anyJustPressed({PxKey::A}));
    EXPECT_TRUE(keys->checkStatus(PxKey::ANY, PxInputState::JUST_PRESSED));
    EXPECT_TRUE(keys->justPressed->get_ANY());
    EXPECT_FALSE(keys->released->get_A());

    down(PxKey::A); // the platform repeats key-down while a key is held
    step();
    EXPECT_EQ(lists(PxKey::A), "0100");
    EXPECT_FALSE(keys->justPressed->get_ANY());
    EXPECT_TRUE(keys->pressed->get_A());

    up(PxKey::A);
    step();
    EXPECT_EQ(lists(PxKey::A), "0011");
    EXPECT_TRUE(keys->justReleased->get_A());
    EXPECT_TRUE(keys->anyJustReleased({PxKey::B, PxKey::A}));
    step();
    EXPECT_EQ(lists(PxKey::A), "0010");
}

// Two taps sent at once reach the game as a key-down, a repeated key-down (the release between
// them dropped by the window system) and a key-up: the first press is still seen. Two whole taps
// between two steps are two presses.
TEST_F(Keyboard, EveryTapBetweenTwoStepsIsSeen)
{
    down(PxKey::UP);
    hostkit::Event repeat;
    repeat.type = hostkit::EventType::KeyDown;
    repeat.keyCode = PxKey::UP;
    repeat.repeat = true;
    stage->handleHostEvent(repeat);
    up(PxKey::UP);
    std::string steps;
    for (int i = 0; i < 3; ++i)
    {
        step();
        steps += lists(PxKey::UP) + " ";
    }
    EXPECT_EQ(steps, "1100 0011 0010 ");

    down(PxKey::DOWN);
    up(PxKey::DOWN);
    down(PxKey::DOWN);
    up(PxKey::DOWN);
    steps.clear();
    for (int i = 0; i < 5; ++i)
    {
        step();
        steps += lists(PxKey::DOWN) + " ";
    }
    EXPECT_EQ(steps, "1100 0011 1100 0011 0010 ");
}

TEST_F(Keyboard, ListsOfAnUntouchedKeyboard)
{
    EXPECT_FALSE(keys->pressed->get_ANY());
    EXPECT_FALSE(keys->justPressed->get_ANY());
    EXPECT_FALSE(keys->justReleased->get_ANY());
    EXPECT_TRUE(keys->pressed->get_NONE());
    EXPECT_TRUE(keys->released->get_ANY());
    EXPECT_FALSE(keys->released->get_NONE());
    EXPECT_TRUE(keys->checkStatus(PxKey::NONE, PxInputState::PRESSED));
    EXPECT_TRUE(keys->checkStatus(PxKey::ANY, PxInputState::RELEASED));
    EXPECT_FALSE(keys->checkStatus(PxKey::ANY, 3));
    EXPECT_FALSE(keys->checkStatus(PxKey::NONE, 3));
    EXPECT_FALSE(keys->checkStatus(PxKey::A, 3));
    for (auto* list :
         {keys->pressed.get(), keys->justPressed.get(), keys->released.get(), keys->justReleased.get()})
    {
        EXPECT_FALSE(list->check(999));
        EXPECT_FALSE(list->check(0));
        EXPECT_EQ(list->check(PxKey::ANY), list->get_ANY());
        EXPECT_EQ(list->check(PxKey::NONE), list->get_NONE());
    }
    EXPECT_EQ(keys->firstPressed(), -1);
    EXPECT_EQ(keys->firstJustPressed(), -1);
    EXPECT_EQ(keys->firstJustReleased(), -1);
    EXPECT_TRUE(keys->getIsDown().empty());
}

TEST_F(Keyboard, ReleasedNoneOnlyWhenEveryKeyIsDown)
{
    for (size_t i = 0; i + 1 < PxKey::NAMED_KEYS.size(); ++i)
        keys->updateKeyStates(PxKey::NAMED_KEYS[i].code, true);
    step();
    EXPECT_TRUE(keys->released->get_ANY());
    EXPECT_FALSE(keys->released->get_NONE());
    keys->updateKeyStates(PxKey::NAMED_KEYS.back().code, true);
    EXPECT_FALSE(keys->released->get_ANY());
    EXPECT_TRUE(keys->released->get_NONE());
    EXPECT_EQ(keys->getIsDown().size(), 93u);
}

TEST_F(Keyboard, KeyArrays)
{
    const std::vector<int32_t>* none = nullptr;
    EXPECT_FALSE(keys->anyJustReleased(none));
    EXPECT_FALSE(keys->anyPressed(std::vector<int32_t>{}));
    EXPECT_FALSE(keys->anyJustReleased({999, 0}));
    EXPECT_TRUE(keys->anyJustReleased({PxKey::NONE}));
    EXPECT_TRUE(keys->anyPressed({PxKey::NONE}));

    down(PxKey::ENTER);
    down(PxKey::SPACE);
    step();
    EXPECT_TRUE(keys->anyPressed({PxKey::ESCAPE, PxKey::SPACE}));
    EXPECT_FALSE(keys->anyPressed({PxKey::ESCAPE, PxKey::P}));
    EXPECT_FALSE(keys->anyPressed({PxKey::NONE}));
    EXPECT_TRUE(keys->anyJustPressed({PxKey::ANY}));
    // Several keys fit: the one created first wins.
    EXPECT_EQ(keys->firstPressed(), PxKey::ENTER);
    EXPECT_EQ(keys->firstJustPressed(), PxKey::ENTER);

    KeyboardEvent space(KeyboardEvent::KEY_DOWN);
    space.keyCode = PxKey::SPACE;
    EXPECT_FALSE(keys->inKeyArray(nullptr, space));
    const std::vector<int32_t> withSpace{PxKey::ENTER, PxKey::SPACE}, withAny{PxKey::ANY},
        without{PxKey::ENTER};
    EXPECT_TRUE(keys->inKeyArray(&withSpace, space));
    EXPECT_TRUE(keys->inKeyArray(&withAny, space));
    EXPECT_FALSE(keys->inKeyArray(&without, space));
}

TEST_F(Keyboard, DisabledKeyboardIgnoresEvents)
{
    down(PxKey::A);
    step();
    keys->enabled = false;
    down(PxKey::B);
    step();
    up(PxKey::B);
    up(PxKey::A);
    step();
    EXPECT_EQ(lists(PxKey::B), "0010");
    EXPECT_EQ(lists(PxKey::A), "0100") << "a key held before disabling stays down";
    keys->reset();
    step();
    EXPECT_EQ(lists(PxKey::A), "0011");
}

TEST_F(Keyboard, ResetReleasesHeldKeysOnce)
{
    down(PxKey::LEFT);
    step();
    step();
    keys->reset();
    step();
    EXPECT_EQ(lists(PxKey::LEFT), "0011");
    EXPECT_EQ(lists(PxKey::RIGHT), "0010");
    step();
    EXPECT_EQ(lists(PxKey::LEFT), "0010");
    up(PxKey::LEFT); // the physical release comes later
    step();
    EXPECT_EQ(lists(PxKey::LEFT), "0010");

    down(PxKey::UP);
    keys->onFocusLost();
    step();
    EXPECT_EQ(lists(PxKey::UP), "0010") << "a press no step saw goes with its let-go, unshown";
    down(PxKey::DOWN);
    keys->onFocus();
    step();
    EXPECT_EQ(lists(PxKey::DOWN), "1100");
}

TEST_F(Keyboard, PreventDefaultKeysStopLaterListeners)
{
    std::vector<uint32_t> seen;
    stage->addEventListener(KeyboardEvent::KEY_DOWN,
                            [&](Event& e) { seen.push_back(static_cast<KeyboardEvent&>(e).keyCode); });
    down(PxKey::SPACE);
    EXPECT_EQ(seen, std::vector<uint32_t>{PxKey::SPACE});

    keys->preventDefaultKeys = {PxKey::SPACE};
    down(PxKey::SPACE);
    down(PxKey::ENTER);
    keys->enabled = false;
    down(PxKey::SPACE);
    down(999); // no key: never stopped
    EXPECT_EQ(seen, (std::vector<uint32_t>{PxKey::SPACE, PxKey::ENTER, 999}));
}

TEST_F(Keyboard, NativeCorrections)
{
    struct Case
    {
        int32_t charCode, keyCode, pressed; // NONE: no key changes
    };
    const Case cases[] = {
        {48, 224, PxKey::ZERO},
        {0, 224, PxKey::NONE},
        {0, 65, PxKey::END},
        {0, 69, PxKey::NONE},
        {0, 112, PxKey::F1},
        {47, 79, PxKey::SLASH},
        {97, 65, PxKey::A},
        {0, 80, PxKey::F1},
        {0, 90, PxKey::F11},
        {0, 123, PxKey::F12},
        {0, 266, PxKey::DELETE},
        {49, 65, PxKey::NUMPADONE},
        {42, 74, PxKey::NUMPADMULTIPLY},
        {126, 233, PxKey::GRAVEACCENT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.charCode) + "_" + std::to_string(c.keyCode));
        keys->reset();
        step();
        step();
        send(hostkit::EventType::KeyDown, c.keyCode, c.charCode);
        step();
        EXPECT_EQ(keys->firstJustPressed(), c.pressed == PxKey::NONE ? -1 : c.pressed);
        EXPECT_EQ(keys->getIsDown().size(), c.pressed == PxKey::NONE ? 0u : 1u);
    }
    EXPECT_EQ(keys->_nativeCorrection.size(), 45u);
}

// Each physical key, as the window system reports it and the host maps it, must reach its own
// key and no other: the correction table must not catch a combination a real key produces.
TEST_F(Keyboard, PhysicalKeysReachTheirKeys)
{
    constexpr int32_t M = 1 << 30; // keys without a character: scan code with this bit
    constexpr uint16_t SHIFT = 0x0001, CTRL = 0x0040, NUM = 0x1000;
    struct Case
    {
        int32_t sym, scancode;
        uint16_t mod;
        int32_t key;
    };
    std::vector<Case> cases = {
        {13, 40, 0, PxKey::ENTER},
        {M | 88, 88, 0, PxKey::ENTER},
        {27, 41, 0, PxKey::ESCAPE},
        {8, 42, 0, PxKey::BACKSPACE},
        {9, 43, 0, PxKey::TAB},
        {32, 44, 0, PxKey::SPACE},
        {'-', 45, 0, PxKey::MINUS},
        {'-', 45, SHIFT, PxKey::MINUS},
        {'=', 46, 0, PxKey::PLUS},
        {'=', 46, SHIFT, PxKey::PLUS},
        {'[', 47, SHIFT, PxKey::LBRACKET},
        {']', 48, SHIFT, PxKey::RBRACKET},
        {'\\', 49, 0, PxKey::BACKSLASH},
        {';', 51, SHIFT, PxKey::SEMICOLON},
        {'\'', 52, SHIFT, PxKey::QUOTE},
        {'`', 53, SHIFT, PxKey::GRAVEACCENT},
        {',', 54, 0, PxKey::COMMA},
        {'.', 55, SHIFT, PxKey::PERIOD},
        {'/', 56, SHIFT, PxKey::SLASH},
        {M | 57, 57, 0, PxKey::CAPSLOCK},
        {M | 70, 70, 0, PxKey::PRINTSCREEN},
        {M | 73, 73, 0, PxKey::INSERT},
        {M | 74, 74, 0, PxKey::HOME},
        {M | 75, 75, 0, PxKey::PAGEUP},
        {127, 76, 0, PxKey::DELETE},
        {M | 77, 77, 0, PxKey::END},
        {M | 78, 78, 0, PxKey::PAGEDOWN},
        {M | 79, 79, 0, PxKey::RIGHT},
        {M | 80, 80, 0, PxKey::LEFT},
        {M | 81, 81, 0, PxKey::DOWN},
        {M | 82, 82, 0, PxKey::UP},
        {M | 85, 85, 0, PxKey::NUMPADMULTIPLY},
        {M | 86, 86, 0, PxKey::NUMPADMINUS},
        {M | 87, 87, 0, PxKey::NUMPADPLUS},
        {M | 98, 98, NUM, PxKey::NUMPADZERO},
        {M | 98, 98, 0, PxKey::NUMPADZERO},
        {M | 99, 99, NUM, PxKey::NUMPADPERIOD},
        {M | 225, 225, 0, PxKey::SHIFT},
        {M | 229, 229, 0, PxKey::SHIFT},
        {M | 224, 224, 0, PxKey::CONTROL},
        {M | 228, 228, 0, PxKey::CONTROL},
        {M | 226, 226, 0, PxKey::ALT},
        {M | 230, 230, 0, PxKey::ALT},
    };
    for (int32_t i = 0; i < 26; ++i)
    {
        cases.push_back({'a' + i, 4 + i, 0, PxKey::A + i});
        cases.push_back({'a' + i, 4 + i, SHIFT | CTRL, PxKey::A + i});
    }
    for (int32_t i = 0; i < 10; ++i)
    {
        const int32_t scancode = i == 0 ? 39 : 29 + i;
        cases.push_back({'0' + i, scancode, 0, PxKey::ZERO + i});
        cases.push_back({'0' + i, scancode, SHIFT, PxKey::ZERO + i});
        const int32_t pad = i == 0 ? 98 : 88 + i;
        cases.push_back({M | pad, pad, NUM, PxKey::NUMPADZERO + i});
    }
    for (int32_t i = 0; i < 12; ++i)
        cases.push_back({M | (58 + i), 58 + i, 0, PxKey::F1 + i});

    for (const Case& c : cases)
    {
        const hostkit::KeyCodes codes = hostkit::mapKey(c.sym, c.scancode, c.mod);
        SCOPED_TRACE(std::to_string(codes.charCode) + "_" + std::to_string(codes.keyCode));
        send(hostkit::EventType::KeyDown, codes.keyCode, codes.charCode);
        step();
        EXPECT_EQ(keys->firstJustPressed(), c.key);
        EXPECT_EQ(keys->getIsDown().size(), 1u);
        send(hostkit::EventType::KeyUp, codes.keyCode, codes.charCode);
        step();
        EXPECT_EQ(keys->firstJustReleased(), c.key);
        step();
    }
}

TEST_F(Keyboard, RecordAndPlayback)
{
    EXPECT_EQ(keys->record(), std::nullopt);
    down(PxKey::A);
    step();
    step();
    down(PxKey::ENTER);
    step();
    // A held, ENTER just pressed again: pairs in key-table order.
    EXPECT_EQ(keys->record(), (std::vector<pxl::CodeValuePair>{{PxKey::A, 1}, {PxKey::ENTER, 2}}));

    const auto otherKeyboard = rt::make<PxKeyboard>();
    PxKeyboard& other = *otherKeyboard;
    other.playback({{PxKey::B, PxInputState::JUST_PRESSED}, {999, 1}});
    EXPECT_EQ(other.getKey(PxKey::B)->last, PxInputState::RELEASED);
    other.update();
    EXPECT_TRUE(other.justPressed->get_B());
    other.update();
    EXPECT_FALSE(other.justPressed->get_B());
    EXPECT_TRUE(other.pressed->get_B());

    // Playback drops what live events still owe, also when it writes the state a step shows.
    down(PxKey::C);
    up(PxKey::C);
    step();
    ASSERT_TRUE(keys->checkStatus(PxKey::C, PxInputState::JUST_PRESSED));
    keys->playback({{PxKey::C, PxInputState::JUST_PRESSED}});
    step();
    EXPECT_FALSE(keys->checkStatus(PxKey::C, PxInputState::JUST_RELEASED));
    EXPECT_TRUE(keys->checkStatus(PxKey::C, PxInputState::PRESSED));
}

TEST_F(Keyboard, DestroyedOrGoneKeyboardIgnoresEvents)
{
    keys->destroy();
    down(PxKey::A);
    keys->update();
    EXPECT_FALSE(keys->pressed->get_ANY());
    EXPECT_TRUE(keys->pressed->get_NONE());
    EXPECT_EQ(keys->getKey(PxKey::A), nullptr);

    keys.reset(); // its stage listeners go with it
    EXPECT_FALSE(stage->hasEventListener(KeyboardEvent::KEY_DOWN));
    down(PxKey::A);
}

TEST(PxKeyList, ListsOfAManagerWithoutKeys)
{
    const auto made =
        rt::make<pxl::PxKeyboardManager>(nullptr, [](int32_t status, pxl::PxKeyboardManager& m)
                                         { return std::make_unique<pxl::PxKeyList>(status, &m); });
    pxl::PxKeyboardManager& manager = *made;
    for (auto* list : {manager.pressed.get(), manager.justPressed.get(), manager.released.get(),
                       manager.justReleased.get()})
    {
        EXPECT_FALSE(list->get_ANY());
        EXPECT_TRUE(list->get_NONE());
        EXPECT_FALSE(list->get_A());
    }

    // A list of a state outside the four fits no key.
    const auto keyboard = rt::make<PxKeyboard>();
    PxKeyboard& keys = *keyboard;
    keys.updateKeyStates(PxKey::A, true);
    pxl::PxKeyList odd(7, &keys);
    EXPECT_FALSE(odd.check(PxKey::A));
    EXPECT_FALSE(odd.get_A());
    EXPECT_FALSE(odd.get_ESCAPE());
    EXPECT_FALSE(odd.check(PxKey::ANY));
    EXPECT_FALSE(odd.check(PxKey::NONE));
    EXPECT_FALSE(odd.get_ANY());
    EXPECT_TRUE(odd.get_NONE());
}

TEST(PxKeyList, EveryNamedPropertyAsksForItsOwnCode)
{
    const auto keyboard = rt::make<PxKeyboard>();
    PxKeyboard& keys = *keyboard;
    // The getter of each name in the engine's key table, through the same names.
    using Getter = bool (pxl::PxKeyList::*)() const;
    struct Named
    {
        int32_t code;
        Getter getter;
    };
    const Named named[] = {
#define PXL_TEST_GETTER(name, code) {code, &pxl::PxKeyList::get_##name},
        PXL_KEY_TABLE(PXL_TEST_GETTER)
#undef PXL_TEST_GETTER
    };
    for (const Named& n : named)
    {
        keys.updateKeyStates(n.code, true);
        for (const Named& m : named)
            ASSERT_EQ(((*keys.justPressed).*(m.getter))(), m.code == n.code) << n.code << " " << m.code;
        keys.reset();
        keys.update();
        keys.update();
    }
}
