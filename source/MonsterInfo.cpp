/*
 * Builds the stat card in one pass: the constructor looks the monster up by name, places each text
 * and bar relative to parts made before it, and adds them back to front. Bars get their length
 * from barWidth() when they are made. set_alpha() then treats the finished parts as one, which the
 * pause screen uses to fade the card.
 */
#include "source/MonsterInfo.h"

#include "source/MonsterData.h"

#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxTextBorderStyle.h"
#include "pxl/util/PxColor.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cmath>

namespace
{
std::shared_ptr<pxl::PxSprite> makeBar(int32_t value, uint32_t color)
{
    auto bar = rt::make<pxl::PxSprite>(0, 0);
    bar->makeGraphic(MonsterInfo::barWidth(value), 4, color);
    return bar;
}
} // namespace

std::shared_ptr<pxl::PxBitmapFont> MonsterInfo::simpleFont()
{
    return pxl::PxBitmapFont::fromAngelCode(std::string("assets/images/simple_font.png"),
                                            std::string("assets/images/simple_font.xml"));
}

std::shared_ptr<pxl::PxBitmapText> MonsterInfo::makeText(const std::string& text)
{
    auto t = rt::make<pxl::PxBitmapText>(simpleFont());
    t->setBorderStyle(pxl::PxTextBorderStyle::SHADOW, static_cast<int32_t>(0xFF111111), 1);
    t->set_text(text);
    return t;
}

// There is no upper limit: 7 gives 7 and 40 gives 40, while 0 or a negative value gives 1.
int32_t MonsterInfo::barWidth(int32_t value)
{
    // 25 points over 25 pixels, rounded half up.
    const double w = std::max(static_cast<double>(value) / 25 * 25, 1.0);
    // Dividing and multiplying by 25 can leave a whole number a hair off; adding one half before
    // floor() brings back the exact pixel count.
    return static_cast<int32_t>(std::floor(w + 0.5));
}

MonsterInfo::MonsterInfo(double X, double Y, const std::string& monsterName)
{
    alpha_ = 1;
    // The fallback row carries id -1, which hides the picture below, and zeros, which leave out
    // the attack and defence bars.
    const MonsterData stats = MonsterData::getFromName(monsterName)
                                  .value_or(MonsterData(monsterName, -1, 0, 0, 0, 0, 0, std::nullopt));

    monster = rt::make<pxl::PxSprite>(X + 2, Y + 2);
    monster->loadGraphic(std::string("assets/images/monsters.png"), true, 8, 8);
    if (stats.id >= 0)
        monster->animation->set_frameIndex(stats.id);
    else
        monster->set_visible(false);

    name = makeText(stats.name.value_or(monsterName));
    name->set_x(monster->get_x() + monster->get_width() + 2);
    name->set_y(Y + 3);

    hpLabel = makeText("H");
    hpLabel->set_x(X + 2);
    hpLabel->set_y(monster->get_y() + monster->get_height() + 2);

    hpBar = makeBar(stats.hp, HP_COLOR);
    hpBar->set_x(hpLabel->get_x() + hpLabel->get_width());
    hpBar->set_y(hpLabel->get_y() + 2);

    // A monster attacks either physically or specially; the bar shows the one it has.
    const bool physical = stats.att != 0;
    // Physical attack wins: satt is shown just when att is 0.
    attLabel = makeText(physical ? SWORD : SPARK);
    attLabel->set_x(hpLabel->get_x());
    attLabel->set_y(hpLabel->get_y() + hpLabel->get_height());
    const int32_t attack = physical ? stats.att : stats.satt;
    if (attack > 0)
    {
        attBar = makeBar(attack, physical ? ATT_COLOR : SATT_COLOR);
        attBar->set_x(hpBar->get_x());
        attBar->set_y(attLabel->get_y() + 2);
    }

    pdefLabel = makeText("P");
    // The hit-point bar and the defence bar share the 52 pixels between the two labels. With 25
    // points each, the first covers offsets 0 to 24 and the second starts at 53 - 25 - 1 = 27,
    // which leaves a gap of two pixels.
    pdefLabel->set_x(hpLabel->get_x() + hpLabel->get_width() + 53);
    pdefLabel->set_y(hpLabel->get_y());
    if (stats.def > 0)
    {
        pdefBar = makeBar(stats.def, PDEF_COLOR);
        pdefBar->set_x(pdefLabel->get_x() - barWidth(stats.def) - 1);
        pdefBar->set_y(hpBar->get_y());
    }

    sdefLabel = makeText("S");
    sdefLabel->set_x(hpLabel->get_x() + hpLabel->get_width() + 53);
    sdefLabel->set_y(attLabel->get_y());
    if (stats.sdef > 0)
    {
        sdefBar = makeBar(stats.sdef, SDEF_COLOR);
        sdefBar->set_x(sdefLabel->get_x() - barWidth(stats.sdef) - 1);
        sdefBar->set_y(sdefLabel->get_y() + 2);
    }

    back = rt::make<pxl::PxSprite>(X, Y, std::string("assets/images/info_back.png"));
    // The panel is multiplied by the monster's colour; a colour that does not read tints it black.
    back->set_color(pxl::PxColor::fromString("#" + stats.color.value_or("")).value_or(0) & 0xFFFFFF);

    // The panel goes in first so that it is drawn beneath the texts and bars.
    add(back);
    add(name);
    add(monster);
    add(hpLabel);
    add(attLabel);
    add(pdefLabel);
    add(sdefLabel);
    add(hpBar);
    if (attBar)
        add(attBar);
    if (pdefBar)
        add(pdefBar);
    if (sdefBar)
        add(sdefBar);
}

// The bars of zero values were never made, so null parts are skipped. The clamped value is what is
// stored and returned: 1.3 gives 1.
double MonsterInfo::set_alpha(double value)
{
    alpha_ = std::clamp(value, 0.0, 1.0);
    for (const auto& part :
         {back, std::static_pointer_cast<pxl::PxSprite>(name), monster,
          std::static_pointer_cast<pxl::PxSprite>(hpLabel), std::static_pointer_cast<pxl::PxSprite>(attLabel),
          std::static_pointer_cast<pxl::PxSprite>(pdefLabel),
          std::static_pointer_cast<pxl::PxSprite>(sdefLabel), hpBar, attBar, pdefBar, sdefBar})
        if (part)
            part->set_alpha(alpha_);
    return alpha_;
}
