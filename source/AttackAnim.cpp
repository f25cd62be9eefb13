/*
 * A sprite that shows itself for the length of one effect: playEffect reveals it and update hides
 * it again.
 */
#include "source/AttackAnim.h"

#include "pxl/animation/PxAnimationController.h"

AttackAnim::AttackAnim() : pxl::PxSprite(0, 0)
{
    loadGraphic(std::string("assets/images/combat_effects.png"), true, 8, 8);
    // None of these loop: update hides the sprite only when the running animation reports that it
    // finished.
    animation->add("physhit", {2, 1, 0, 0}, 12, false);
    animation->add("maghit", {5, 4, 3, 3}, 12, false);
    animation->add("physblock", {6, 7, 6, 7}, 12, false);
    animation->add("magblock", {9, 10, 11}, 12, false);
    set_visible(false);
}

void AttackAnim::playEffect(const std::string& name)
{
    set_visible(true);
    animation->play(name, true);
}

void AttackAnim::update(double elapsed)
{
    set_visible(!animation->get_finished());
    pxl::PxSprite::update(elapsed);
}
