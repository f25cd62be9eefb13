#pragma once
#include "pxl/PxSubState.h"

#include "runtime/Dynamic.h"
#include "runtime/Make.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pxl
{
class PxBitmapFont;
class PxBitmapText;
class PxSprite;
class PxSpriteButton;
} // namespace pxl

// The high-score table shown after the game-over screen: the rows of the service's answer, the
// player's own entry in rainbow colours, and two buttons, play again and back to the title. It is
// switched to as a state. Everything fades in first; the buttons act only after that, and only
// once.
class HiScoreState : public pxl::PxSubState
{
    RT_CLASS(HiScoreState, pxl::PxSubState, "HiScoreState")

public:
    std::vector<std::shared_ptr<pxl::PxBitmapText>> messages;
    std::shared_ptr<pxl::PxBitmapFont> font;
    bool ready = false;
    std::shared_ptr<pxl::PxSprite> frame;
    std::shared_ptr<pxl::PxSpriteButton> buttonReplay;
    std::shared_ptr<pxl::PxSpriteButton> buttonQuit;

    // The answer is the service's record as the client handed it over; its rows are the array at
    // data.scores, or else at data.scores.scores, as many as fit above the buttons: the first
    // ones, or those around the player's own row when it lies further down. One with neither
    // (null included) shows the heading and the buttons only. The note's lines, if any, follow
    // the heading: what became of the score when there is no table to show.
    explicit HiScoreState(rt::MakeToken, rt::Dynamic answer = rt::Dynamic(), std::string initials = "$",
                          int32_t score = -1, std::vector<std::string> note = {});

    void init() override;
    void create() override;
    void addLine(const std::string& text, bool highlight = false);
    void closeReplay();
    void closeQuit();

    // One table line: the initials, a blank and dots to 20 characters, a blank, then the amount
    // with leading zeros to 6 characters. A missing field shows as nothing.
    static std::string rowText(const rt::Dynamic& row);
    // Whether the row is the player's: its initials exactly, and its amount read as a whole number.
    static bool isOwnRow(const rt::Dynamic& row, const std::string& initials, int32_t score);

    // A new title screen, where EXIT leads.
    static std::shared_ptr<pxl::PxState> makeTitleState();

private:
    void leave(bool replay);
};
