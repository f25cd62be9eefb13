/*
 * Builds a card from a frame and a symbol and passes the card's position and alpha on to both. The
 * parts are written only through the setters after construction, so code that moves one part
 * directly puts it out of step until the next set. defineProperties() binds names to these same
 * setters, so a tween by name moves both parts too.
 */
#include "source/SpellCard.h"

#include "pxl/addons/display/PxSliceSprite.h"
#include "runtime/Make.h"

#include <algorithm>
#include <string>

SpellCard::SpellCard(int32_t which)
{
    back = rt::make<pxl::PxSliceSprite>(std::string("assets/images/spell_back.png"), &sliceRect_, 44, 44);
    // The plate's borders keep their size; its middle and edges are stretched, not tiled.
    back->set_stretchLeft(true);
    back->set_stretchTop(true);
    back->set_stretchRight(true);
    back->set_stretchBottom(true);
    back->set_stretchCenter(true);
    whichCard = which;
    symbol = rt::make<pxl::PxSprite>(0, 0);
    // Without a picture the symbol stays an empty sprite, but it must exist because the setters
    // use it unchecked.
    if (const char* picture = pictureOf(whichCard))
        symbol->loadGraphic(std::string(picture));
    add(back);
    symbol->set_x(4);
    symbol->set_y(4);
    add(symbol);
}

const char* SpellCard::pictureOf(int32_t which)
{
    switch (which)
    {
    case 0:
        return "assets/images/juggler.png";
    case 1:
        return "assets/images/injustice.png";
    case 2:
        return "assets/images/striking-balls.png";
    default:
        return nullptr;
    }
}

double SpellCard::set_x(double value)
{
    x_ = value;
    back->set_x(value);
    // At x = 58 the frame sits at 58 and the symbol at 62.
    symbol->set_x(value + 4);
    return x_;
}

double SpellCard::set_y(double value)
{
    y_ = value;
    back->set_y(value);
    symbol->set_y(value + 4);
    return y_;
}

double SpellCard::set_alpha(double value)
{
    // An easing that overshoots may pass 1.1; both parts then get 1.
    alpha_ = std::clamp(value, 0.0, 1.0);
    symbol->set_alpha(alpha_);
    back->set_alpha(alpha_);
    return alpha_;
}

void SpellCard::defineProperties(rt::PropertyTable<SpellCard>& table)
{
    table.number("x", &SpellCard::get_x, &SpellCard::set_x);
    table.number("y", &SpellCard::get_y, &SpellCard::set_y);
    table.number("alpha", &SpellCard::get_alpha, &SpellCard::set_alpha);
}
