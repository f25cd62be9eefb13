/*
 * Lays out a bar, its cap, a door and a marker from one origin, and turns a progress value into
 * the door's frame and the marker's position. Both position setters go through place(), which
 * recomputes the parts from x_ and y_. set_progress() stores the clamped value first, because
 * partyX() and the glide's end callback read progress_.
 */
#include "source/ProgressMeter.h"

#include "pxl/animation/PxAnimationController.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "runtime/Make.h"

namespace
{
// The slice sprite keeps its slice rectangle by reference, so this one lives for the whole run.
pxl::PxRect* barSlice()
{
    static pxl::PxRect slice(0, 0, 1, 6);
    return &slice;
}
} // namespace

ProgressMeter::ProgressMeter(double X, double Y)
{
    set_x(X);
    set_y(Y);
    back = rt::make<pxl::PxSliceSprite>(std::string("assets/images/progress_back.png"), barSlice(), BAR_WIDTH,
                                        6);
    back->set_x(x_ + 7);
    back->set_y(y_ + 2);
    add(back);
    cap = rt::make<pxl::PxSprite>(back->get_x() + back->get_width(), back->get_y(),
                                  std::string("assets/images/progress_cap.png"));
    add(cap);
    door = rt::make<pxl::PxSprite>();
    door->loadGraphic(std::string("assets/images/door_indicator.png"), true, 8, 8);
    add(door);
    party = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/party_indicator.png"));
    add(party);
    place();
    // Progress 0 takes the branch that returns before shared_from_this(), so the constructor
    // doesn't depend on an owner existing yet.
    set_progress(0);
}

double ProgressMeter::partyX() const
{
    // With x_ = 10 the ends are 17 and 63; progress 0.5 gives 63 - 23 = 40, less half the marker's
    // width to centre it there.
    return right() + (left() - right()) * progress_ - party->get_width() / 2;
}

void ProgressMeter::place()
{
    // The constructor sets x and y before the parts exist, so those two calls stop here and its
    // later place() does the layout.
    if (!back || !door || !party)
        return;
    back->set_x(left());
    back->set_y(y_ + 2);
    cap->set_x(back->get_x() + back->get_width());
    cap->set_y(back->get_y());
    const double middle = back->get_y() + back->get_height() / 2;
    door->set_x(left() - door->get_width() / 2);
    door->set_y(middle - door->get_height() / 2);
    party->set_x(partyX());
    party->set_y(middle - party->get_height() / 2);
}

double ProgressMeter::set_x(double value)
{
    x_ = value;
    place();
    return x_;
}

double ProgressMeter::set_y(double value)
{
    y_ = value;
    place();
    return y_;
}

double ProgressMeter::set_progress(double value)
{
    progress_ = value < 0 ? 0 : (value > 1 ? 1 : value);
    // Area 5 at progress 0.9 shows frame 2 + 1 = 3; area 4 at 0.5 shows frame 0.
    const int32_t chest = whichEnv > 4 ? 2 : 0;
    door->animation->set_frameIndex(chest + (progress_ >= 0.9 ? 1 : 0));
    if (progress_ == 0)
    {
        party->set_x(right() - party->get_width() / 2);
        // Only a marker that has fully faded grows back from half size; one still visible just
        // jumps to the right end.
        if (party->get_alpha() == 0)
        {
            party->scale->set(0.5, 0.5);
            pxl::TweenOptions pop;
            pop.ease = &pxl::PxEase::circOut;
            pop.type = pxl::PxTween::ONESHOT;
            pxl::PxTween::tween(party, {{"alpha", 1}}, 0.5, pop);
            pxl::PxTween::tween(party, {{"scale.x", 1}, {"scale.y", 1}}, 0.5, pop);
        }
        return progress_;
    }
    std::weak_ptr<pxl::PxBasic> weak = shared_from_this();
    pxl::TweenOptions glide;
    glide.ease = &pxl::PxEase::circInOut;
    glide.type = pxl::PxTween::ONESHOT;
    glide.onComplete = [weak](pxl::PxTween*)
    {
        auto self = std::static_pointer_cast<ProgressMeter>(weak.lock());
        // Progress may have changed during the glide, so the stored value is read again and only a
        // meter still at 1 fades its marker.
        if (!self || self->progress_ != 1)
            return;
        pxl::TweenOptions fade;
        fade.ease = &pxl::PxEase::circOut;
        fade.type = pxl::PxTween::ONESHOT;
        pxl::PxTween::tween(self->party, {{"alpha", 0}}, 0.5, fade);
        pxl::PxTween::tween(self->party, {{"scale.x", 1.5}, {"scale.y", 1.5}}, 0.5, fade);
    };
    pxl::PxTween::tween(party, {{"x", partyX()}}, 0.2, glide);
    return progress_;
}
