/*
 * Runs the fight as timed turns. doCombat lets one thing happen per interval: a fighter arrives,
 * or the hero strikes the barrier, walks on or fights. Each action clears the ready flag of
 * whoever moves and hands the rest to a chain of tweens, whose last callback sets the flag again
 * or brings in the next fighter. Until then doCombat holds its counter at zero, so actions do not
 * overlap. A fighter id of -1 means that nobody stands there. The hooks carry score, progress and
 * area changes to the owner.
 */
#include "source/Battle.h"

#include "source/AttackAnim.h"
#include "source/Barrier.h"
#include "source/Counts.h"
#include "source/GameFonts.h"
#include "source/Later.h"
#include "source/Sounds.h"
#include "source/TweenPresets.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/effects/PxFlicker.h"
#include "pxl/math/PxRandom.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/misc/ColorTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>
#include <string>

Battle::Battle(Hooks hooks) : hooks_(std::move(hooks)) {}

// Hands over a weak reference, so a waiting tween does not keep the battle alive through its
// callback. weak_from_this needs the Battle to be owned by a shared_ptr; otherwise the reference
// is empty.
pxl::PxTween::Callback Battle::later(std::function<void(Battle&)> action)
{
    return ::later(weak_from_this(), std::move(action));
}

void Battle::createMarks(pxl::PxGroup& scene)
{
    // Both numbers are built alike and stay transparent until showDamage places them, so the
    // position and text given here are never seen.
    auto damageNumber = [&scene]
    {
        auto number = rt::make<pxl::PxBitmapText>(GameFonts::tinyDigits());
        number->set_x(0);
        number->set_y(MONSTERSTARTY - 6);
        number->set_text("0");
        number->set_alignment(pxl::PxTextAlign::CENTER);
        number->set_borderStyle(pxl::PxTextBorderStyle::OUTLINE);
        number->set_borderColor(static_cast<int32_t>(0xFF111111));
        number->set_borderSize(1);
        number->set_alpha(0);
        scene.add(number);
        return number;
    };
    monstDmgNo = damageNumber();
    heroDmgNo = damageNumber();

    heroSkull = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/skull.png"));
    heroSkull->set_flipX(true);
    heroSkull->set_alpha(0);
    heroSkull->kill();
    scene.add(heroSkull);
}

namespace
{
constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);
// Colours are ARGB, and a zero alpha byte makes these two fully transparent. Tweening between them
// and WHITE fades a fighter in or out as well as tinting it.
constexpr int32_t CLEAR_BLACK = 0x00000000;
constexpr int32_t CLEAR_RED = 0x00FF0000;
constexpr double HERO_STAND_X = 130;
constexpr double MONSTER_STAND_X = 114;
constexpr int32_t HERO_COUNT_SHOWN = 20;

} // namespace

// Returns the damage of one attack, or -1 when the fighter has no attack of this kind. With attack
// 6 and defence 2 a roll of 6 or more hits for 4; with attack 3 and defence 5 it takes 12 or more,
// and the hit still does 1.
int32_t Battle::attackRoll(int32_t attack, int32_t defence, bool heroAttacks)
{
    if (attack == 0)
        return -1;
    const int32_t roll = pxl::PxG::random->int_(1, 20);
    if (rt::add32(roll, attack) >= rt::add32(defence, 10))
        return std::max(1, rt::sub32(attack, defence));
    // A hero's miss still does 1, so the hero's blows never come out as 0 and a monster is never
    // shown blocking.
    return heroAttacks ? 1 : 0;
}

void Battle::doCombat(double elapsed)
{
    // An absent fighter does not hold up the turn, but one that is still moving does. Zeroing the
    // counter means a full interval passes after the last one is ready.
    if ((currentHero != -1 && !heroReady) || (currentMonster != -1 && !monsterReady))
    {
        fightCounter = 0;
        return;
    }
    fightCounter += elapsed;
    if (fightCounter < TIME_BETWEEN_FIGHT)
        return;
    // Subtracting keeps the time beyond the interval for the next turn. One call still takes at
    // most one turn, however large elapsed is.
    fightCounter -= TIME_BETWEEN_FIGHT;
    // Only the first hero comes in here, once a match has been made; later ones are called by the
    // death animation in landBlow. Before that match a queued monster can still arrive below.
    if (currentHero == -1 && hooks_.firstMatchMade())
    {
        spawnHero();
        return;
    }
    // An arrival uses up the turn. With an empty queue this falls through, so the hero can go on
    // to the barrier or the road.
    if (currentMonster == -1 && spawnMonster())
        return;
    // Tested before walking and fighting: while the wall stands, a monster may wait on the field
    // but no round is fought.
    if (const auto wall = barrier.lock(); wall && wall->alive)
    {
        // Only a hero on the field can strike it (a barrier rises only after a hero crossed an area).
        if (thisHero && heroReady)
            heroHitsBarrier();
        return;
    }
    if (!heroReady)
        return;
    if (currentMonster == -1)
    {
        heroStep();
        return;
    }
    if (!monsterReady)
        return;
    fightRound();
}

