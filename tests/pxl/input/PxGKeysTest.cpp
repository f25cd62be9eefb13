/*
 * Sends keys through the whole input path, first without and then with Shift, and expects the
 * keyboard to name exactly the key that was sent. The host mapping turns each symbol and scancode
 * into codes, the stage receives them as a host event, and a game step then makes the change
 * readable as just pressed or just released. A step therefore has to follow each event before
 * anything is checked.
 */
#include "support/GameHarness.h"

#include "pxl/PxG.h"
#include "pxl/input/keyboard/PxKeyboard.h"

#include "displaykit/events/KeyboardEvent.h"
#include "hostkit/Event.h"
#include "hostkit/KeyMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pxl::PxG;
using pxl::PxKey;

namespace
{

class GameKeys : public testsupport::GameHarness
{
};

} // namespace

// Keys typed on the window reach PxG::keys through the stage, by the character code the host gives
// on key-down and key-up alike, with and without Shift.
TEST_F(GameKeys, CharacterCodesReachTheirKeysThroughTheStage)
{
    start();
    // The arrow keys have no character, so their symbol is the scancode with this bit set.
    constexpr int32_t M = 1 << 30;
    constexpr uint16_t SHIFT = 0x0001;
    struct Case
    {
        int32_t sym, scancode, key;
    };
    std::vector<Case> cases = {
        {13, 40, PxKey::ENTER},     {27, 41, PxKey::ESCAPE},   {8, 42, PxKey::BACKSPACE},
        {M | 79, 79, PxKey::RIGHT}, {M | 80, 80, PxKey::LEFT}, {M | 81, 81, PxKey::DOWN},
        {M | 82, 82, PxKey::UP},
    };
    for (int32_t i = 0; i < 26; ++i)
        cases.push_back({'a' + i, 4 + i, PxKey::A + i});
    // Digit scancodes run from 1 to 9 with 0 last: '3' gives 29 + 3 = 32, '0' gives 39.
    for (int32_t i = 0; i < 10; ++i)
        cases.push_back({'0' + i, i == 0 ? 39 : 29 + i, PxKey::ZERO + i});

    uint32_t downChar = 0;
    stage->addEventListener(displaykit::KeyboardEvent::KEY_DOWN,
                            rt::Delegate<void(displaykit::Event&)>(
                                [&](displaykit::Event& e)
                                { downChar = static_cast<displaykit::KeyboardEvent&>(e).charCode; }));
    for (uint16_t mod : {uint16_t(0), SHIFT})
        for (const Case& c : cases)
        {
            const hostkit::KeyCodes codes = hostkit::mapKey(c.sym, c.scancode, mod);
            SCOPED_TRACE(std::to_string(c.key) + (mod ? " shift" : ""));
            hostkit::Event e;
            e.keyCode = codes.keyCode;
            e.charCode = codes.charCode;
            e.keyLocation = codes.keyLocation;
            e.shiftKey = mod != 0;
            e.type = hostkit::EventType::KeyDown;
            stage->handleHostEvent(e);
            game->step();
            EXPECT_EQ(PxG::keys->firstJustPressed(), c.key);
            const bool letter = c.key >= PxKey::A && c.key <= PxKey::Z;
            if (letter)
            {
                EXPECT_NE(downChar, 0u);
            }
            e.type = hostkit::EventType::KeyUp;
            stage->handleHostEvent(e);
            game->step();
            EXPECT_EQ(PxG::keys->firstJustReleased(), c.key);
            EXPECT_TRUE(PxG::keys->getIsDown().empty());
            // One more step lets the just-released state pass, so the next key starts from a
            // keyboard at rest.
            game->step();
        }
}
