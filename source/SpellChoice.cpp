/*
 * Runs the screen as a chain in which the end of one stage starts the next: create() flashes,
 * onFlashDone() starts the sparkles and the dimming, and onDimDone() raises the cards and sets
 * ready. From then on update() handles hovering and hands a click to choose(), whose last tween
 * closes the screen and reports the choice. The callbacks hold the screen weakly, and the tweens
 * are kept in tweens_ so that destroy() can cancel them.
 */
#include "source/SpellChoice.h"

#include "source/Sounds.h"
#include "source/SpellCard.h"
#include "source/TweenPresets.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "runtime/Make.h"

#include <string>

SpellChoice::SpellChoice(std::function<void(int32_t)> onChoice)
{
    ready = false;
    currentHover = -1;
    callback = std::move(onChoice);

    back = rt::make<pxl::PxSprite>(0, 0);
    // The colour carries its own transparency, so the board still shows through when the sprite's
    // alpha reaches 1.
    back->makeGraphic(pxl::PxG::width, pxl::PxG::height, 0x66000000);
    back->set_alpha(0);
    add(back);

    for (int32_t n = 0; n < 3; ++n)
    {
        // The card number is also the card's index in cards; update() and choose() index by it, so
        // the order must not change.
        auto card = rt::make<SpellCard>(n);
        card->set_x(CARD_X[n]);
        card->set_y(REST_Y);
        card->set_alpha(0);
        cards.push_back(card);
    }

    for (const auto& card : cards)
    {
        auto emitter = rt::make<Emitter>(0, 0, 0);
        emitter->loadParticles(std::string("assets/images/sparkles.png"), 200, 0, true, false);
        emitter->x = card->get_x();
        emitter->y = card->get_y() + card->height - 10;
        emitter->width = card->width;
        emitter->height = 5;
        emitter->launchMode = pxl::PxEmitterMode::SQUARE;
        emitter->velocity->set(-5, 100, 5, 150, 0, 20, 0, 50);
        emitter->lifespan->set(0.2, 1);
        emitter->alpha->set(1, 1, 0, 0);
        emitters.push_back(emitter);
    }
    // The emitters are added before the cards, which puts the sparkles behind them in drawing
    // order.
    for (const auto& emitter : emitters)
        add(emitter);
    for (const auto& card : cards)
        add(card);
}

std::shared_ptr<SpellChoice> SpellChoice::self()
{
    return std::static_pointer_cast<SpellChoice>(shared_from_this());
}

void SpellChoice::create()
{
    ready = false;
    back->set_alpha(0);
    for (const auto& card : cards)
    {
        card->set_alpha(0);
        // The cards wait at 38 + 100 = 138, the height from which onDimDone() raises them.
        card->set_y(REST_Y + ENTRY_DROP);
    }
    std::weak_ptr<SpellChoice> weak = self();
    pxl::PxG::camera->flash(0xFFFFFFFF, 0.1,
                            [weak]
                            {
                                if (auto screen = weak.lock())
                                    screen->onFlashDone();
                            });
    pxl::PxSubState::create();
}

void SpellChoice::onFlashDone()
{
    for (const auto& emitter : emitters)
        emitter->start(false, 0.01);
    std::weak_ptr<SpellChoice> weak = self();
    tweens_.push_back(pxl::PxTween::tween(back, {{"alpha", 1}}, 0.2,
                                          oneShot(&pxl::PxEase::sineIn,
                                                  [weak](pxl::PxTween*)
                                                  {
                                                      if (auto screen = weak.lock())
                                                          screen->onDimDone();
                                                  })));
}

void SpellChoice::onDimDone()
{
    std::weak_ptr<SpellChoice> weak = self();
    tweens_.push_back(pxl::PxTween::num(0, 1, 0.33,
                                        oneShot(&pxl::PxEase::backOut,
                                                [weak](pxl::PxTween*)
                                                {
                                                    if (auto screen = weak.lock())
                                                        screen->ready = true;
                                                }),
                                        [weak](double v)
                                        {
                                            if (auto screen = weak.lock())
                                                for (const auto& card : screen->cards)
                                                {
                                                    card->set_alpha(v);
                                                    // The backOut easing runs past 1 before it settles:
                                                    // v = 1.1 gives y = 38 - 10 = 28, above the resting
                                                    // height, while the card clamps its alpha to 1.
                                                    card->set_y(REST_Y + (1 - v) * ENTRY_DROP);
                                                }
                                        }));
}

