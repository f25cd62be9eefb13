#pragma once
#include "pxl/group/PxGroup.h"
#include "pxl/tweens/PxTween.h"

#include "source/HeroData.h"
#include "source/MonsterData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AttackAnim;
class Barrier;
namespace pxl
{
class PxBitmapText;
class PxSprite;
} // namespace pxl

// The fight on the battle panel: the hero of the moment against the monster at the front of the
// queue, in rounds of one blow each way, and the hero's steps towards the end of the area while no
// monster stands in the way. The play state owns it, gives it the scene its sprites go into and
// drives it every step the board is idle.
//
// The battle knows nothing of the play state: what it needs to know of the game around it and what
// it decides (a hero's arrival and fall, a step through the area, the end of the area, the victory)
// go through the hooks its owner gives it.
class Battle : public std::enable_shared_from_this<Battle>
{
public:
    // A fighter walks in from its start and stands at its height, which the screen layout sets
    // (the same every game) before the fighters are made.
    static constexpr int32_t HEROSTARTX = 146;
    static inline int32_t HEROSTARTY = 98;
    static constexpr int32_t MONSTERSTARTX = 98;
    static inline int32_t MONSTERSTARTY = 98;
    static constexpr double TIME_BETWEEN_FIGHT = 0.4;
    // The progress through the area of one hero step.
    static constexpr double PROGRESS_AMOUNT = 0.025;

    // The battle's owner answers and carries out these; each is set. A hook runs at once, inside
    // the battle's own step or tween completion.
    struct Hooks
    {
        // Whether the player has made the first match of the game: the first hero waits for it.
        std::function<bool()> firstMatchMade;
        // How far the heroes have come through the area (0 to 1), and a hero's step further on.
        std::function<double()> progress;
        std::function<void(double amount)> advance;
        // A step has brought the hero to the end of the area.
        std::function<void()> areaCrossed;
        // A hero walks in, with this many heroes left, himself included.
        std::function<void(int32_t heroesLeft)> heroArrives;
        // A hero has fallen, worth these points.
        std::function<void(int32_t points)> heroFalls;
        // The last hero has fallen: the game is won, with this bonus to the score.
        std::function<void(int32_t bonus)> won;
    };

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
    // The barrier across the field, raised by the area change: while it stands the hero strikes it
    // instead of stepping on. None until the owner gives one.
    std::weak_ptr<Barrier> barrier;

    explicit Battle(Hooks hooks);

    // The damage numbers and the hero's skull, added to the scene at this point of its layout.
    void createMarks(pxl::PxGroup& scene);
    // The two fighters and their attack effects, added to the scene.
    void createHero(pxl::PxGroup& scene);
    void createMonster(pxl::PxGroup& scene);

    // One battle tick every TIME_BETWEEN_FIGHT seconds of idle board, while every fighter present
    // stands ready.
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
    Hooks hooks_;

    // A tween completion that runs on this battle while it still exists.
    pxl::PxTween::Callback later(std::function<void(Battle&)> action);
    void fightRound();
    // The blow of one fighter lands on the other (the monster when onMonster).
    void landBlow(bool onMonster, int32_t physical, int32_t special);
    void heroStep();
    void heroHitsBarrier();
    void showDamage(const std::shared_ptr<pxl::PxBitmapText>& text, int32_t amount, double centre);
};
