/*
 * Runs a screen on which one tall picture scrolls vertically and the live sprites follow it. The
 * picture's y is the only scroll position: keys change it in update, button clicks change it
 * through a tween, and updatePos then derives each sprite's row from it. Fights and the progress
 * meter run as chains of tweens and timers, where the end of one step starts the next. Those
 * callbacks hold weak pointers, so a chain stops by itself once the screen is gone. The flag ready
 * gates keys and clicks, and exitScreen clears it before it fades out to the next state.
 */
#include "source/HelpState.h"

#include "source/AttackAnim.h"
#include "source/Globals.h"
#include "source/PlayState.h"
#include "source/ProgressMeter.h"
#include "source/Sounds.h"
#include "source/TitleState.h"
#include "source/Tube.h"
#include "source/TweenPresets.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxRandom.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxSave.h"
#include "pxl/util/PxTimer.h"
#include "quorlib/GraphicsCache.h"
#include "runtime/Dynamic.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cmath>

namespace
{
using pxl::PxKey;

// update tests these lists in the order down, up, leave, so down wins when several keys are held.
// A key added to one of them belongs in SCROLL_KEYS too, or the buttons would still react while it
// is held.
const std::vector<int32_t> SCROLL_DOWN{PxKey::DOWN, PxKey::S};
const std::vector<int32_t> SCROLL_UP{PxKey::UP, PxKey::W};
const std::vector<int32_t> LEAVE{PxKey::ESCAPE};
// The keys of the screen: while one of them is held its buttons do nothing.
const std::vector<int32_t> SCROLL_KEYS{PxKey::UP, PxKey::DOWN, PxKey::ESCAPE, PxKey::W, PxKey::S};

// The sheet is cut into frames of 8 by 8 pixels; the caller picks the frame or the animation.
std::shared_ptr<pxl::PxSprite> framesOf(const char* image, double X, double Y)
{
    auto sprite = rt::make<pxl::PxSprite>(X, Y);
    sprite->loadGraphic(std::string(image), true, 8, 8);
    return sprite;
}

// lunge picks an entry with a random index from 0 to 3, so the size of this array and that range
// have to change together.
const char* const EFFECTS[4] = {"physblock", "physhit", "magblock", "maghit"};

} // namespace

// Works only while a shared_ptr owns the screen, so it must not be called from the constructor.
std::shared_ptr<HelpState> HelpState::self()
{
    return std::static_pointer_cast<HelpState>(shared_from_this());
}

// Zero or negative for a picture at least as tall as the screen: a picture of 1200 rows on a
// screen of 160 gives -1040. scrollBy passes this as the lower limit of std::clamp with 0 as the
// upper one, so the picture must not be shorter than the screen.
double HelpState::bottom() const
{
    return pxl::PxG::height - story->get_height();
}

