#pragma once
#include "pxl/tweens/PxTween.h"

#include "source/HeroData.h"
#include "source/MonsterData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AttackAnim;
class PlayState;
namespace pxl
{
class PxBitmapText;
class PxSprite;
} // namespace pxl

// The fight on the battle panel: the hero of the moment against the monster at the front of the
// queue, in rounds of one blow each way, and the hero's steps towards the end of the area while no
// monster stands in the way. The play state owns it, shows its sprites in its scene and drives it
// every step the board is idle; a hero's death scores and the last one ends the game.
class Battle
{
public:
    std::shared_ptr<pxl::PxSprite> fightingHero;
    std::shared_ptr<pxl::PxSprite> fightingMonster;
    int32_t currentMonster = -1;
    int32_t currentHero = -1;
    int32_t heroHealth = -1;
    bool heroReady = false;
    bool monsterReady = false;
    // Monsters waiting to fight, the front first: a full tube adds its monster at the back.
    std::vector<int32_t> monsterQueue;
    double fightCounter = 0;
    std::optional<HeroData> thisHero;
    std::optional<MonsterData> thisMonster;
    std::shared_ptr<AttackAnim> monstAttAnim;
    std::shared_ptr<AttackAnim> heroAttAnim;
    std::shared_ptr<pxl::PxBitmapText> monstDmgNo;
    std::shared_ptr<pxl::PxBitmapText> heroDmgNo;
    std::shared_ptr<pxl::PxSprite> heroSkull;
    int32_t lastStep = -1;

    // The play state outlives its battle.
    explicit Battle(PlayState& play);

    // The damage numbers and the hero's skull, added to the scene at this point of its layout.
    void createMarks();
    // The two fighters and their attack effects, added to the scene.
    void createHero();
    void createMonster();

    // One battle tick every PlayState::TIME_BETWEEN_FIGHT seconds of idle board, while every
    // fighter present stands ready.
    void doCombat(double elapsed);
    // The strike of one attack value against one defence value: -1 with no attack (nothing is
    // drawn), else one draw of PxG.random from 1 to 20. A hit deals max(1, attack - defence); a
    // miss deals 1 for the hero and 0 (a block) for a monster.
    static int32_t attackRoll(int32_t attack, int32_t defence, bool heroAttacks);
    // The next hero, or the victory after the last.
    void spawnHero();
    // False when the queue is empty.
    bool spawnMonster();
    void showHeroDamage(int32_t amount);
    void showMonsterDamage(int32_t amount);
    void showHeroSkull();

private:
    PlayState& play_;

    // A tween completion that runs on this battle while its play state still exists.
    pxl::PxTween::Callback later(std::function<void(Battle&)> action);
    void fightRound();
    // The blow of one fighter lands on the other (the monster when onMonster).
    void landBlow(bool onMonster, int32_t physical, int32_t special);
    void heroStep();
    void heroHitsBarrier();
    void showDamage(const std::shared_ptr<pxl::PxBitmapText>& text, int32_t amount, double centre);
};