void SpellChoice::update(double elapsed)
{
    // This runs whether or not ready is set, so the sparkles follow a card through its rise, its
    // lift and its exit. A resting card gives 38 + 42 - 10 = 70. The x needs no update, as the
    // cards only move vertically.
    for (size_t i = 0; i < cards.size() && i < emitters.size(); ++i)
        emitters[i]->y = cards[i]->get_y() + cards[i]->height - 10;

    // The entry and exit tweens write the cards' y themselves, so the hover movement has to keep
    // out while they run.
    if (ready)
    {
        int32_t hovered = -1;
        if (const auto& mouse = pxl::PxG::mouse)
            for (const auto& card : cards)
                if (mouse->overlaps(card))
                {
                    hovered = card->whichCard;
                    break;
                }

        if (hovered >= 0)
        {
            const auto& card = cards[static_cast<size_t>(hovered)];
            // The lift is one pixel per update, not scaled by elapsed: five updates take a card
            // from 38 to 33.
            if (card->get_y() > RAISED_Y)
                card->set_y(card->get_y() - 1);
            // The sound plays once on entering a card; leaving resets currentHover to -1, so
            // coming back plays it again.
            if (currentHover != hovered)
            {
                currentHover = hovered;
                Sounds::play("hover_card", 0.33);
            }
        }
        else
            currentHover = -1;

        // currentHover is already settled here, so the card just left starts sinking in the same
        // update in which the new one rises.
        for (const auto& card : cards)
            if (card->whichCard != currentHover && card->get_y() < REST_Y)
                card->set_y(card->get_y() + 1);

        if (hovered >= 0 && pxl::PxG::mouse && pxl::PxG::mouse->get_justReleased())
            choose(hovered);
    }

    pxl::PxSubState::update(elapsed);
}

void SpellChoice::choose(int32_t h)
{
    // Cleared before anything else, so a second release can't choose again and hovering can't
    // disturb the exit tweens.
    ready = false;
    Sounds::play("spell", 0.66);
    std::weak_ptr<SpellChoice> weak = self();
    tweens_.push_back(pxl::PxTween::num(1, 0, 0.33, oneShot(&pxl::PxEase::backIn),
                                        [weak, h](double v)
                                        {
                                            auto screen = weak.lock();
                                            if (!screen)
                                                return;
                                            for (const auto& card : screen->cards)
                                                if (card->whichCard != h)
                                                {
                                                    card->set_alpha(v);
                                                    // This is the entry in reverse, ending at 138 with v
                                                    // = 0; backIn first pushes v above 1, so the cards
                                                    // lift slightly before they drop.
                                                    card->set_y(REST_Y + (1 - v) * ENTRY_DROP);
                                                }
                                            screen->back->set_alpha(v);
                                        }));
    auto flyOff = oneShot(nullptr,
                          [weak, h](pxl::PxTween*)
                          {
                              // This shared pointer keeps the screen alive through close(), so its
                              // callback can still be read and called afterwards.
                              auto screen = weak.lock();
                              if (!screen)
                                  return;
                              screen->close();
                              if (screen->callback)
                                  screen->callback(h);
                          });
    // The flight ends after 0.2 + 0.4 = 0.6 seconds, when the 0.33-second exit of the other cards
    // is over, so closing cuts nothing short.
    flyOff.startDelay = 0.2;
    tweens_.push_back(
        pxl::PxTween::tween(cards[static_cast<size_t>(h)], {{"y", -60}, {"alpha", 0}}, 0.4, flyOff));
}

void SpellChoice::destroy()
{
    // A destroyed screen may still have an owner, in which case the weak pointers in the callbacks
    // would still lock; cancelling is what stops the tweens.
    for (const auto& tween : tweens_)
        if (tween && !tween->manager.expired())
            tween->cancel();
    tweens_.clear();
    pxl::PxSubState::destroy();
}
