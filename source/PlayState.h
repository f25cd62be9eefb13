#pragma once
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/tweens/PxTween.h"

#include "source/EnvData.h"
#include "source/HeroData.h"
#include "source/MonsterData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AttackAnim;
class Barrier;
class Block;
class Environment;
class Explosion;
class Meteor;
class ComboDisplay;
class FloatingNumber;
class Juice;
class MonsterQueue;
class Pop;
class ProgressMeter;
class ScoreDisplay;
class Transformer;
class Tube;
namespace pxl
{
class PxBar;
class PxBitmapText;
class PxPoint;
class PxSpriteButton;
class PxTimer;
} // namespace pxl

// The scene of a game in progress: the board of 64 pieces, the tubes, the battle panel, the map
// and the texts around them. Its update drives the board and the battle each step; a move is a
// chain of tween completions from the swap to the search that finds nothing.
//
// Board cell (c, r): columns 0..7 from the left, rows 0..7 from the bottom; the piece of a cell
// stands at x = SPAWNX + 10c, y = SPAWNY - 10r. There is no cell array: a cell's piece is the
// first live member of `blocks` at exactly those coordinates.
class PlayState : public pxl::PxState
{
    RT_CLASS(PlayState, pxl::PxState, "PlayState")

public:
    static constexpr int32_t SPAWNX = 8;
    static constexpr int32_t SPAWNY = 99;
    static constexpr int32_t HEROSTARTX = 146;
    static inline int32_t HEROSTARTY = 98;
    static constexpr int32_t MONSTERSTARTX = 98;
    static inline int32_t MONSTERSTARTY = 98;
    static constexpr double TIME_BETWEEN_FIGHT = 0.4;
    static constexpr double PROGRESS_AMOUNT = 0.025;
    static constexpr double REFILL_TIME = 15;
    // The kind of a potion piece while matching.
    static constexpr int32_t POTION_KIND = -99;

    // One run found by a search (or one piece struck by a spell). Holds plain values, so a list of
    // records owns nothing that needs giving back.
    struct MatchRecord
    {
        bool potion = false;
        int32_t whichMonster = 0;
        double sourceX = 0;
        double sourceY = 0;
        int32_t count = 0;
        bool skull = false;
    };

    std::shared_ptr<pxl::PxTypedGroup<Block>> blocks;
    std::shared_ptr<pxl::PxSprite> selector;
    std::shared_ptr<pxl::PxSprite> selected;
    int32_t selectedBlock = -1;
    int32_t overlappingBlock = -1;
    bool swapping = false;
    bool anyMatches = false;
    std::shared_ptr<pxl::PxSprite> fightingHero;
    std::shared_ptr<pxl::PxSprite> fightingMonster;
    int32_t currentMonster = -1;
    int32_t currentHero = -1;
    int32_t heroHealth = -1;
    bool heroReady = false;
    bool monsterReady = false;
    std::vector<int32_t> monsterQueue;
    double fightCounter = 0;
    std::shared_ptr<ProgressMeter> progress;
    std::shared_ptr<Environment> backdrop;
    int32_t currentEnv = 0;
    std::shared_ptr<pxl::PxTypedGroup<Environment>> envLayer;
    bool changingEnv = false;
    std::optional<EnvData> thisEnvironment;
    std::optional<HeroData> thisHero;
    std::optional<MonsterData> thisMonster;
    std::shared_ptr<AttackAnim> monstAttAnim;
    std::shared_ptr<AttackAnim> heroAttAnim;
    std::shared_ptr<pxl::PxTypedGroup<Pop>> pops;
    std::shared_ptr<MonsterQueue> queueDisp;
    bool doChangeEnv = false;
    std::shared_ptr<pxl::PxSprite> lich;
    std::shared_ptr<pxl::PxSprite> cauldron;
    std::vector<std::shared_ptr<Tube>> tubes;
    bool firstMatch = false;
    // One per cell, in the order of the area change's diagonal waves.
    std::shared_ptr<pxl::PxTypedGroup<Transformer>> transforms;
    int32_t transFormStart = 0;
    int32_t transFormEnd = 0;
    int32_t combo = 1;
    bool newCombo = true;
    std::shared_ptr<ComboDisplay> comboDisp;
    int32_t score = 0;
    std::shared_ptr<ScoreDisplay> scoreDisp;
    std::shared_ptr<pxl::PxBar> refillBar;
    double refillTimer = 0;
    bool matchedPotion = false;
    bool castingSpell = false;
    std::vector<std::shared_ptr<Meteor>> sprMeteors;
    std::vector<std::shared_ptr<Explosion>> explosions;
    int32_t shuffleTimes = 0;
    std::shared_ptr<pxl::PxBitmapText> envTitle;
    std::shared_ptr<pxl::PxBitmapText> monstDmgNo;
    std::shared_ptr<pxl::PxBitmapText> heroDmgNo;
    std::shared_ptr<pxl::PxSprite> heroSkull;
    std::shared_ptr<pxl::PxTypedGroup<FloatingNumber>> floatingNumbers;
    std::vector<std::shared_ptr<pxl::PxSprite>> mapPoints;
    std::vector<std::shared_ptr<pxl::PxSprite>> mapPaths;
    std::shared_ptr<pxl::PxBitmapText> heroCounter;
    bool ready = false;
    int32_t lastStep = -1;
    std::shared_ptr<pxl::PxSpriteButton> pauseButton;
    std::shared_ptr<pxl::PxTypedGroup<Juice>> juices;
    std::shared_ptr<Barrier> barrier;

