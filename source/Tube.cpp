/*
 * Moves and paints four stacked sprites as one tube. The position setters derive every child's
 * place from a single x and y, and the liquid is painted white so that draw() can tint it anew
 * each frame. set_whichMonster() and set_fillAmount() share fillRect: the first resets it to the
 * base, the second resizes it.
 */
#include "source/Tube.h"

#include "source/FlashColors.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/Rectangle.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/util/PxColor.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <cmath>

Tube::Tube(rt::MakeToken, double X, double Y) : colors(FlashColors::COLORS)
{
    fill = rt::make<pxl::PxSprite>();
    // The key holds the position, so tubes at different places ask for differently named canvases.
    fill->makeGraphic(4, 11, 0x00000000, true, "tube+" + rt::toString(X) + "-" + rt::toString(Y));
    add(fill);
    portrait = rt::make<pxl::PxSprite>();
    portrait->loadGraphic(std::string("assets/images/monsters.png"), true, 8, 8);
    portrait->set_visible(false);
    add(portrait);
    spawn = rt::make<pxl::PxSprite>();
    spawn->loadGraphic(std::string("assets/images/spawn.png"), true, 8, 8);
    spawn->animation->add("spawn", {0, 1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12, false);
    spawn->kill();
    add(spawn);
    tube = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/tube.png"));
    add(tube);
    // Set last, because the setters move all four children, which must exist by now.
    set_x(X);
    set_y(Y);
}

void Tube::init()
{
    pxl::PxTypedGroup<pxl::PxSprite>::init();
    // The callback is stored in the spawn sprite's own animation; capturing a shared pointer would
    // make the sprite keep itself alive.
    std::weak_ptr<pxl::PxSprite> weakSpawn = spawn;
    spawn->animation->finishCallback = [weakSpawn](const std::string&)
    {
        if (auto s = weakSpawn.lock())
            s->kill();
    };
}

double Tube::set_x(double value)
{
    x_ = value;
    tube->set_x(value);
    fill->set_x(tube->get_x() + 2);
    portrait->set_x(tube->get_x());
    spawn->set_x(portrait->get_x());
    return x_;
}

double Tube::set_y(double value)
{
    y_ = value;
    portrait->set_y(value);
    tube->set_y(portrait->get_y() + 8);
    // The canvas ends one pixel above the tube's bottom edge.
    fill->set_y(tube->get_y() + tube->get_height() - 1 - fill->get_height());
    spawn->set_y(portrait->get_y());
    return y_;
}

void Tube::clearFill()
{
    if (auto pixels = fill->get_pixels())
        pixels->fillRect(displaykit::Rectangle(0, 0, pixels->width(), pixels->height()), 0x00000000);
    fill->dirty = true;
}

void Tube::paintFillRect()
{
    if (auto pixels = fill->get_pixels())
        pixels->fillRect(displaykit::Rectangle(fillRect.x, fillRect.y, fillRect.width, fillRect.height),
                         0xFFFFFFFF);
    fill->dirty = true;
}

int32_t Tube::set_whichMonster(int32_t id)
{
    whichMonster_ = id;
    fillRect = FillRect{0, 9, 4, 2};
    if (id < 0)
    {
        clearFill();
        monsterData.reset();
        portrait->set_visible(false);
        fill->set_visible(false);
        return whichMonster_;
    }
    monsterData = MonsterData::getFromID(id);
    portrait->animation->set_frameIndex(monsterData ? monsterData->id : id);
    paintFillRect();
    portrait->set_visible(true);
    fill->set_visible(true);
    return whichMonster_;
}

double Tube::set_fillAmount(double amount)
{
    const double a = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
    // Painting only adds white, so a falling level needs the canvas wiped first.
    if (a < fillAmount_)
        clearFill();
    fillAmount_ = a;
    // At a = 0.5 the height is 6.5 and the top is 11 - 6 = 5, which fills rows 5 to 10; the extra
    // half row falls below the canvas. At 0 the top is 9, at 1 it is 0.
    fillRect.height = 9 * a + 2;
    fillRect.y = 11 - std::floor(9 * a + 2);
    paintFillRect();
    return fillAmount_;
}

void Tube::showSpawn()
{
    spawn->revive();
    spawn->animation->play("spawn", true);
}

void Tube::draw()
{
    if (spawn->alive)
    {
        // Liquid and spawn sprite take the same colour, so they flash in step. The mask drops the
        // alpha byte.
        const auto flash =
            static_cast<int32_t>(colors[static_cast<size_t>(FlashColors::indexNow())] & 0xFFFFFF);
        fill->set_color(flash);
        spawn->set_color(flash);
    }
    else if (monsterData)
    {
        // A colour that does not parse becomes 0, black.
        const auto parsed = pxl::PxColor::fromString("#" + monsterData->color.value_or(""));
        fill->set_color(parsed.value_or(0) & 0xFFFFFF);
    }
    pxl::PxTypedGroup<pxl::PxSprite>::draw();
}