void HelpState::create()
{
    ready = false;
    std::weak_ptr<HelpState> weak = self();
    // Turns a click method into a callback that holds the screen weakly. The screen owns its
    // buttons, so a strong pointer stored in them would keep both alive for good.
    auto on = [weak](void (HelpState::*method)())
    {
        return [weak, method]
        {
            if (auto state = weak.lock())
                (state.get()->*method)();
        };
    };

    // Added before the live sprites, which have to appear over it.
    story = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/story.png"));
    add(story);

    cauldron = framesOf("assets/images/cauldron.png", 61, CAULDRON_Y);
    cauldron->animation->add("burst", {1, 2, 3, 4, 5, 0}, 8, true);
    cauldron->animation->play("burst");
    add(cauldron);

    tube = rt::make<Tube>(78, TUBE_Y);
    tube->set_whichMonster(0);
    add(tube);

    demo = rt::make<pxl::PxSprite>();
    // Without a graphic the frames are left unset, but the sprite still exists and is added,
    // because updatePos places it without a null check.
    if (auto graphic = quorlib::GraphicsCache::loadGraphicFromAtlas(
            "demo", std::string("assets/images/demo.png"), "assets/images/demo.xml"))
        demo->set_frames(graphic->get_atlasFrames());
    demo->animation->addByPrefix("demo", "demo_frame_", 8, true);
    demo->animation->play("demo");
    demo->set_x(17);
    demo->set_y(DEMO_Y);
    add(demo);

    attackMonster = framesOf("assets/images/monsters.png", 104, FIGHT_Y);
    attackMonster->animation->set_frameIndex(8);
    add(attackMonster);

    attackHero = framesOf("assets/images/heroes.png", 112, FIGHT_Y);
    attackHero->set_flipX(true);
    attackHero->animation->set_frameIndex(1);
    add(attackHero);

    monDamage = rt::make<AttackAnim>();
    monDamage->set_x(104);
    monDamage->set_y(attackMonster->get_y());
    add(monDamage);
    heroDamage = rt::make<AttackAnim>();
    heroDamage->set_x(116);
    heroDamage->set_y(attackMonster->get_y());
    add(heroDamage);

    progress = rt::make<ProgressMeter>(74, PROGRESS_Y);
    // Replaces the x given to the constructor: the meter starts 25 pixels left of the screen's
    // middle, at 55 on a screen 160 wide.
    progress->set_x(pxl::PxG::width * 0.5 - 25);
    add(progress);

    // The fighters and their effects must exist by now, since lunge takes weak pointers to them.
    // The fight does not wait for ready, so it already runs during the fade-in.
    doMonsterTween();
    doHeroTween();

    rt::make<pxl::PxTimer>()->start(1,
                                    [weak](pxl::PxTimer* timer)
                                    {
                                        if (auto state = weak.lock())
                                            state->updateProgress(timer);
                                    });

    // updatePos treats index 0 specially, so potions left from an earlier create would shift the
    // rows.
    potions.clear();
    for (int32_t i = 0; i < 4; ++i)
    {
        auto potion = framesOf("assets/images/monsters.png", 0, 0);
        add(potion);
        potions.push_back(potion);
    }
    // The x values set here are final, while the y values are recomputed by updatePos. Potion 0
    // stands alone on its own row and the other three share one.
    potions[0]->setPosition(96, POTION_Y);
    potions[1]->setPosition(63, POTIONS_Y);
    potions[2]->setPosition(73, POTIONS_Y);
    potions[3]->setPosition(83, POTIONS_Y);

    // Makes a dimmed button and adds it to the screen. It captures by reference, which is fine as
    // it is only used inside create; the click callback it stores holds just the weak pointer and
    // the method.
    auto button = [&](double X, double Y, void (HelpState::*click)(), const char* image)
    {
        auto made = rt::make<pxl::PxSpriteButton>(X, Y, nullptr, on(click));
        made->loadGraphic(std::string(image), true, 8, 8);
        made->set_alpha(BUTTON_ALPHA);
        add(made);
        return made;
    };
    // With buttons 8 pixels wide, up covers width - 22 to width - 14 and down starts at width -
    // 12, which leaves 2 pixels between them and 4 to the right edge.
    upButton = button(pxl::PxG::width - 22, pxl::PxG::height - 12, &HelpState::clickUp,
                      "assets/images/up_button.png");
    downButton = button(pxl::PxG::width - 12, pxl::PxG::height - 12, &HelpState::clickDown,
                        "assets/images/down_button.png");
    exitButton = button(2, 2, &HelpState::clickExit, "assets/images/close_button.png");

    pxl::PxG::camera->fade(0xFF000000, 1, true,
                           [weak]
                           {
                               if (auto state = weak.lock())
                                   state->ready = true;
                           });
    // Has to come after all the sprites are made, since it uses every one of them; it gives them
    // their rows before the first update.
    updatePos();
}

// Without a keyboard no key counts as held, so the buttons stay usable.
bool HelpState::scrollKeyHeld() const
{
    return pxl::PxG::keys && pxl::PxG::keys->anyPressed(SCROLL_KEYS);
}