    PlayState() = default;

    // "refillTimer", which the refill bar reads by name.
    static void defineProperties(rt::PropertyTable<PlayState>& table);

    void create() override;
    void update(double elapsed) override;
    void pauseGame();
    void returnFromSpellChoice(int32_t choice);
    void giveScore(int32_t amount);
    void showMap();
    void createUI();

    // --- grid, refill and drop-in
    void buildGrid();
    void fillWithNewBlocks();
    void fixPreMatches(const std::vector<int32_t>& kinds);
    // Null when the array is empty or 21 picks in a row were excluded.
    std::optional<int32_t> getFromArrayWithExclusions(const std::vector<int32_t>& array,
                                                      const std::vector<int32_t>* exclusions);
    void dropNewBlocks();
    std::shared_ptr<Block> findBlock(double X, double Y) const;
    int32_t countNeighbors(int32_t column, int32_t row) const;
    bool hasNeighborBelow(double X, double Y) const;
    // The ids of the current area's monsters, in the area's order.
    std::vector<int32_t> areaKinds() const;

    // --- swaps and matches
    void selectBlock(int32_t id);
    bool trySwap(int32_t first, int32_t second);
    void doSwap(const std::shared_ptr<Block>& first, const std::shared_ptr<Block>& second);
    void findMatches();
    int32_t countMatches(double X, double Y, int32_t kind, int32_t dirX = 0, int32_t dirY = 0,
                         int32_t count = 0);
    void destroyMatches();
    void shrinkMatches(double value);
    // The kind a piece matches by: POTION_KIND for a potion, else its frame.
    static int32_t kindOf(const Block& block);

    // --- gravity, column closing, end of a move
    void checkGravity();
    void condenseEmptyColumns();
    void fillNewColumn();
    void reset();

    // --- tubes, queue, scoring and effects
    void addToTubes(double X, double Y, int32_t monsterId, int32_t count, int32_t extra, bool spell = false);
    void showFloatingNumber(double X, double Y, const std::string& text);
    void spawnJuice(double X, double Y, const std::string& color, double toX, double toY);
    void spawnPop(double X, double Y);

    // --- the battle
    // One battle tick every TIME_BETWEEN_FIGHT seconds of idle board, while every fighter present
    // stands ready.
    void doCombat(double elapsed);
    // The strike of one attack value against one defence value: -1 with no attack (nothing is
    // drawn), else one draw of PxG.random from 1 to 20. A hit deals max(1, attack - defence); a
    // miss deals 1 for the hero and 0 (a block) for a monster.
    static int32_t attackRoll(int32_t attack, int32_t defence, bool heroAttacks);
    void createHero();
    void createMonster();
    // The next hero, or the victory after the last.
    void spawnHero();
    // False when the queue is empty.
    bool spawnMonster();
    void showHeroDamage(int32_t amount);
    void showMonsterDamage(int32_t amount);
    void showHeroSkull();

    // --- the area change and the barrier
    void nextEnv();
    void doTrans(pxl::PxTimer& timer);
    void finishNewEnv();
    void createBarrier();
    void triggerNewEnv();

    // --- spells
    void shuffleMonsters();
    void removeMinority();
    void meteors();
    // Credits the pieces a spell struck, one record each, in order.
    void creditSpellHits(const std::vector<MatchRecord>& records);

    // The live piece with this ID, or null.
    std::shared_ptr<Block> blockWithID(int32_t id) const;
    static double cellX(int32_t column) { return SPAWNX + 10.0 * column; }
    static double cellY(int32_t row) { return SPAWNY - 10.0 * row; }

private:
    std::shared_ptr<PlayState> self();
    // A tween completion that runs on this state while it still exists.
    pxl::PxTween::Callback later(std::function<void(PlayState&)> action);
    std::function<void(double)> stepper(std::function<void(PlayState&, double)> action);
    template <typename F> void forLiveBlocks(F f) const;
    std::vector<std::shared_ptr<Block>> newColumn_;

    void fightRound();
    // The blow of one fighter lands on the other (the monster when onMonster).
    void landBlow(bool onMonster, int32_t physical, int32_t special);
    void heroStep();
    void heroHitsBarrier();
    void showDamage(const std::shared_ptr<pxl::PxBitmapText>& text, int32_t amount, double centre);
    MatchRecord spellHit(Block& block);
    void handBackSpell(const std::vector<MatchRecord>& records);
};
