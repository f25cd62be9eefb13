#pragma once
#include "pxl/PxState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pxl
{
class PxSprite;
class PxSpriteButton;
class PxTimer;
} // namespace pxl
class AttackAnim;
class ProgressMeter;
class Tube;

// The help screen: the story and rules as one tall picture scrolled through the game area, with
// live sprites over its drawings (a bubbling cauldron, a tube that fills and summons, a swap
// demonstration, a fight, a walking progress meter, shimmering potions). Plain help returns to
// the title; the forced tutorial records that it was seen and starts a game.
class HelpState : public pxl::PxState
{
    RT_CLASS(HelpState, pxl::PxState, "HelpState")

public:
    // Picture rows below the picture's top where the live sprites sit.
    static constexpr double CAULDRON_Y = 300;
    static constexpr double TUBE_Y = 349;
    static constexpr double DEMO_Y = 351;
    static constexpr double FIGHT_Y = 570;
    static constexpr double PROGRESS_Y = 1061;
    static constexpr double POTION_Y = 674;
    static constexpr double POTIONS_Y = 736;
    static constexpr double SCROLL_STEP = 2;
    static constexpr double BUTTON_SCROLL = 60;
    static constexpr double BUTTON_ALPHA = 0.66;

    std::shared_ptr<pxl::PxSprite> story;
    std::shared_ptr<pxl::PxSprite> cauldron;
    std::shared_ptr<Tube> tube;
    std::shared_ptr<pxl::PxSprite> demo;
    std::shared_ptr<pxl::PxSprite> attackMonster;
    std::shared_ptr<pxl::PxSprite> attackHero;
    std::shared_ptr<AttackAnim> monDamage;
    std::shared_ptr<AttackAnim> heroDamage;
    std::shared_ptr<ProgressMeter> progress;
    // Input is taken: from the end of the fade-in until the exit begins.
    bool ready = false;
    std::vector<std::shared_ptr<pxl::PxSprite>> potions;
    std::shared_ptr<pxl::PxSpriteButton> upButton;
    std::shared_ptr<pxl::PxSpriteButton> downButton;
    std::shared_ptr<pxl::PxSpriteButton> exitButton;
    // A button scroll is under way.
    bool scrolling = false;
    // The tutorial that leads into the first game.
    bool forced = false;

    explicit HelpState(bool forced = false) : forced(forced) {}

    void create() override;
    void update(double elapsed) override;
    // Places the live sprites at their rows of the picture and steps the potions' colour.
    void updatePos();
    void clickUp();
    void clickDown();
    void clickExit();
    void exitScreen();
    void updateProgress(pxl::PxTimer* timer);
    void doMonsterTween();
    void doHeroTween();

    // The lowest scroll position: the picture's bottom on the screen's bottom.
    double bottom() const;

private:
    std::shared_ptr<HelpState> self();
    bool scrollKeyHeld() const;
    void scrollBy(double distance);
    // One lunge of a fighter: forward, a random hit or block effect, back, and again.
    void lunge(const std::shared_ptr<pxl::PxSprite>& fighter, const std::shared_ptr<AttackAnim>& effect,
               double forwardX, double restX, void (HelpState::*again)());
};