void HelpState::update(double elapsed)
{
    // Comes first, so that when the exit button's click is handled in here, ready is already false
    // below and the keys are ignored in the same frame.
    pxl::PxState::update(elapsed);

    if (ready)
    {
        // All three are dimmed every frame and the one under the pointer is lit again below, so no
        // separate handling is needed when the pointer leaves a button.
        upButton->set_alpha(BUTTON_ALPHA);
        downButton->set_alpha(BUTTON_ALPHA);
        exitButton->set_alpha(BUTTON_ALPHA);
        const auto& keys = pxl::PxG::keys;
        if (keys->anyPressed(SCROLL_DOWN))
        {
            // The step is taken per update and is not scaled by elapsed. The limit stops it at the
            // picture's end: with bottom() at -1040, a y of -1039 goes to -1040 and not to -1041.
            story->set_y(std::max(story->get_y() - SCROLL_STEP, bottom()));
        }
        else if (keys->anyPressed(SCROLL_UP))
        {
            story->set_y(std::min(story->get_y() + SCROLL_STEP, 0.0));
        }
        else if (keys->anyPressed(LEAVE))
        {
            // This clears ready, so a key that stays held starts only one fade.
            exitScreen();
        }
        else if (pxl::PxG::mouse)
        {
            for (const auto& button : {upButton, downButton, exitButton})
                if (pxl::PxG::mouse->overlaps(button))
                {
                    button->set_alpha(1);
                    break;
                }
        }
    }

    // The demonstration tube fills in four seconds, summons and starts again.
    tube->set_fillAmount(tube->get_fillAmount() + elapsed * 0.25);
    // Taking off 1 instead of setting 0 keeps the overshoot: an amount of 1.005 goes on from
    // 0.005, so the rounds do not drift.
    if (tube->get_fillAmount() >= 1)
    {
        tube->set_fillAmount(tube->get_fillAmount() - 1);
        tube->showSpawn();
    }

    // Runs after the scrolling and also while ready is false, so the sprites follow the picture
    // whether a key or a tween moved it.
    updatePos();
}

// Rows are computed afresh from the picture's top and never added up, so no error builds up. Only
// y is written; the x of the fighters belongs to the tweens of lunge.
void HelpState::updatePos()
{
    const double top = story->get_y();
    cauldron->set_y(top + CAULDRON_Y);
    tube->set_y(top + TUBE_Y);
    demo->set_y(top + DEMO_Y);
    attackMonster->set_y(top + FIGHT_Y);
    attackHero->set_y(top + FIGHT_Y);
    monDamage->set_y(top + FIGHT_Y);
    heroDamage->set_y(top + FIGHT_Y);
    progress->set_y(top + PROGRESS_Y);
    const int32_t ticks = pxl::PxG::game ? pxl::PxG::game->ticks : 0;
    // Steps through frames 40 to 46, one every 250 ticks, and repeats after 1750. At 2100 ticks,
    // 8.4 modulo 7 is 1.4, which gives frame 41.
    const int32_t frame = 40 + static_cast<int32_t>(std::floor(std::fmod(ticks / 250.0, 7.0)));
    for (size_t i = 0; i < potions.size(); ++i)
    {
        potions[i]->animation->set_frameIndex(frame);
        potions[i]->set_y(top + (i == 0 ? POTION_Y : POTIONS_Y));
    }
}

// A positive distance moves the picture down and so shows earlier rows. Clicks are dropped while a
// previous scroll runs, because two tweens would both write the same y.
void HelpState::scrollBy(double distance)
{
    if (!ready || scrollKeyHeld() || scrolling)
        return;
    scrolling = true;
    Sounds::play("click", 0.2);
    // Near an end the way is shortened: from -20, a distance of 60 would reach 40 and is cut to 0.
    // At the end itself the tween still runs, with no distance to cover.
    const double target = std::clamp(story->get_y() + distance, bottom(), 0.0);
    std::weak_ptr<HelpState> weak = self();
    pxl::PxTween::tween(story, {{"y", target}}, 0.33,
                        oneShot(&pxl::PxEase::sineInOut,
                                [weak](pxl::PxTween*)
                                {
                                    if (auto state = weak.lock())
                                        state->scrolling = false;
                                }));
}

