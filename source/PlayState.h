#pragma once
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/tweens/PxTween.h"

#include "source/Battle.h"
#include "source/Board.h"
#include "source/EnvData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
// The pieces and their rules are the board's (Board), the fighters the battle's (Battle); the play
// state runs a move from step to step, scores it, and owns the screen around them.
class PlayState : public pxl::PxState
{
    RT_CLASS(PlayState, pxl::PxState, "PlayState")

public:
    static constexpr int32_t SPAWNX = Board::SPAWNX;
    static constexpr int32_t SPAWNY = Board::SPAWNY;
    static constexpr int32_t HEROSTARTX = Battle::HEROSTARTX;
    static constexpr int32_t& HEROSTARTY = Battle::HEROSTARTY;
    static constexpr int32_t MONSTERSTARTX = Battle::MONSTERSTARTX;
    static constexpr int32_t& MONSTERSTARTY = Battle::MONSTERSTARTY;
    static constexpr double TIME_BETWEEN_FIGHT = Battle::TIME_BETWEEN_FIGHT;
    static constexpr double PROGRESS_AMOUNT = Battle::PROGRESS_AMOUNT;
    static constexpr double REFILL_TIME = 15;
    // The kind of a potion piece while matching.
    static constexpr int32_t POTION_KIND = Board::POTION_KIND;
    using MatchRecord = Board::MatchRecord;

    std::shared_ptr<pxl::PxSprite> selector;
    std::shared_ptr<pxl::PxSprite> selected;
    int32_t selectedBlock = -1;
    int32_t overlappingBlock = -1;
    bool swapping = false;
    bool anyMatches = false;
    std::shared_ptr<ProgressMeter> progress;
    std::shared_ptr<Environment> backdrop;
    int32_t currentEnv = 0;
    std::shared_ptr<pxl::PxTypedGroup<Environment>> envLayer;
    bool changingEnv = false;
    std::optional<EnvData> thisEnvironment;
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
    std::shared_ptr<pxl::PxTypedGroup<FloatingNumber>> floatingNumbers;
    std::vector<std::shared_ptr<pxl::PxSprite>> mapPoints;
    std::vector<std::shared_ptr<pxl::PxSprite>> mapPaths;
    std::shared_ptr<pxl::PxBitmapText> heroCounter;
    bool ready = false;
    std::shared_ptr<pxl::PxSpriteButton> pauseButton;
    std::shared_ptr<pxl::PxTypedGroup<Juice>> juices;
    std::shared_ptr<Barrier> barrier;

    // The pieces in their cells.
    std::shared_ptr<Board> board;
    // The fighters, the rounds and the monster queue; it hands back what it decides through the
    // hooks this state gives it.
    std::shared_ptr<Battle> battle;

    PlayState();

    // "refillTimer", which the refill bar reads by name.
    static void defineProperties(rt::PropertyTable<PlayState>& table);

    void create() override;
    void update(double elapsed) override;
    void pauseGame();
    void returnFromSpellChoice(int32_t choice);
    void giveScore(int32_t amount);
    void showMap();
    void createUI();

    // --- refill and drop-in
    void fillWithNewBlocks();
    void dropNewBlocks();
    // The ids of the current area's monsters, in the area's order.
    std::vector<int32_t> areaKinds() const;

    // --- swaps and matches
    void selectBlock(int32_t id);
    bool trySwap(int32_t first, int32_t second);
    void doSwap(const std::shared_ptr<Block>& first, const std::shared_ptr<Block>& second);
    // Searches the board, scores what it found and removes it (or ends the move).
    void findMatches();
    void destroyMatches();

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
    // The battle's tick (Battle::doCombat).
    void doCombat(double elapsed);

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
    // Credits the pieces a spell struck, one record each, in order, at combo 1 (the spell's hand-back
    // has reset it).
    void creditSpellHits(const std::vector<MatchRecord>& records);

    static double cellX(int32_t column) { return Board::cellX(column); }
    static double cellY(int32_t row) { return Board::cellY(row); }

private:
    std::shared_ptr<PlayState> self();
    // A tween completion that runs on this state while it still exists.
    pxl::PxTween::Callback later(std::function<void(PlayState&)> action);
    std::function<void(double)> stepper(std::function<void(PlayState&, double)> action);
    std::vector<std::shared_ptr<Block>> newColumn_;

    Battle::Hooks battleHooks();

    void handBackSpell(const std::vector<MatchRecord>& records);
    // One run found by a search, or one piece a spell struck, credited at the current combo: to the
    // score for potions and skulls, to its monster's tube otherwise.
    void creditRun(const MatchRecord& m, int32_t extra, bool spell);
};
