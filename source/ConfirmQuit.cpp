/*
 * Runs a prompt whose four parts share one alpha, which number tweens drive through fade. init
 * builds the parts at alpha 0 and create starts the fade-in, whose completion sets ready. Both
 * buttons then go through leave, which fades out and runs the action that tells them apart.
 */
#include "source/ConfirmQuit.h"

#include "source/Sounds.h"
#include "source/TitleState.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxTextAlign.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxAxes.h"
#include "runtime/Make.h"

std::shared_ptr<ConfirmQuit> ConfirmQuit::self()
{
    return std::static_pointer_cast<ConfirmQuit>(shared_from_this());
}

void ConfirmQuit::init()
{
    pxl::PxSubState::init();
    ready = false;
    std::weak_ptr<ConfirmQuit> weak = self();
    // Turns a member function into a button callback. The weak pointer keeps the buttons, which
    // the prompt owns, from owning the prompt in return; a press after the prompt is gone does
    // nothing.
    auto on = [weak](void (ConfirmQuit::*method)())
    {
        return [weak, method]
        {
            if (auto state = weak.lock())
                (state.get()->*method)();
        };
    };

    back = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/prompt_back.png"));
    back->screenCenter(pxl::PxAxes::XY);
    back->set_alpha(0);
    add(back);

    quitText = rt::make<pxl::PxBitmapText>(pxl::PxBitmapFont::fromAngelCode(
        std::string("assets/images/simple_font.png"), std::string("assets/images/simple_font.xml")));
    quitText->set_text("Do you really\nwant to quit?");
    quitText->set_alignment(pxl::PxTextAlign::CENTER);
    quitText->set_multiLine(true);
    quitText->setBorderStyle(pxl::PxTextBorderStyle::SHADOW, static_cast<int32_t>(BORDER_COLOR), 1);
    quitText->set_alpha(0);
    quitText->set_y(pxl::PxG::height * 0.5 - 12);
    // Centring depends on the width of the text, so it comes after the text and its alignment are
    // set.
    quitText->screenCenter(pxl::PxAxes::X);
    add(quitText);

    quitButton = rt::make<pxl::PxSpriteButton>(0, 0, nullptr, on(&ConfirmQuit::clickQuit));
    quitButton->loadGraphic(std::string("assets/images/exit_button.png"), true, 36, 12);
    // The buttons are 36 wide, so this one ends 4 pixels left of the centre and the other starts 4
    // pixels right of it.
    quitButton->setPosition(pxl::PxG::width * 0.5 - 40, pxl::PxG::height * 0.5 + 4);
    quitButton->set_alpha(0);
    add(quitButton);

    resumeButton = rt::make<pxl::PxSpriteButton>(0, 0, nullptr, on(&ConfirmQuit::clickResume));
    resumeButton->loadGraphic(std::string("assets/images/resume_button.png"), true, 36, 12);
    resumeButton->setPosition(pxl::PxG::width * 0.5 + 4, pxl::PxG::height * 0.5 + 4);
    resumeButton->set_alpha(0);
    add(resumeButton);
}

void ConfirmQuit::fade(double value)
{
    quitText->set_alpha(value);
    resumeButton->set_alpha(value);
    quitButton->set_alpha(value);
    back->set_alpha(value);
}

void ConfirmQuit::create()
{
    std::weak_ptr<ConfirmQuit> weak = self();
    pxl::TweenOptions options;
    options.ease = &pxl::PxEase::circOut;
    options.type = pxl::PxTween::ONESHOT;
    options.onComplete = [weak](pxl::PxTween*)
    {
        if (auto state = weak.lock())
            state->ready = true;
    };
    pxl::PxTween::num(0, 1, FADE_TIME, options,
                      [weak](double value)
                      {
                          if (auto state = weak.lock())
                              state->fade(value);
                      });
    pxl::PxSubState::create();
}

// `then` is a plain function pointer, so the lambdas passed in can capture nothing; the prompt
// reaches them as the argument instead.
void ConfirmQuit::leave(void (*then)(ConfirmQuit&))
{
    // Drops presses made during the fade-in. Clearing ready just below also drops those made
    // during the fade-out, so a double click cannot start a second fade or run `then` twice.
    if (!ready)
        return;
    ready = false;
    Sounds::play("click", 0.2);
    std::weak_ptr<ConfirmQuit> weak = self();
    pxl::TweenOptions options;
    options.ease = &pxl::PxEase::circIn;
    options.type = pxl::PxTween::ONESHOT;
    options.onComplete = [weak, then](pxl::PxTween*)
    {
        // The action waits for the end of the fade, and is skipped if the prompt has been
        // destroyed meanwhile.
        if (auto state = weak.lock())
            then(*state);
    };
    pxl::PxTween::num(1, 0, FADE_TIME, options,
                      [weak](double value)
                      {
                          if (auto state = weak.lock())
                              state->fade(value);
                      });
}

void ConfirmQuit::clickQuit()
{
    leave([](ConfirmQuit&) { pxl::PxG::switchState(rt::make<TitleState>()); });
}

void ConfirmQuit::clickResume()
{
    leave([](ConfirmQuit& prompt) { prompt.close(); });
}