void Battle::fightRound()
{
    if (!thisHero || !thisMonster)
        return;
    // Both flags drop together, and each comes back only when its own fighter has stepped back or
    // been replaced.
    heroReady = false;
    monsterReady = false;
    // The draws in this order, each only for a non-zero attack value.
    const int32_t heroPhysical = attackRoll(thisHero->att, thisMonster->def, true);
    // When a fighter has both kinds of attack, both are rolled but landBlow uses the special
    // result alone.
    const int32_t heroSpecial = attackRoll(thisHero->satt, thisMonster->sdef, true);
    const int32_t monsterPhysical = attackRoll(thisMonster->att, thisHero->def, false);
    const int32_t monsterSpecial = attackRoll(thisMonster->satt, thisHero->sdef, false);
    // All results are fixed before anyone moves, so a monster killed in this round still deals its
    // blow and both fighters can fall together. The tween moves the one who is struck, and the
    // blow lands when that move ends.
    pxl::PxTween::tween(
        fightingMonster, {{"x", fightingMonster->get_x() + 4}}, 0.5,
        oneShot(&pxl::PxEase::backIn, later([heroPhysical, heroSpecial](Battle& battle)
                                            { battle.landBlow(true, heroPhysical, heroSpecial); })));
    pxl::PxTween::tween(
        fightingHero, {{"x", fightingHero->get_x() - 4}}, 0.5,
        oneShot(&pxl::PxEase::backIn, later([monsterPhysical, monsterSpecial](Battle& battle)
                                            { battle.landBlow(false, monsterPhysical, monsterSpecial); })));
}

// Applies one fighter's blow to the other, then decides what becomes of the one struck. This
// second part also runs when both values are -1, because a fighter that took no blow must still
// step back and become ready.
void Battle::landBlow(bool onMonster, int32_t physical, int32_t special)
{
    const bool isSpecial = special != -1;
    const int32_t value = isSpecial ? special : physical;
    if (value != -1 && (!onMonster || thisMonster))
    {
        const auto& effect = onMonster ? monstAttAnim : heroAttAnim;
        if (isSpecial)
            effect->playEffect(value > 0 ? "maghit" : "magblock");
        else
            effect->playEffect(value > 0 ? "physhit" : "physblock");
        if (value > 0)
        {
            // The monster's hit points are lowered in its own copy of the data, while the hero's
            // are counted in heroHealth and thisHero keeps its table values.
            if (onMonster)
                thisMonster->hp = rt::sub32(thisMonster->hp, value);
            else
                heroHealth = rt::sub32(heroHealth, value);
        }
        if (onMonster)
            showMonsterDamage(value);
        else
            showHeroDamage(value);
        Sounds::play(value > 0 ? "damage" : "block", 0.33);
    }

    if (onMonster)
    {
        if (thisMonster && thisMonster->hp > 0)
        {
            // Undoes the lunge: 114 went to 118 and now returns to 114.
            pxl::PxTween::tween(
                fightingMonster, {{"x", fightingMonster->get_x() - 4}}, 0.5,
                oneShot(&pxl::PxEase::backOut, later([](Battle& battle) { battle.monsterReady = true; })));
            return;
        }
        Sounds::play("death");
        pxl::PxTween::color(fightingMonster, 0.5, WHITE, CLEAR_RED,
                            oneShot(&pxl::PxEase::circInOut, later(
                                                                 [](Battle& battle)
                                                                 {
                                                                     battle.fightingMonster->set_x(
                                                                         MONSTERSTARTX);
                                                                     // Frees the place for the next monster in the queue.
                                                                     // monsterReady stays false, which doCombat ignores
                                                                     // while the id is -1.
                                                                     battle.currentMonster = -1;
                                                                 })));
        return;
    }

    if (heroHealth > 0)
    {
        pxl::PxTween::tween(
            fightingHero, {{"x", fightingHero->get_x() + 4}}, 0.5,
            oneShot(&pxl::PxEase::backOut, later([](Battle& battle) { battle.heroReady = true; })));
        return;
    }
    // The hero is worth his full hit points as the table gives them, not what was left.
    const auto fallen = HeroData::getFromID(currentHero);
    // A hero whose table entry has 10 hit points counts 1000 here; one without an entry counts 0.
    hooks_.heroFalls(rt::mul32(100, fallen ? fallen->hp : 0));
    Counts::add("heroes_defeated", 1);
    Sounds::play("death");
    showHeroSkull();
    pxl::PxTween::color(fightingHero, 0.5, WHITE, CLEAR_RED,
                        oneShot(&pxl::PxEase::circInOut, later(
                                                             [](Battle& battle)
                                                             {
                                                                 battle.fightingHero->set_x(HEROSTARTX);
                                                                 // currentHero still names the fallen hero, so
                                                                 // spawnHero moves on to the next one or declares the
                                                                 // win. The move back to the start has to come first,
                                                                 // since spawnHero slides the sprite in from wherever
                                                                 // it is.
                                                                 battle.spawnHero();
                                                             })));
}

