#pragma once
#include "pxl/PxSprite.h"
#include "pxl/group/PxTypedGroup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pxl
{
class PxBitmapFont;
class PxBitmapText;
} // namespace pxl

// The stat card of one monster kind on the pause screen: a panel tinted in the monster's colour,
// its picture and name, and bars of one pixel per point for hit points, attack, physical defence
// and special defence. Hit points and attack grow right from their labels; the defences grow left
// towards theirs.
class MonsterInfo : public pxl::PxTypedGroup<pxl::PxSprite>
{
public:
    static constexpr uint32_t HP_COLOR = 0xFF008000;
    static constexpr uint32_t ATT_COLOR = 0xFFFF0000;
    static constexpr uint32_t SATT_COLOR = 0xFFFF00FF;
    static constexpr uint32_t PDEF_COLOR = 0xFFFFFF00;
    static constexpr uint32_t SDEF_COLOR = 0xFF800080;
    // The labels of the two kinds of attack: a small sword and a small spark in the simple font.
    static constexpr const char* SWORD = "\xC3\xA2";
    static constexpr const char* SPARK = "\xC3\xA9";

    std::shared_ptr<pxl::PxSprite> monster;
    std::shared_ptr<pxl::PxBitmapText> name;
    std::shared_ptr<pxl::PxSprite> hpBar;
    // The bars below are null when their value is 0.
    std::shared_ptr<pxl::PxSprite> attBar;
    std::shared_ptr<pxl::PxSprite> sdefBar;
    std::shared_ptr<pxl::PxSprite> pdefBar;
    std::shared_ptr<pxl::PxSprite> back;
    std::shared_ptr<pxl::PxBitmapText> hpLabel;
    std::shared_ptr<pxl::PxBitmapText> attLabel;
    std::shared_ptr<pxl::PxBitmapText> pdefLabel;
    std::shared_ptr<pxl::PxBitmapText> sdefLabel;

    // A name the monster table does not hold gives a card with that name, no picture, a black
    // panel and a one-pixel hit-point bar.
    MonsterInfo(double X, double Y, const std::string& monsterName);

    // A bar's length in pixels: one per point, at least 1.
    static int32_t barWidth(int32_t value);
    // The simple font with every text of the card is made with.
    static std::shared_ptr<pxl::PxBitmapFont> simpleFont();
    // A text in the simple font with the cards' one-pixel shadow.
    static std::shared_ptr<pxl::PxBitmapText> makeText(const std::string& text);

    double get_alpha() const { return alpha_; }
    // Clamped to 0..1 and given to every part.
    double set_alpha(double value);

protected:
    double alpha_ = 1;
};
