/*
 * Drives a bitmap text through two chained one-shot tweens: show resets it and starts the way in,
 * whose completion starts the way out, while draw recolours the text on each frame it can be seen.
 */
#include "source/ComboDisplay.h"

#include "source/FlashColors.h"
#include "source/GameFonts.h"

#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/VarTween.h"

ComboDisplay::ComboDisplay(double X, double Y)
    : pxl::PxBitmapText(GameFonts::largeNumbers()), colors(FlashColors::COLORS), baseY(Y), baseX(X)
{
    set_x(X);
    set_y(Y);
    set_text("*1");
    set_alpha(0);
}

void ComboDisplay::show(int32_t combo)
{
    set_text("*" + std::to_string(combo));
    set_alpha(0);
    set_y(baseY + 4);
    // Centring uses the new text's width, so the text is set first: with baseX 50, a text 20 wide
    // stands at x 40.
    set_x(baseX - get_width() / 2);
    std::weak_ptr<ComboDisplay> weak = std::static_pointer_cast<ComboDisplay>(shared_from_this());
    pxl::TweenOptions in;
    in.ease = &pxl::PxEase::backOut;
    in.type = pxl::PxTween::ONESHOT;
    in.onComplete = [weak](pxl::PxTween*)
    {
        auto self = weak.lock();
        if (!self)
            return;
        pxl::TweenOptions out;
        out.startDelay = 1;
        out.ease = &pxl::PxEase::backIn;
        out.type = pxl::PxTween::ONESHOT;
        self->tween = pxl::PxTween::tween(self, {{"y", self->baseY - 4}, {"alpha", 0}}, 0.2, out);
    };
    tween = pxl::PxTween::tween(shared_from_this(), {{"y", baseY}, {"alpha", 1}}, 0.2, in);
}

void ComboDisplay::draw()
{
    // The mask drops the colour's top byte, leaving plain RGB; the fade stays with alpha alone.
    if (get_alpha() > 0 && visible && exists && alive)
        set_color(static_cast<int32_t>(colors[static_cast<size_t>(FlashColors::indexNow())] & 0xFFFFFF));
    pxl::PxBitmapText::draw();
}
