/*
 * Plays the title's opening as a chain of timed effects and then lets one click lead to another
 * state. create() builds the pictures and the transparent buttons and starts the tweens; the end
 * of the title's slide calls lightning(), whose flash leads to thunder() and whose wave tween
 * leads to secondStrike(), which shows the buttons and sets ready. The click handlers give leave()
 * a function that makes the next state, and leave() ignores them unless ready is set. Callbacks
 * that touch this state hold it weakly and do nothing once it is gone.
 */
#include "source/TitleState.h"

#include "source/CreditsState.h"
#include "source/Globals.h"
#include "source/HelpState.h"
#include "source/PlayState.h"
#include "source/Sounds.h"
#include "source/TweenPresets.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/addons/effects/chainable/PxEffectSprite.h"
#include "pxl/addons/effects/chainable/PxWaveEffect.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxAxes.h"
#include "runtime/Make.h"

#include <cmath>

namespace
{
// A wave strength falling from `from` to 0 as the tween runs, rounded to the nearest whole number
// with halves going up.
int32_t receding(double from, double value)
{
    // With from = 20, a value of 0.125 gives 17.5 and returns 18; 0 returns 20 and 1 returns 0.
    return static_cast<int32_t>(std::floor(from - from * value + 0.5));
}

std::shared_ptr<pxl::PxSpriteButton> makeButton(std::function<void()> onClick, const char* image,
                                                int32_t width)
{
    // The picture is loaded as a sheet, so width is that of one frame, not of the whole image.
    auto button = rt::make<pxl::PxSpriteButton>(0, 0, nullptr, std::move(onClick));
    button->loadGraphic(std::string(image), true, width, 12);
    return button;
}

} // namespace

std::shared_ptr<TitleState> TitleState::self()
{
    return std::static_pointer_cast<TitleState>(shared_from_this());
}

void TitleState::create()
{
    Globals::initGame();
    Sounds::playMusic("title");

    std::weak_ptr<TitleState> weak = self();
    // Turns a member function into a plain callback. The state owns its buttons, so a shared
    // pointer held in their callbacks would form a cycle and keep the state alive.
    auto on = [weak](void (TitleState::*method)())
    {
        return [weak, method]
        {
            if (auto state = weak.lock())
                (state.get()->*method)();
        };
    };

    title = rt::make<pxl::PxSprite>();
    title->loadGraphic(std::string("assets/images/title.png"));
    title->screenCenter(pxl::PxAxes::X);
    title->set_y(pxl::PxG::height - title->get_height());

    titleWave = std::make_shared<pxl::PxWaveEffect>(pxl::PxWaveMode::END, 20, 0, 5, 5,
                                                    pxl::PxWaveDirection::HORIZONTAL, 1);
    titleEffect = rt::make<pxl::PxEffectSprite>(
        title, std::make_shared<pxl::PxEffectSprite::EffectList>(pxl::PxEffectSprite::EffectList{titleWave}));
    // The effect sprite is the one added to the state and title is only its source, so the
    // position is copied over, and later movement has to go to titleEffect.
    titleEffect->set_x(title->get_x());
    titleEffect->set_y(title->get_y());
    add(titleEffect);

    logo = rt::make<pxl::PxSprite>();
    logo->loadGraphic(std::string("assets/images/title_logo.png"));
    logo->screenCenter(pxl::PxAxes::X);
    // Centring can end on half a pixel: 5 spare pixels give x = 2.5, which becomes 2.
    logo->set_x(std::floor(logo->get_x()));
    logo->set_y(2);
    // The alpha is set on the source sprite, the same one that lightning() later fades in.
    logo->set_alpha(0);

    logoWave = std::make_shared<pxl::PxWaveEffect>(pxl::PxWaveMode::ALL, 10, 0.5, 3, 2,
                                                   pxl::PxWaveDirection::VERTICAL, 0);
    logoEffect = rt::make<pxl::PxEffectSprite>(
        logo, std::make_shared<pxl::PxEffectSprite::EffectList>(pxl::PxEffectSprite::EffectList{logoWave}));
    logoEffect->set_x(logo->get_x());
    logoEffect->set_y(logo->get_y());
    add(logoEffect);

    buttonPlay = makeButton(on(&TitleState::clickPlay), "assets/images/play_button.png", 24);
    buttonPlay->set_x(2);
    buttonPlay->set_y(pxl::PxG::height - 14);
    buttonPlay->set_alpha(0);
    add(buttonPlay);

    buttonHelp = makeButton(on(&TitleState::clickHelp), "assets/images/tut_button.png", 10);
    // Placed from the play button's real width: 2 + 24 + 2 = 28 for a 24-pixel button.
    buttonHelp->set_x(buttonPlay->get_x() + buttonPlay->get_width() + 2);
    buttonHelp->set_y(pxl::PxG::height - 14);
    buttonHelp->set_alpha(0);
    add(buttonHelp);

    buttonCredits = makeButton(on(&TitleState::clickCredits), "assets/images/credits_button.png", 37);
    buttonCredits->set_x(pxl::PxG::width - buttonCredits->get_width() - 2);
    buttonCredits->set_y(pxl::PxG::height - 14);
    buttonCredits->set_alpha(0);
    add(buttonCredits);

    // The last argument makes this fade run from black to the picture; leave() passes false to go
    // the other way.
    pxl::PxG::camera->fade(0xFF000000, 1, true);

    pxl::PxTween::num(0, 1, 1, delayed(&pxl::PxEase::sineIn, 0.2),
                      [weak](double value)
                      {
                          if (auto state = weak.lock())
                              state->titleWave->center = value;
                      });
    // With its delay of 0.4 this ends after about 1.4 seconds, so the title has stopped waving
    // before the two-second slide is over and lightning() begins.
    pxl::PxTween::num(0, 1, 1, delayed(&pxl::PxEase::sineIn, 0.4),
                      [weak](double value)
                      {
                          if (auto state = weak.lock())
                              state->titleWave->strength = receding(20, value);
                      });
    pxl::PxTween::tween(titleEffect, {{"y", -3}}, 2,
                        oneShot(&pxl::PxEase::sineInOut,
                                [weak](pxl::PxTween*)
                                {
                                    if (auto state = weak.lock())
                                        state->lightning();
                                }));

    pxl::PxState::create();
}

