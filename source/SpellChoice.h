#pragma once
#include "pxl/PxSubState.h"
#include "pxl/effects/particles/PxParticle.h"
#include "pxl/effects/particles/PxTypedEmitter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SpellCard;
namespace pxl
{
class PxSprite;
class PxTween;
} // namespace pxl

// The overlay on which the player picks one of the three spells: a white flash, the board dimmed,
// the cards rising from below with sparkles falling from them. The card under the pointer lifts;
// the release of the left button over it sends it off the top, and the screen closes and hands
// the card's number to the callback.
//
// Any state can open it: openSubState(rt::make<SpellChoice>(callback)). The callback is called
// exactly once, after close(), with 0, 1 or 2.
class SpellChoice : public pxl::PxSubState
{
    RT_CLASS(SpellChoice, pxl::PxSubState, "SpellChoice")

public:
    using Emitter = pxl::PxTypedEmitter<pxl::PxParticle>;

    static constexpr double CARD_SIZE = 44;
    static constexpr double CARD_X[3] = {7, 58, 109};
    // Resting, hovered and waiting-below-the-screen heights of the cards' top edges.
    static constexpr double REST_Y = 38;
    static constexpr double RAISED_Y = 33;
    static constexpr double ENTRY_DROP = 100;

    std::shared_ptr<pxl::PxSprite> back;
    std::vector<std::shared_ptr<SpellCard>> cards;
    // Set once the cards have arrived, cleared when one is chosen: hover and choice need it.
    bool ready = false;
    std::function<void(int32_t)> callback;
    std::vector<std::shared_ptr<Emitter>> emitters;
    // The card under the pointer, -1 for none.
    int32_t currentHover = -1;

    explicit SpellChoice(std::function<void(int32_t)> callback);

    void create() override;
    void update(double elapsed) override;
    // Also stops the screen's running tweens, so none reaches it after it is gone.
    void destroy() override;

private:
    std::shared_ptr<SpellChoice> self();
    void onFlashDone();
    void onDimDone();
    void choose(int32_t h);
    std::vector<std::shared_ptr<pxl::PxTween>> tweens_;
};