void Battle::heroStep()
{
    // Progress is added when the step begins but tested when it ends, so the area changes only
    // after the hero has finished walking. In that case heroReady is left false and doCombat stays
    // idle until it is set elsewhere.
    hooks_.advance(PROGRESS_AMOUNT);
    heroReady = false;
    auto back = later(
        [](Battle& battle)
        {
            // 40 steps of 0.025 add up to exactly 1 once the meter has clamped the sum.
            if (battle.hooks_.progress() == 1)
                battle.hooks_.areaCrossed();
            else
                battle.heroReady = true;
        });
    pxl::PxTween::tween(
        fightingHero, {{"x", fightingHero->get_x() - 4}}, 0.5,
        oneShot(&pxl::PxEase::backIn, later(
                                          [back](Battle& battle)
                                          {
                                              // Excluding the last sound from a range of two makes
                                              // them alternate: after 1 comes 2, after 2 comes 1.
                                              const std::vector<int32_t> last{battle.lastStep};
                                              battle.lastStep = pxl::PxG::random->int_(1, 2, &last);
                                              Sounds::play("step_0" + std::to_string(battle.lastStep));
                                              pxl::PxTween::tween(battle.fightingHero,
                                                                  {{"x", battle.fightingHero->get_x() + 4}},
                                                                  0.5, oneShot(&pxl::PxEase::backOut, back));
                                          })));
}

void Battle::heroHitsBarrier()
{
    heroReady = false;
    // The blow falls at the end of the lunge, so the wall is locked again there: the weak pointer
    // may have expired in the meantime. The hero steps back and becomes ready either way.
    pxl::PxTween::tween(
        fightingHero, {{"x", fightingHero->get_x() - 4}}, 0.5,
        oneShot(&pxl::PxEase::backIn,
                later(
                    [](Battle& battle)
                    {
                        // No roll: the barrier takes the sum of the hero's two attack values.
                        if (const auto wall = battle.barrier.lock(); wall && battle.thisHero)
                            wall->hurt(rt::add32(battle.thisHero->att, battle.thisHero->satt));
                        Sounds::play("hit_barrier", 0.33);
                        pxl::PxTween::tween(battle.fightingHero, {{"x", battle.fightingHero->get_x() + 4}},
                                            0.5,
                                            oneShot(&pxl::PxEase::backOut,
                                                    battle.later([](Battle& b) { b.heroReady = true; })));
                    })));
}

void Battle::createHero(pxl::PxGroup& scene)
{
    fightingHero = rt::make<pxl::PxSprite>(HEROSTARTX, HEROSTARTY);
    fightingHero->loadGraphic(std::string("assets/images/heroes.png"), true, 8, 8);
    fightingHero->set_flipX(true);
    fightingHero->set_alpha(0);
    scene.add(fightingHero);
    heroAttAnim = rt::make<AttackAnim>();
    // Where the hero stands when a blow lands: 130 less the lunge of 4. Added after the hero, the
    // effect is drawn over him.
    heroAttAnim->set_x(126);
    heroAttAnim->set_y(fightingHero->get_y());
    scene.add(heroAttAnim);
}

void Battle::createMonster(pxl::PxGroup& scene)
{
    fightingMonster = rt::make<pxl::PxSprite>(MONSTERSTARTX, MONSTERSTARTY);
    fightingMonster->loadGraphic(std::string("assets/images/monsters.png"), true, 8, 8);
    fightingMonster->set_alpha(0);
    scene.add(fightingMonster);
    monstAttAnim = rt::make<AttackAnim>();
    // The monster's place when struck: 114 plus the lunge of 4.
    monstAttAnim->set_x(118);
    monstAttAnim->set_y(fightingMonster->get_y());
    scene.add(monstAttAnim);
}