void HelpState::clickUp()
{
    scrollBy(BUTTON_SCROLL);
}

void HelpState::clickDown()
{
    scrollBy(-BUTTON_SCROLL);
}

// exitScreen does not check ready itself, so the check is made here. A running scroll does not
// block leaving.
void HelpState::clickExit()
{
    if (!ready || scrollKeyHeld())
        return;
    Sounds::play("click", 0.2);
    exitScreen();
}

// Clearing ready first shuts out keys and clicks for the whole fade. The tutorial is recorded only
// when the fade has ended.
void HelpState::exitScreen()
{
    ready = false;
    // Copied so that the callback needs nothing from the screen.
    const bool tutorial = forced;
    pxl::PxG::camera->fade(0xFF000000, 1, false,
                           [tutorial]
                           {
                               if (tutorial)
                               {
                                   // Set even when there is no save slot, so the tutorial counts
                                   // as seen for this run.
                                   Globals::SeenTut = true;
                                   if (Globals::Save)
                                   {
                                       // The slot may have no record yet; an empty object is
                                       // created so that the key can be written.
                                       if (!Globals::Save->data)
                                           Globals::Save->data =
                                               std::make_shared<rt::Dynamic>(rt::Dynamic::object());
                                       (*Globals::Save->data)["seenTut"] = true;
                                       Globals::Save->flush();
                                   }
                                   pxl::PxG::switchState(rt::make<PlayState>());
                               }
                               else
                               {
                                   pxl::PxG::switchState(rt::make<TitleState>());
                               }
                           });
}

// Adds 0.025 a second, so a walk from 0 to 1 takes about forty seconds. Each call restarts the
// timer it was handed, and the chain ends when the screen can no longer be locked.
void HelpState::updateProgress(pxl::PxTimer* timer)
{
    progress->set_progress(progress->get_progress() + 0.025);
    if (progress->get_progress() >= 1)
        progress->set_progress(0);
    std::weak_ptr<HelpState> weak = self();
    timer->start(1,
                 [weak](pxl::PxTimer* again)
                 {
                     if (auto state = weak.lock())
                         state->updateProgress(again);
                 });
}

// One round is a wait, the way forward, the effect at the foremost point and the way back, after
// which again starts the next. As each step starts in the completion of the one before, a fighter
// never has two of these tweens at once.
void HelpState::lunge(const std::shared_ptr<pxl::PxSprite>& fighter,
                      const std::shared_ptr<AttackAnim>& effect, double forwardX, double restX,
                      void (HelpState::*again)())
{
    std::weak_ptr<HelpState> weak = self();
    std::weak_ptr<pxl::PxSprite> weakFighter = fighter;
    std::weak_ptr<AttackAnim> weakEffect = effect;
    pxl::PxTween::tween(fighter, {{"x", forwardX}}, 0.5,
                        delayed(&pxl::PxEase::backIn, 0.5,
                                [weak, weakFighter, weakEffect, restX, again](pxl::PxTween*)
                                {
                                    auto state = weak.lock();
                                    auto target = weakFighter.lock();
                                    if (!state || !target)
                                        return;
                                    // The effect is checked on its own, so losing it would not
                                    // stop the fighter's return.
                                    if (auto shown = weakEffect.lock())
                                        shown->playEffect(EFFECTS[pxl::PxG::random->int_(0, 3)]);
                                    pxl::PxTween::tween(target, {{"x", restX}}, 0.5,
                                                        oneShot(&pxl::PxEase::backOut,
                                                                [weak, again](pxl::PxTween*)
                                                                {
                                                                    if (auto back = weak.lock())
                                                                        (back.get()->*again)();
                                                                }));
                                }));
}

// Passes itself as the next step, which makes the lunge repeat. The monster moves right from 104
// to 108, while the hero moves left from 116 to 112.
void HelpState::doMonsterTween()
{
    lunge(attackMonster, monDamage, 108, 104, &HelpState::doMonsterTween);
}

void HelpState::doHeroTween()
{
    lunge(attackHero, heroDamage, 112, 116, &HelpState::doHeroTween);
}