void TitleState::lightning()
{
    std::weak_ptr<TitleState> weak = self();
    // The thunder hangs on the end of the flash, so its sound follows the light by 0.2 seconds.
    pxl::PxG::camera->flash(FLASH_FIRST_STRIKE, 0.2,
                            [weak]
                            {
                                if (auto state = weak.lock())
                                    state->thunder();
                            });
    // This tween also times the second strike: its end callback fires once the logo's wave has
    // fallen to 0, well after the logo's 0.33-second fade-in.
    pxl::PxTween::num(0, 1, 1,
                      delayed(&pxl::PxEase::sineIn, 0.2,
                              [weak](pxl::PxTween*)
                              {
                                  if (auto state = weak.lock())
                                      state->secondStrike();
                              }),
                      [weak](double value)
                      {
                          if (auto state = weak.lock())
                              state->logoWave->strength = receding(10, value);
                      });
    pxl::PxTween::tween(logo, {{"alpha", 1}}, 0.33, oneShot(&pxl::PxEase::sineOut));
}

void TitleState::thunder()
{
    Sounds::play("thunder_01", 0.33);
    pxl::PxG::camera->flash(FLASH_ECHO, 0.2);
}

void TitleState::secondStrike()
{
    Sounds::play("thunder_02", 0.5);
    pxl::PxG::camera->flash(FLASH_SECOND_STRIKE, 0.4);
    std::weak_ptr<TitleState> weak = self();
    // One tween drives all three buttons, so they appear together, and ready is set once, when
    // they are fully visible.
    pxl::PxTween::num(0, 1, 0.33,
                      oneShot(&pxl::PxEase::sineOut,
                              [weak](pxl::PxTween*)
                              {
                                  if (auto state = weak.lock())
                                      state->ready = true;
                              }),
                      [weak](double value)
                      {
                          if (auto state = weak.lock())
                          {
                              state->buttonPlay->set_alpha(value);
                              state->buttonHelp->set_alpha(value);
                              state->buttonCredits->set_alpha(value);
                          }
                      });
}

// Takes a function rather than a finished state, so the next state is made only when the fade to
// black has ended, 0.2 + 0.66 = 0.86 seconds after the click. A plain function pointer captures
// nothing, so the camera's callbacks don't depend on this state.
void TitleState::leave(std::shared_ptr<pxl::PxState> (*next)())
{
    if (!ready)
        return;
    // Cleared at the first accepted click, so further clicks during the flash and fade can't start
    // a second switch.
    ready = false;
    Sounds::play("click", 0.2);
    // The buttons are ready while the second strike's flash still fades out; the click's flash is
    // forced over it, since an ignored flash would also drop the fade and the switch that hang on
    // its end and leave the title without working buttons.
    pxl::PxG::camera->flash(
        FLASH_CLICK, 0.2,
        [next]
        {
            pxl::PxG::camera->fade(
                0xFF000000, 0.66, false, [next] { pxl::PxG::switchState(next()); }, true);
        },
        true);
}

void TitleState::clickPlay()
{
    leave(
        []() -> std::shared_ptr<pxl::PxState>
        {
            // The flag is read when the next state is made, not at the click. While it is unset,
            // the play button leads to HelpState with true instead of into the game.
            if (Globals::SeenTut)
                return rt::make<PlayState>();
            return rt::make<HelpState>(true);
        });
}

void TitleState::clickHelp()
{
    // Here HelpState is made with its default argument, unlike the detour in clickPlay().
    leave([]() -> std::shared_ptr<pxl::PxState> { return rt::make<HelpState>(); });
}

void TitleState::clickCredits()
{
    leave([]() -> std::shared_ptr<pxl::PxState> { return rt::make<CreditsState>(); });
}
