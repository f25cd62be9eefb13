#pragma once
#include "pxl/PxSprite.h"

#include <string>

// The small flash over a fighter that shows how a blow went: a star for a physical hit, a sparkle
// for a special hit, a shield for a blocked physical attack, rings for a blocked special one. It
// shows itself while an effect runs and hides itself in the update after the effect finished.
class AttackAnim : public pxl::PxSprite
{
public:
    AttackAnim();

    // Shows the sprite and plays the animation from its first frame, even when it is running.
    void playEffect(const std::string& name);
    // Visibility is decided before the animation advances.
    void update(double elapsed) override;
};