void Battle::spawnHero()
{
    // After the last hero the game is won. The id does not move on and heroReady stays false, so
    // no further turn is taken.
    if (currentHero == HeroData::count() - 1)
    {
        hooks_.won(10000);
        return;
    }
    ++currentHero;
    // Counts down from 20, which is sent for hero 0; hero 1 sends 19.
    hooks_.heroArrives(HERO_COUNT_SHOWN - currentHero);
    thisHero = HeroData::getFromID(currentHero);
    heroHealth = thisHero ? thisHero->hp : 0;
    // The id doubles as the frame number, so the sheet must hold the heroes in table order.
    fightingHero->animation->set_frameIndex(currentHero);
    pxl::PxTween::color(fightingHero, 0.5, CLEAR_BLACK, WHITE, oneShot(&pxl::PxEase::circInOut));
    pxl::PxTween::tween(
        fightingHero, {{"x", HERO_STAND_X}}, 0.5,
        oneShot(&pxl::PxEase::circInOut, later([](Battle& battle) { battle.heroReady = true; })));
}

// Takes the oldest id from the queue and returns whether a monster came.
bool Battle::spawnMonster()
{
    if (monsterQueue.empty())
        return false;
    const int32_t id = monsterQueue.front();
    monsterQueue.erase(monsterQueue.begin());
    currentMonster = id;
    thisMonster = MonsterData::getFromID(id);
    // An id missing from the table gets a stand-by entry, since fightRound does nothing without
    // thisMonster.
    if (!thisMonster)
        thisMonster = MonsterData(std::nullopt, id, 0, 0, 0, 0, 0, std::nullopt);
    fightingMonster->animation->set_frameIndex(id);
    fightingMonster->set_x(MONSTERSTARTX);
    pxl::PxTween::color(fightingMonster, 0.5, CLEAR_BLACK, WHITE, oneShot(&pxl::PxEase::circInOut));
    pxl::PxTween::tween(
        fightingMonster, {{"x", MONSTER_STAND_X}}, 0.5,
        oneShot(&pxl::PxEase::circInOut, later([](Battle& battle) { battle.monsterReady = true; })));
    return true;
}

void Battle::showHeroDamage(int32_t amount)
{
    // The hero's number is centred on his right edge (the sprite is 8 wide) and the monster's on
    // its left edge, which keeps the two apart.
    showDamage(heroDmgNo, amount, fightingHero->get_x() + 8);
}

void Battle::showMonsterDamage(int32_t amount)
{
    showDamage(monstDmgNo, amount, fightingMonster->get_x());
}

void Battle::showDamage(const std::shared_ptr<pxl::PxBitmapText>& text, int32_t amount, double centre)
{
    text->set_text(std::to_string(amount));
    text->set_alpha(0);
    // The text is set first because its width decides the position: a width of 10 starts it 5 left
    // of centre.
    text->reset(centre - text->get_width() / 2, MONSTERSTARTY - 4);
    std::weak_ptr<pxl::PxBitmapText> weak = text;
    // Rises by its own height while fading in, rests for 0.5, then sinks 4 while fading out and is
    // killed.
    pxl::PxTween::tween(text, {{"y", MONSTERSTARTY - text->get_height() - 4}, {"alpha", 1}}, 0.33,
                        oneShot(&pxl::PxEase::backOut,
                                [weak](pxl::PxTween*)
                                {
                                    auto shown = weak.lock();
                                    if (!shown)
                                        return;
                                    pxl::PxTween::tween(
                                        shown, {{"y", MONSTERSTARTY - shown->get_height()}, {"alpha", 0}},
                                        0.1,
                                        delayed(&pxl::PxEase::circOut, 0.5,
                                                [weak](pxl::PxTween*)
                                                {
                                                    if (auto done = weak.lock())
                                                        done->kill();
                                                }));
                                }));
}

void Battle::showHeroSkull()
{
    heroSkull->reset(fightingHero->get_x() + 6, fightingHero->get_y());
    heroSkull->set_alpha(0);
    std::weak_ptr<pxl::PxSprite> weak = heroSkull;
    pxl::PxTween::tween(
        heroSkull, {{"alpha", 0.8}}, 0.2,
        oneShot(&pxl::PxEase::sineIn,
                [weak](pxl::PxTween*)
                {
                    auto skull = weak.lock();
                    if (!skull)
                        return;
                    pxl::PxFlicker::flicker(skull, 2, 0.1, true, true);
                    pxl::PxTween::tween(skull, {{"alpha", 0}}, 0.2, delayed(&pxl::PxEase::sineOut, 1.8));
                }));
    // Runs beside the fade above, and its end is what kills the skull, 2 seconds after the hero
    // fell.
    pxl::PxTween::tween(heroSkull, {{"y", HEROSTARTY - 16}}, 2,
                        oneShot(&pxl::PxEase::sineInOut,
                                [weak](pxl::PxTween*)
                                {
                                    if (auto skull = weak.lock())
                                        skull->kill();
                                }));
}
