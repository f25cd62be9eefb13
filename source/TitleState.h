#pragma once
#include "pxl/PxState.h"

#include <cstdint>
#include <memory>

namespace pxl
{
class PxEffectSprite;
class PxSprite;
class PxSpriteButton;
class PxWaveEffect;
} // namespace pxl

// The title screen: the first state after the maker's splash and the one every exit returns to.
// Each visit replays the intro (a pan down the painted scene settling out of a wave, two lightning
// strikes with thunder, the name fading in out of its own wave, then the three buttons). The
// buttons act once they are fully shown; the first accepted click flashes the screen, fades it to
// black and switches to the chosen screen. The first visit also runs the game's start-up.
class TitleState : public pxl::PxState
{
    RT_CLASS(TitleState, pxl::PxState, "TitleState")

public:
    static constexpr uint32_t FLASH_FIRST_STRIKE = 0x66FFFF00;
    static constexpr uint32_t FLASH_ECHO = 0x33FFFF00;
    static constexpr uint32_t FLASH_SECOND_STRIKE = 0x99FFFF00;
    static constexpr uint32_t FLASH_CLICK = 0x99FFFF00;

    std::shared_ptr<pxl::PxSpriteButton> buttonPlay;
    std::shared_ptr<pxl::PxSpriteButton> buttonHelp;
    std::shared_ptr<pxl::PxSpriteButton> buttonCredits;
    // Drawn only through titleEffect.
    std::shared_ptr<pxl::PxSprite> title;
    std::shared_ptr<pxl::PxEffectSprite> logoEffect;
    // Drawn only through logoEffect, which shows the logo's alpha.
    std::shared_ptr<pxl::PxSprite> logo;
    std::shared_ptr<pxl::PxEffectSprite> titleEffect;
    std::shared_ptr<pxl::PxWaveEffect> titleWave;
    std::shared_ptr<pxl::PxWaveEffect> logoWave;
    // True once the buttons are fully shown; cleared by the first accepted click.
    bool ready = false;

    explicit TitleState(int32_t maxSize = 0) : pxl::PxState(maxSize) {}

    void create() override;

    void clickPlay();
    void clickHelp();
    void clickCredits();

private:
    std::shared_ptr<TitleState> self();
    void lightning();
    void thunder();
    void secondStrike();
    // The shared shape of the three clicks: the flash, the fade to black, then the new screen.
    void leave(std::shared_ptr<pxl::PxState> (*next)());
};
