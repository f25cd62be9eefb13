/*
 * Builds the pause overlay fully transparent and moves it between hidden and shown with one number
 * tween whose value fade() hands to the parts. create() starts the fade-in, and its end sets
 * ready. resumeGame() clears ready, fades back out and closes the screen when that tween
 * completes, so the two fades do not overlap. Tweens and buttons reach the screen through weak
 * pointers.
 */
#include "source/PauseScreen.h"

#include "source/ConfirmQuit.h"

#include "source/EnvData.h"
#include "source/MonsterInfo.h"
#include "source/Sounds.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxTextAlign.h"
#include "pxl/text/PxTextBorderStyle.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/ui/PxButtonEvent.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxAxes.h"
#include "runtime/Class.h"
#include "runtime/Make.h"

#include <string>

PauseScreen::PauseScreen(rt::MakeToken, int32_t areaId, std::function<void()> onResume)
{
    ready = false;
    closeCallback = std::move(onResume);
    makeQuitPrompt = &PauseScreen::defaultQuitPrompt;

    back = rt::make<pxl::PxSprite>(0, 0);
    // The alpha byte 0x66 is 102 of 255, so even at full fade the panel covers the board by just
    // 40 percent.
    back->makeGraphic(pxl::PxG::width, pxl::PxG::height, 0x66000000);
    back->set_alpha(0);
    add(back);

    // Two columns of three: the first three monsters on the left, the rest on the right.
    if (const auto area = EnvData::getFromID(areaId))
        for (size_t i = 0; i < area->monsters.size(); ++i)
        {
            // On a view 160 pixels wide, card 2 lands at 10, 74 and card 4 at 82, 42. The grid has
            // room for six cards; index 6 would fall on the place of index 3.
            const double x = i < 3 ? pxl::PxG::width * 0.5 - 70 : pxl::PxG::width * 0.5 + 2;
            const double y = 10 + 32 * static_cast<double>(i % 3);
            auto info = rt::make<MonsterInfo>(x, y, area->monsters[i]);
            info->set_alpha(0);
            add(info);
            infos.push_back(info);
        }

    key = MonsterInfo::makeText(LEGEND);
    key->set_multiLine(true);
    key->set_alignment(pxl::PxTextAlign::CENTER);
    key->screenCenter(pxl::PxAxes::X);
    key->set_y(pxl::PxG::height - key->get_height() - 2);
    key->set_alpha(0);
    add(key);

    unpause = rt::make<pxl::PxSpriteButton>(pxl::PxG::width - 12, pxl::PxG::height - 14);
    unpause->loadGraphic(std::string("assets/images/pause_button.png"), true, 10, 12);
    unpause->set_alpha(0);
    add(unpause);

    text = rt::make<pxl::PxBitmapText>(pxl::PxBitmapFont::fromAngelCode(
        std::string("assets/images/fancy_font.png"), std::string("assets/images/fancy_font.xml")));
    text->setBorderStyle(pxl::PxTextBorderStyle::SHADOW, static_cast<int32_t>(0xFF111111), 1);
    text->set_text(TITLE);
    text->set_alpha(0);
    text->set_y(2);
    text->screenCenter(pxl::PxAxes::X);
    add(text);

    quit = rt::make<pxl::PxSpriteButton>(2, 2);
    quit->loadGraphic(std::string("assets/images/quit_button.png"), true, 10, 12);
    quit->set_alpha(0);
    add(quit);
}

// The button callbacks need a weak pointer to the screen, and shared_from_this() does not work in
// a constructor, so they are set here.
void PauseScreen::init()
{
    pxl::PxSubState::init();
    // The buttons hold the screen weakly: a click that arrives after the screen is gone does nothing.
    std::weak_ptr<PauseScreen> weak = self();
    unpause->onUp->callback = [weak]
    {
        if (auto screen = weak.lock())
            screen->resumeGame();
    };
    quit->onUp->callback = [weak]
    {
        if (auto screen = weak.lock())
            screen->quitGame();
    };
}

std::shared_ptr<PauseScreen> PauseScreen::self()
{
    return std::static_pointer_cast<PauseScreen>(shared_from_this());
}

std::function<void(double)> PauseScreen::fader()
{
    std::weak_ptr<PauseScreen> weak = self();
    return [weak](double v)
    {
        if (auto screen = weak.lock())
            screen->fade(v);
    };
}

void PauseScreen::fade(double v)
{
    for (const auto& info : infos)
        info->set_alpha(v);
    key->set_alpha(v);
    back->set_alpha(v);
    unpause->set_alpha(v);
    text->set_alpha(v);
    quit->set_alpha(v);
}

void PauseScreen::create()
{
    pxl::PxSubState::create();
    std::weak_ptr<PauseScreen> weak = self();
    pxl::TweenOptions options;
    options.ease = &pxl::PxEase::circOut;
    options.type = pxl::PxTween::ONESHOT;
    options.onComplete = [weak](pxl::PxTween*)
    {
        if (auto screen = weak.lock())
            screen->ready = true;
    };
    fade_ = pxl::PxTween::num(0, 1, FADE_TIME, options, fader());
}

void PauseScreen::update(double elapsed)
{
    // The same keys open this screen from the play state. Since ready is set only when the fade-in
    // ends, the release that paused the game cannot also resume it.
    pxl::PxSubState::update(elapsed);
    if (ready && pxl::PxG::keys && pxl::PxG::keys->anyJustReleased(KEYS))
        resumeGame();
}

void PauseScreen::resumeGame()
{
    if (!ready)
        return;
    // Cleared at once, so a click and a key release close together start one fade-out and one
    // close, not two.
    ready = false;
    Sounds::play("click", 0.2);
    std::weak_ptr<PauseScreen> weak = self();
    pxl::TweenOptions options;
    options.ease = &pxl::PxEase::circOut;
    options.type = pxl::PxTween::ONESHOT;
    options.onComplete = [weak](pxl::PxTween*)
    {
        // Closing waits for the end of the fade, because the resume callback gives the game its
        // input back and the board should be fully visible by then.
        if (auto screen = weak.lock())
            screen->close();
    };
    fade_ = pxl::PxTween::num(1, 0, FADE_TIME, options, fader());
}

// Does not look at ready, so the prompt can also be opened while the screen is still fading.
void PauseScreen::quitGame()
{
    Sounds::play("click", 0.2);
    if (!makeQuitPrompt)
        return;
    if (auto prompt = makeQuitPrompt())
        openSubState(prompt);
}

std::shared_ptr<pxl::PxSubState> PauseScreen::defaultQuitPrompt()
{
    return rt::make<ConfirmQuit>();
}

void PauseScreen::destroy()
{
    // The weak pointers in the tween are not enough here: a destroyed screen may still be held by
    // someone, and fade() would then write to its parts. So a running fade is cancelled before the
    // base class tears down.
    if (fade_ && !fade_->manager.expired())
        fade_->cancel();
    fade_ = nullptr;
    makeQuitPrompt = nullptr;
    pxl::PxSubState::destroy();
}
