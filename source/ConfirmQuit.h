#pragma once
#include "pxl/PxSubState.h"
#include "runtime/Make.h"

#include <memory>

namespace pxl
{
class PxBitmapText;
class PxSprite;
class PxSpriteButton;
} // namespace pxl

// The prompt over the pause screen that asks whether to abandon the game. Exit returns to a new
// title screen (nothing is saved or sent); resume closes the prompt and leaves the pause screen as
// it was. Both fade the prompt out first; it has no keys.
class ConfirmQuit : public pxl::PxSubState
{
    RT_CLASS(ConfirmQuit, pxl::PxSubState, "ConfirmQuit")

public:
    static constexpr double FADE_TIME = 0.33;
    static constexpr uint32_t BORDER_COLOR = 0xFF111111;

    std::shared_ptr<pxl::PxSpriteButton> quitButton;
    std::shared_ptr<pxl::PxSpriteButton> resumeButton;
    std::shared_ptr<pxl::PxBitmapText> quitText;
    std::shared_ptr<pxl::PxSprite> back;
    // True once the fade-in has finished; cleared by the first press.
    bool ready = false;

    explicit ConfirmQuit(rt::MakeToken) {}
    // Builds the panel, the question and the two buttons, all unseen.
    void init() override;
    void create() override;
    void clickQuit();
    void clickResume();

private:
    std::shared_ptr<ConfirmQuit> self();
    void fade(double value);
    // Takes the press when the prompt is ready, then fades out and runs `then` on this prompt.
    void leave(void (*then)(ConfirmQuit&));
};
