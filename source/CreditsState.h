#pragma once
#include "pxl/PxState.h"
#include "runtime/Make.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pxl
{
class PxBitmapFont;
class PxBitmapText;
class PxSprite;
class PxSpriteButton;
} // namespace pxl
class RainbowText;

// The credits: twelve lines fading in one after another from the top, each role ending just left
// of the centre line with its person's name in rainbow colours just right of it, the maker's logo
// in the room the empty lines leave, and last an exit button back to the title screen.
class CreditsState : public pxl::PxState
{
    RT_CLASS(CreditsState, pxl::PxState, "CreditsState")

public:
    static constexpr double LINE_HEIGHT = 8;
    static constexpr double LINE_DELAY = 0.2;
    static constexpr double LOGO_DELAY = 1.4;
    static constexpr int32_t NAME_SPEED = 250;
    static constexpr uint32_t BORDER_COLOR = 0xFF333333;

    std::vector<std::shared_ptr<pxl::PxBitmapText>> messages;
    // The name of each line that has one, by line index; null elsewhere.
    std::vector<std::shared_ptr<RainbowText>> messages2;
    std::shared_ptr<pxl::PxBitmapFont> font;
    // True once the exit button has faded in; cleared by the first press.
    bool ready = false;
    std::shared_ptr<pxl::PxSprite> logo;
    std::shared_ptr<pxl::PxSpriteButton> buttonQuit;

    explicit CreditsState(rt::MakeToken) {}
    // Builds the lines, the exit button and the logo, all unseen.
    void init() override;

    // Appends a line; without a name it is centred, with one it ends at the centre line.
    void addLine(const std::string& text, const std::optional<std::string>& name);
    void create() override;
    void closeQuit();
};
