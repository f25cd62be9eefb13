/*
 * Two tween lines begin together in start: one fades the text in, holds it and fades it out, and
 * its end kills the text, while the other moves it up. draw picks the flash colour afresh each
 * time.
 */
#include "source/FloatingNumber.h"

#include "source/FlashColors.h"
#include "source/GameFonts.h"

#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/VarTween.h"

FloatingNumber::FloatingNumber(rt::MakeToken)
    : pxl::PxBitmapText(GameFonts::tinyDigits()), colors(FlashColors::COLORS)
{
    set_autoSize(false);
    set_alignment(pxl::PxTextAlign::CENTER);
    set_fieldWidth(16);
    set_borderStyle(pxl::PxTextBorderStyle::OUTLINE);
    set_borderSize(1);
    set_borderColor(static_cast<int32_t>(0xFF333333));
}

void FloatingNumber::init()
{
    pxl::PxBitmapText::init();
    kill();
}

void FloatingNumber::start(double X, double Y, const std::string& text)
{
    reset(X - 4, Y - 6);
    set_text(text);
    set_alpha(0);
    std::weak_ptr<pxl::PxBasic> weak = shared_from_this();
    pxl::TweenOptions in;
    in.ease = &pxl::PxEase::circOut;
    in.type = pxl::PxTween::ONESHOT;
    in.onComplete = [weak](pxl::PxTween*)
    {
        auto self = std::static_pointer_cast<FloatingNumber>(weak.lock());
        if (!self)
            return;
        pxl::TweenOptions out;
        // 0.2 in, 0.4 held and 0.2 out add up to the 0.8 seconds of the rise, so both lines end
        // together.
        out.startDelay = 0.4;
        out.ease = &pxl::PxEase::circIn;
        out.type = pxl::PxTween::ONESHOT;
        out.onComplete = [weak](pxl::PxTween*)
        {
            if (auto s = weak.lock())
                s->kill();
        };
        pxl::PxTween::tween(self, {{"alpha", 0}}, 0.2, out);
    };
    pxl::PxTween::tween(shared_from_this(), {{"alpha", 1}}, 0.2, in);
    pxl::TweenOptions rise;
    rise.ease = &pxl::PxEase::backIn;
    rise.type = pxl::PxTween::ONESHOT;
    // From Y - 6 to Y - 10 is a net rise of 4 pixels; backIn first moves slightly the other way.
    pxl::PxTween::tween(shared_from_this(), {{"y", Y - 10}}, 0.8, rise);
}

void FloatingNumber::draw()
{
    // The mask drops the alpha byte, so 0xFFFF0000 becomes 0xFF0000 and the fade is left to the
    // tweens.
    if (get_alpha() > 0 && visible && exists && alive)
        set_color(static_cast<int32_t>(colors[static_cast<size_t>(FlashColors::indexNow())] & 0xFFFFFF));
    pxl::PxBitmapText::draw();
}
