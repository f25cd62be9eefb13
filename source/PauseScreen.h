#pragma once
#include "pxl/PxSubState.h"
#include "pxl/input/keyboard/PxKey.h"
#include "runtime/Make.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MonsterInfo;
namespace pxl
{
class PxBitmapText;
class PxSprite;
class PxSpriteButton;
class PxTween;
} // namespace pxl

// The overlay of a paused game: the board dimmed, a stat card for every monster kind of the area
// with a legend of the cards' symbols, a resume button and a quit button. Everything fades in over
// 0.2 seconds; resuming (the button, or the release of ESCAPE or P) fades it out and closes it,
// and the play state then runs the resume callback. Quitting opens the quit prompt over it.
class PauseScreen : public pxl::PxSubState
{
    RT_CLASS(PauseScreen, pxl::PxSubState, "PauseScreen")

public:
    // The keys that pause a game and, released here, resume it.
    static inline const std::vector<int32_t> KEYS{pxl::PxKey::ESCAPE, pxl::PxKey::P};
    static constexpr const char* LEGEND = "H=HP, \xC3\xA2=PhysAtt, \xC3\xA9=SpAtt,\nP=Def, S=SpDef";
    static constexpr const char* TITLE = "~ GAME PAUSED ~";
    static constexpr double FADE_TIME = 0.2;

    std::shared_ptr<pxl::PxSprite> back;
    std::vector<std::shared_ptr<MonsterInfo>> infos;
    // Set when the fade-in ends, cleared when resuming starts: resuming needs it.
    bool ready = false;
    std::shared_ptr<pxl::PxBitmapText> key;
    std::shared_ptr<pxl::PxSpriteButton> unpause;
    std::shared_ptr<pxl::PxSpriteButton> quit;
    std::shared_ptr<pxl::PxBitmapText> text;
    // Makes the quit prompt that quitGame opens over this screen; nothing is opened while it is
    // empty or makes nothing.
    std::function<std::shared_ptr<pxl::PxSubState>()> makeQuitPrompt;

    // The area now played (its monsters get a card each) and what to run once the screen has
    // closed. An unknown area shows no cards.
    PauseScreen(rt::MakeToken, int32_t areaId, std::function<void()> onResume);

    void init() override;
    void create() override;
    void update(double elapsed) override;
    // Also stops the screen's running fade, so it never reaches a screen that is gone.
    void destroy() override;

    void resumeGame();
    void quitGame();

    // The prompt the quit button opens by default.
    static std::shared_ptr<pxl::PxSubState> defaultQuitPrompt();

private:
    std::shared_ptr<PauseScreen> self();
    std::function<void(double)> fader();
    void fade(double v);
    std::shared_ptr<pxl::PxTween> fade_;
};
