/*
 * Drives one falling meteor with a single tween: start() places it above the view, fall() turns
 * the tween's 0 to 1 into scale and height, and land() ends the flight and reports back.
 */
#include "source/Meteor.h"

#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"

#include <memory>
#include <string>

Meteor::Meteor(rt::MakeToken) : pxl::PxSprite(0, 0)
{
    loadGraphic(std::string("assets/images/meteor.png"));
}

void Meteor::init()
{
    pxl::PxSprite::init();
    kill();
}

void Meteor::start(double X, double Y, double delay, std::function<void()> onLanded)
{
    targetX = X;
    targetY = Y;
    callback = std::move(onLanded);
    reset(X, Y - (pxl::PxG::height + 50) - get_height());
    scale->set(4, 4);
    std::weak_ptr<Meteor> weak = std::static_pointer_cast<Meteor>(shared_from_this());
    pxl::TweenOptions options;
    options.startDelay = delay;
    options.ease = &pxl::PxEase::sineIn;
    options.type = pxl::PxTween::ONESHOT;
    options.onComplete = [weak](pxl::PxTween*)
    {
        if (auto self = weak.lock())
            self->land();
    };
    pxl::PxTween::num(0, 1, 1, options,
                      [weak](double v)
                      {
                          if (auto self = weak.lock())
                              self->fall(v);
                      });
}

// At value 0 this gives the place start() reset the sprite to. At 0.5, in a view 120 pixels high,
// the scale is 2.5 and 85 pixels are left to fall.
void Meteor::fall(double value)
{
    scale->set(4 - 3 * value, 4 - 3 * value);
    set_y(targetY - get_height() - (pxl::PxG::height + 50) * (1 - value));
}

void Meteor::land()
{
    // Killed first, so the callback finds the meteor dead, with targetX and targetY still
    // readable.
    kill();
    if (callback)
        callback();
}
