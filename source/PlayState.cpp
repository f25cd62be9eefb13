#include "source/PlayState.h"

#include "source/Block.h"
#include "source/ComboDisplay.h"
#include "source/Counts.h"
#include "source/FloatingNumber.h"
#include "source/GameFonts.h"
#include "source/Globals.h"
#include "source/Juice.h"
#include "source/MonsterQueue.h"
#include "source/Pop.h"
#include "source/ProgressMeter.h"
#include "source/ScoreDisplay.h"
#include "source/Sounds.h"
#include "source/Tube.h"
#include "source/integration/BarStandIn.h"
#include "source/integration/BitmapTextStandIn.h"
#include "source/integration/FlickerStandIn.h"
#include "source/integration/SliceSpriteStandIn.h"
#include "source/integration/SpriteButtonStandIn.h"
#include "source/integration/SubStateStandIns.h"
#include "source/integration/TileblockStandIn.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/tweens/motion/LinearMotion.h"
#include "quorlib/TitleCase.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>

namespace
{
constexpr int32_t KEY_ESCAPE = 27;
constexpr int32_t KEY_P = 80;

pxl::TweenOptions oneShot(double (*ease)(double), pxl::PxTween::Callback onComplete = {})
{
    pxl::TweenOptions options;
    options.ease = ease;
    options.type = pxl::PxTween::ONESHOT;
    options.onComplete = std::move(onComplete);
    return options;
}

void setFrame(Block& block, int32_t frame)
{
    block.animation->set_frameIndex(frame);
}
} // namespace

std::shared_ptr<PlayState> PlayState::self()
{
    return std::static_pointer_cast<PlayState>(shared_from_this());
}

pxl::PxTween::Callback PlayState::later(std::function<void(PlayState&)> action)
{
    std::weak_ptr<PlayState> weak = self();
    return [weak, action](pxl::PxTween*)
    {
        if (auto state = weak.lock())
            action(*state);
    };
}

std::function<void(double)> PlayState::stepper(std::function<void(PlayState&, double)> action)
{
    std::weak_ptr<PlayState> weak = self();
    return [weak, action](double value)
    {
        if (auto state = weak.lock())
            action(*state, value);
    };
}

template <typename F> void PlayState::forLiveBlocks(F f) const
{
    for (const auto& block : *blocks->members)
        if (block && block->alive)
            f(block);
}

// ---------------------------------------------------------------- start and per-step driver

void PlayState::create()
{
    // Integration: the title screen runs the one-time start-up; until it exists the play state,
    // which the program starts on, runs it (every later call returns at once).
    Globals::initGame();

    ready = false;
    Counts::clear();
    Counts::add("monsters_spawned", 0);
    Counts::add("heroes_defeated", 0);
    Counts::add("spells_cast", 0);
    Counts::add("highest_area", 1);
    changingEnv = true;
    thisEnvironment = EnvData::getFromID(currentEnv);
    createUI();
    buildGrid();
    selector = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/selecting.png"));
    selector->set_visible(false);
    add(selector);
    selected = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/selected.png"));
    selected->set_visible(false);
    add(selected);
    createHero();
    createMonster();
    createBarrier();
    monsterQueue.clear();
    showMap();
    pxl::PxState::create();
    Sounds::playMusic("gameloop");
    std::weak_ptr<PlayState> weak = self();
    pxl::PxG::camera->fade(0xFF000000, 1.0, true,
                           [weak]
                           {
                               if (auto state = weak.lock())
                               {
                                   state->ready = true;
                                   state->dropNewBlocks();
                               }
                           });
}

void PlayState::update(double elapsed)
{
    pxl::PxState::update(elapsed);
    if (!ready)
        return;
    selector->set_visible(false);
    if (pxl::PxG::keys && pxl::PxG::keys->anyJustReleased(std::vector<int32_t>{KEY_ESCAPE, KEY_P}))
    {
        Sounds::play("click", 0.2);
        pauseGame();
        return;
    }
    if (changingEnv)
        return;
    if (firstMatch)
        refillTimer += elapsed;
    if (swapping || castingSpell)
        return;
    if (doChangeEnv)
    {
        selector->set_visible(false);
        selected->set_visible(false);
        nextEnv();
        return;
    }
    if (refillTimer >= REFILL_TIME)
    {
        swapping = true;
        refillTimer -= REFILL_TIME;
        fillWithNewBlocks();
        return;
    }
    auto& mouse = pxl::PxG::mouse;
    if (mouse)
        for (const auto& block : *blocks->members)
            if (block && block->alive && block->exists && mouse->overlaps(block))
            {
                selector->set_visible(true);
                selector->set_x(block->get_x() - 1);
                selector->set_y(block->get_y() - 1);
                overlappingBlock = block->ID;
                break;
            }
    if (selector->visible && mouse && mouse->get_justReleased())
    {
        Sounds::play("click", 0.2);
        if (selectedBlock == -1)
            selectBlock(overlappingBlock);
        else if (!trySwap(selectedBlock, overlappingBlock))
            selectBlock(overlappingBlock);
    }
    if (!swapping)
        doCombat(elapsed);
}

void PlayState::pauseGame()
{
    if (!ready)
        return;
    ready = false;
    Sounds::play("click", 0.2);
    std::weak_ptr<PlayState> weak = self();
    openSubState(rt::make<PauseScreenStandIn>(currentEnv,
                                              [weak]
                                              {
                                                  if (auto state = weak.lock())
                                                      state->ready = true;
                                              }));
}

void PlayState::returnFromSpellChoice(int32_t choice)
{
    Counts::add("spells_cast", 1);
    switch (choice)
    {
    case 0:
        shuffleMonsters();
        break;
    case 1:
        removeMinority();
        break;
    case 2:
        meteors();
        break;
    default:
        break;
    }
}

void PlayState::giveScore(int32_t amount)
{
    score = rt::add32(score, amount);
    scoreDisp->changeAmount(score);
}

void PlayState::showMap()
{
    // The area change ends the game instead of going past the last area.
    if (currentEnv < 0 || currentEnv >= static_cast<int32_t>(mapPoints.size()))
        return;
    if (currentEnv > 0)
    {
        const auto previous = static_cast<size_t>(currentEnv - 1);
        mapPaths[previous]->revive();
        FlickerStandIn::stopFlickering(mapPoints[previous]);
        mapPoints[previous]->set_alpha(0.66);
    }
    const auto& node = mapPoints[static_cast<size_t>(currentEnv)];
    node->set_alpha(1);
    FlickerStandIn::flicker(node, 0, 0.2, true, true);
}

// ---------------------------------------------------------------- layout

void PlayState::createUI()
{
    auto wall = rt::make<TileblockStandIn>(-3, -2, 170, 130);
    wall->loadTiles("assets/images/background.png", 10, 10, 0);
    add(wall);
    auto backing = rt::make<TileblockStandIn>(7, 28, 80, 80);
    backing->loadTiles("assets/images/grid_back.png", 10, 10, 0);
    add(backing);

    blocks = rt::make<pxl::PxTypedGroup<Block>>();
    add(blocks);
    pops = rt::make<pxl::PxTypedGroup<Pop>>();
    add(pops);

    // The area change turns the board in diagonal waves from the bottom-left corner; within a
    // diagonal the cells run from the bottom-right one to the top-left one.
    transforms = rt::make<pxl::PxTypedGroup<pxl::PxSprite>>();
    for (int32_t d = 0; d <= 14; ++d)
        for (int32_t c = std::min(d, 7); c >= std::max(0, d - 7); --c)
        {
            auto cell = rt::make<pxl::PxSprite>(cellX(c), cellY(d - c));
            cell->kill();
            transforms->add(cell);
        }
    add(transforms);

    auto frame = [this](double X, double Y, int32_t w, int32_t h, double angle)
    {
        auto panel = rt::make<SliceSpriteStandIn>("assets/images/GameFieldBottom.png", 2, 2, 2, 2, w, h);
        panel->set_x(X);
        panel->set_y(Y);
        panel->set_angle(angle);
        add(panel);
        return panel;
    };
    frame(2, -2, 5, 124, 0);
    frame(87, -2, 5, 124, 0);
    frame(5, 108, 84, 30, 0);
    frame(5, -3, 84, 31, 180);

    lich = rt::make<pxl::PxSprite>(8, 18, std::string("assets/images/lich_lord.png"));
    add(lich);
    cauldron = rt::make<AnimSprite>(16, 18);
    cauldron->loadGraphic(std::string("assets/images/cauldron.png"), true, 8, 8);
    cauldron->animation->add("normal", {0});
    cauldron->animation->add("burst", {1, 2, 3, 4, 5, 0}, 8, false);
    cauldron->animation->play("normal");
    add(cauldron);
    comboDisp =
        rt::make<ComboDisplay>(cauldron->get_x() + cauldron->get_width() / 2 - 4, cauldron->get_y() - 8 - 4);
    add(comboDisp);

    for (int32_t i = 0; i < 6; ++i)
    {
        auto tube = rt::make<Tube>(28 + 10.0 * i, 2);
        tubes.push_back(tube);
        add(tube);
    }
    floatingNumbers = rt::make<pxl::PxTypedGroup<FloatingNumber>>();
    add(floatingNumbers);

    auto scoreBack = rt::make<pxl::PxSprite>(96, 3, std::string("assets/images/score_back.png"));
    add(scoreBack);
    scoreDisp = rt::make<ScoreDisplay>();
    scoreDisp->set_x(scoreBack->get_x() + 2);
    scoreDisp->set_y(scoreBack->get_y() + 2);
    scoreDisp->set_text("0");
    add(scoreDisp);

    auto battlePanel = frame(94, 21, 64, 40, 180);
    queueDisp = rt::make<MonsterQueue>(self());
    queueDisp->set_x(battlePanel->get_x() + 2);
    queueDisp->set_y(battlePanel->get_y() + 2);
    add(queueDisp);

    envLayer = rt::make<pxl::PxTypedGroup<pxl::PxSprite>>();
    add(envLayer);
    backdrop = rt::make<AnimSprite>(battlePanel->get_x() + 2, battlePanel->get_y() + 5);
    backdrop->loadGraphic(std::string("assets/images/environments.png"), true, 60, 16);
    backdrop->animation->set_frameIndex(currentEnv);
    envLayer->add(backdrop);

    envTitle = rt::make<BitmapTextStandIn>(GameFonts::fancy());
    envTitle->set_x(backdrop->get_x());
    envTitle->set_y(backdrop->get_y() + backdrop->get_height());
    envTitle->autoSize = false;
    envTitle->fieldWidth = static_cast<int32_t>(backdrop->get_width());
    envTitle->alignment = "center";
    envTitle->set_text(
        quorlib::TitleCase::toTitleCase(thisEnvironment ? thisEnvironment->name.value_or("") : ""));
    envTitle->borderStyle = pxl::PxTextBorderStyle::SHADOW;
    envTitle->borderColor = 0xFF333333;
    envTitle->borderSize = 1;
    envTitle->changed();
    add(envTitle);

    progress = rt::make<ProgressMeter>(backdrop->get_x(), envTitle->get_y() + envTitle->get_height());
    add(progress);

    heroCounter = rt::make<BitmapTextStandIn>(GameFonts::tinyDigits());
    heroCounter->autoSize = false;
    heroCounter->fieldWidth = 30;
    heroCounter->alignment = "right";
    heroCounter->borderColor = 0xFF333333;
    heroCounter->borderStyle = pxl::PxTextBorderStyle::OUTLINE;
    heroCounter->borderSize = 1;
    heroCounter->set_text("*20");
    heroCounter->set_alpha(0);
    heroCounter->set_x(backdrop->get_x() + backdrop->get_width() - 31);
    heroCounter->set_y(backdrop->get_y() + backdrop->get_height() - heroCounter->get_height() + 1);
    add(heroCounter);

    // The fighters stand one pixel above the bottom edge of the area view.
    MONSTERSTARTY = HEROSTARTY = rt::toInt(backdrop->get_y() + backdrop->get_height() - 8 - 1);

    auto damageNumber = [this]
    {
        auto number = rt::make<BitmapTextStandIn>(GameFonts::tinyDigits());
        number->set_x(0);
        number->set_y(MONSTERSTARTY - 6);
        number->set_text("0");
        number->alignment = "center";
        number->borderStyle = pxl::PxTextBorderStyle::OUTLINE;
        number->borderColor = 0xFF111111;
        number->borderSize = 1;
        number->set_alpha(0);
        add(number);
        return number;
    };
    monstDmgNo = damageNumber();
    heroDmgNo = damageNumber();

    heroSkull = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/skull.png"));
    heroSkull->set_flipX(true);
    heroSkull->set_alpha(0);
    heroSkull->kill();
    add(heroSkull);

    std::weak_ptr<PlayState> weak = self();
    refillBar = rt::make<BarStandIn>(
        7, 110, 80, 10,
        [weak]
        {
            auto state = weak.lock();
            return state ? state->refillTimer : 0.0;
        },
        0, REFILL_TIME);
    refillBar->createImageBar("assets/images/refill_empty.png", "assets/images/refill_fill.png");
    add(refillBar);

    // Integration: the meteors and their explosions (three of each) join here once they exist.

    auto mapPanel = rt::make<SliceSpriteStandIn>("assets/images/spell_back.png", 7, 7, 41, 17, 64, 54);
    mapPanel->set_x(94);
    mapPanel->set_y(63);
    add(mapPanel);
    auto map = rt::make<pxl::PxSprite>(mapPanel->get_x() + 3, mapPanel->get_y() + 3,
                                       std::string("assets/images/map.png"));
    add(map);
    for (int32_t i = 0; i < 6; ++i)
    {
        auto path = rt::make<pxl::PxSprite>(map->get_x(), map->get_y(),
                                            "assets/images/map_path_" + std::to_string(i) + ".png");
        path->set_alpha(0.66);
        path->kill();
        mapPaths.push_back(path);
        add(path);
    }
    static constexpr int32_t NODES[7][2] = {{13, 38}, {40, 37}, {41, 27}, {21, 25}, {6, 27}, {11, 8}, {2, 3}};
    for (const auto& node : NODES)
    {
        auto point = rt::make<pxl::PxSprite>(map->get_x() + node[0], map->get_y() + node[1],
                                             std::string("assets/images/map_node.png"));
        point->set_alpha(0.33);
        mapPoints.push_back(point);
        add(point);
    }

    pauseButton = rt::make<SpriteButtonStandIn>(pxl::PxG::width - 12, pxl::PxG::height - 14,
                                                [weak]
                                                {
                                                    if (auto state = weak.lock())
                                                        state->pauseGame();
                                                });
    pauseButton->loadGraphic(std::string("assets/images/pause_button.png"), true, 10, 12);
    add(pauseButton);

    juices = rt::make<pxl::PxTypedGroup<Juice>>();
    add(juices);
}

// ---------------------------------------------------------------- grid, refill and drop-in

std::vector<int32_t> PlayState::areaKinds() const
{
    std::vector<int32_t> kinds;
    if (thisEnvironment)
        for (const auto& name : thisEnvironment->monsters)
            if (auto monster = MonsterData::getFromName(name))
                kinds.push_back(monster->id);
    return kinds;
}

std::optional<int32_t> PlayState::getFromArrayWithExclusions(const std::vector<int32_t>& array,
                                                             const std::vector<int32_t>* exclusions)
{
    if (array.empty())
        return std::nullopt;
    int32_t excluded = 0;
    for (;;)
    {
        const auto pick = pxl::PxG::random->getObject(array);
        if (exclusions && !exclusions->empty() &&
            std::find(exclusions->begin(), exclusions->end(), *pick) != exclusions->end())
        {
            if (++excluded >= 21)
                return std::nullopt;
            continue;
        }
        return pick;
    }
}

void PlayState::buildGrid()
{
    const auto kinds = areaKinds();
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
        {
            auto block = rt::make<Block>();
            block->set_x(cellX(c));
            block->baseY = cellY(r);
            block->set_y(cellY(r));
            setFrame(*block, getFromArrayWithExclusions(kinds, nullptr).value_or(0));
            block->ID = 8 * r + c;
            block->isNew = true;
            blocks->add(block);
        }
    fixPreMatches(kinds);
    forLiveBlocks(
        [](const std::shared_ptr<Block>& block)
        {
            if (block->isNew)
                block->set_y(block->baseY - pxl::PxG::height);
        });
}

void PlayState::fixPreMatches(const std::vector<int32_t>& kinds)
{
    // One line of cells: the third and every further new piece of a line of equal kinds is rerolled.
    auto line = [&](auto cellOf)
    {
        bool changed = false;
        int32_t lastKind = -1;
        int32_t run = 0;
        for (int32_t i = 0; i < 8; ++i)
        {
            auto block = cellOf(i);
            if (!block)
            {
                lastKind = -1;
                run = 0;
                continue;
            }
            const int32_t kind = block->animation->get_frameIndex();
            if (kind != lastKind)
            {
                lastKind = kind;
                run = 0;
                continue;
            }
            if (++run >= 2 && block->isNew)
            {
                const std::vector<int32_t> exclude{lastKind};
                setFrame(*block, getFromArrayWithExclusions(kinds, &exclude).value_or(0));
                changed = true;
                lastKind = block->animation->get_frameIndex();
                run = 0;
            }
        }
        return changed;
    };
    bool changed = true;
    while (changed)
    {
        changed = false;
        for (int32_t r = 0; r < 8; ++r)
            changed = line([&](int32_t c) { return findBlock(cellX(c), cellY(r)); }) || changed;
        for (int32_t c = 0; c < 8; ++c)
            changed = line([&](int32_t r) { return findBlock(cellX(c), cellY(r)); }) || changed;
    }
}

void PlayState::fillWithNewBlocks()
{
    const auto kinds = areaKinds();
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
        {
            if (findBlock(cellX(c), cellY(r)))
                continue;
            auto block = blocks->recycle(nullptr, [] { return rt::make<Block>(); });
            block->revive();
            block->set_x(cellX(c));
            block->set_y(cellY(r));
            block->isMatched = block->matchedX = block->matchedY = false;
            block->baseY = block->get_y();
            block->set_isPotion(false);
            setFrame(*block, getFromArrayWithExclusions(kinds, nullptr).value_or(0));
            block->scale->set(1, 1);
            block->set_alpha(1);
            block->isNew = true;
            blocks->add(block);
        }
    fixPreMatches(kinds);
    dropNewBlocks();
}

void PlayState::dropNewBlocks()
{
    forLiveBlocks(
        [](const std::shared_ptr<Block>& block)
        {
            if (block->isNew)
                block->set_y(block->baseY - pxl::PxG::height);
        });
    Sounds::play("new_blocks");
    auto landed = later(
        [](PlayState& state)
        {
            state.forLiveBlocks(
                [](const std::shared_ptr<Block>& block)
                {
                    if (block->isNew)
                    {
                        block->set_y(block->baseY);
                        block->isNew = false;
                    }
                });
            if (state.changingEnv)
                state.changingEnv = false;
            else
                state.findMatches();
        });
    pxl::PxTween::num(0, 1, 0.66, oneShot(&pxl::PxEase::quadIn, landed),
                      stepper(
                          [](PlayState& state, double v)
                          {
                              state.forLiveBlocks(
                                  [v](const std::shared_ptr<Block>& block)
                                  {
                                      if (block->isNew)
                                          block->set_y((block->baseY - pxl::PxG::height) +
                                                       v * pxl::PxG::height);
                                  });
                          }));
}

std::shared_ptr<Block> PlayState::findBlock(double X, double Y) const
{
    for (const auto& block : *blocks->members)
        if (block && block->alive && block->get_x() == X && block->get_y() == Y)
            return block;
    return nullptr;
}

int32_t PlayState::countNeighbors(int32_t column, int32_t row) const
{
    int32_t count = 0;
    for (int32_t i = column - 1; i <= column + 1; ++i)
        for (int32_t j = row - 1; j <= row + 1; ++j)
            if (i >= 0 && i <= 7 && j >= 0 && j <= 7 && findBlock(cellX(i), cellY(j)))
                ++count;
    return count;
}

bool PlayState::hasNeighborBelow(double X, double Y) const
{
    for (const auto& block : *blocks->members)
        if (block && block->alive && block->get_x() == X && block->get_y() == Y + 10)
            return !block->get_falling();
    return false;
}

// ---------------------------------------------------------------- swaps and matches

std::shared_ptr<Block> PlayState::blockWithID(int32_t id) const
{
    for (const auto& block : *blocks->members)
        if (block && block->alive && block->ID == id)
            return block;
    return nullptr;
}

void PlayState::selectBlock(int32_t id)
{
    auto block = blockWithID(id);
    if (!block)
        return;
    selected->set_visible(true);
    selected->set_x(block->get_x() - 1);
    selected->set_y(block->get_y() - 1);
    selectedBlock = id;
}

bool PlayState::trySwap(int32_t first, int32_t second)
{
    if (first == -1 || second == -1 || first == second)
        return false;
    auto p = blockWithID(first);
    auto q = blockWithID(second);
    if (!p || !q)
        return false;
    const double px = p->get_x(), py = p->get_y(), qx = q->get_x(), qy = q->get_y();
    const bool across = qy == py && (qx == px - 10 || qx == px + 10);
    const bool upDown = qx == px && (qy == py - 10 || qy == py + 10);
    if (!across && !upDown)
        return false;
    doSwap(p, q);
    return true;
}

void PlayState::doSwap(const std::shared_ptr<Block>& first, const std::shared_ptr<Block>& second)
{
    selector->set_visible(false);
    selected->set_visible(false);
    selectedBlock = -1;
    overlappingBlock = -1;
    swapping = true;
    Sounds::play("swap");
    const double fx = first->get_x(), fy = first->get_y(), sx = second->get_x(), sy = second->get_y();
    pxl::PxTween::linearMotion(second, sx, sy, fx, fy, 0.33, true, oneShot(&pxl::PxEase::circInOut));
    pxl::PxTween::linearMotion(first, fx, fy, sx, sy, 0.33, true,
                               oneShot(&pxl::PxEase::circInOut, later(
                                                                    [](PlayState& state)
                                                                    {
                                                                        state.combo = 1;
                                                                        state.newCombo = true;
                                                                        state.matchedPotion = false;
                                                                        state.findMatches();
                                                                    })));
}

int32_t PlayState::kindOf(const Block& block)
{
    return block.get_isPotion() ? POTION_KIND : block.animation->get_frameIndex();
}

int32_t PlayState::countMatches(double X, double Y, int32_t kind, int32_t dirX, int32_t dirY, int32_t count)
{
    const double nextX = X + 10 * dirX;
    const double nextY = Y - 10 * dirY;
    auto next = findBlock(nextX, nextY);
    if (!next)
        return count;
    if ((next->matchedX && dirX == 1) || (next->matchedY && dirY == 1))
        return count;
    if (next->get_isPotion() ? kind != POTION_KIND : next->animation->get_frameIndex() != kind)
        return count;
    const int32_t result = countMatches(nextX, nextY, kindOf(*next), dirX, dirY, count + 1);
    if (result >= 2)
    {
        next->isMatched = true;
        if (dirX == 1)
            next->matchedX = true;
        else
            next->matchedY = true;
    }
    return result;
}

void PlayState::findMatches()
{
    std::vector<MatchRecord> records;
    swapping = true;
    anyMatches = false;
    auto record = [&](Block& first, int32_t count)
    {
        records.push_back({first.get_isPotion(), first.animation->get_frameIndex(), first.get_x(),
                           first.get_y(), count, first.get_skull()});
        anyMatches = true;
    };
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
        {
            auto block = findBlock(cellX(c), cellY(r));
            if (!block || block->matchedX)
                continue;
            const int32_t n = countMatches(block->get_x(), block->get_y(), kindOf(*block), 1, 0);
            if (n > 1)
            {
                block->isMatched = block->matchedX = true;
                record(*block, n + 1);
            }
        }
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 8; ++r)
        {
            auto block = findBlock(cellX(c), cellY(r));
            if (!block || block->matchedY)
                continue;
            const int32_t n = countMatches(block->get_x(), block->get_y(), kindOf(*block), 0, 1, 0);
            if (n > 1)
            {
                block->isMatched = block->matchedY = true;
                record(*block, n + 1);
            }
        }

    const auto monsterRuns = std::count_if(records.begin(), records.end(),
                                           [](const MatchRecord& m) { return !m.potion && !m.skull; });
    const auto extra = static_cast<int32_t>(monsterRuns) - 1;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const MatchRecord& m = records[i];
        if (i == 0 && !changingEnv)
        {
            if (newCombo)
                newCombo = false;
            else
            {
                ++combo;
                comboDisp->show(combo);
            }
        }
        if (m.potion)
        {
            matchedPotion = true;
            giveScore(rt::mul32(rt::mul32(m.count, combo), 10));
            Sounds::play("potion", 0.66);
        }
        else if (m.skull)
        {
            giveScore(rt::mul32(rt::mul32(m.count, combo), 2));
            Sounds::play("skull_crush", 0.33);
        }
        else
        {
            addToTubes(m.sourceX, m.sourceY, m.whichMonster, m.count, extra, false);
            Sounds::play("match", 0.66);
        }
    }
    destroyMatches();
}

void PlayState::destroyMatches()
{
    if (!anyMatches)
    {
        if (changingEnv)
            finishNewEnv();
        else
            reset();
        return;
    }
    firstMatch = true;
    cauldron->animation->play("burst", true);
    forLiveBlocks(
        [this](const std::shared_ptr<Block>& block)
        {
            if (block->isMatched)
                spawnPop(block->get_x(), block->get_y());
        });
    auto removed = later(
        [](PlayState& state)
        {
            state.forLiveBlocks(
                [](const std::shared_ptr<Block>& block)
                {
                    if (!block->isMatched)
                        return;
                    if (block->matchedX && block->matchedY && !block->get_skull() && !block->get_isPotion())
                    {
                        Sounds::play("potion", 0.66);
                        block->isMatched = block->matchedX = block->matchedY = false;
                        block->set_isPotion(true);
                        block->scale->set(1, 1);
                        block->set_alpha(1);
                    }
                    else
                        block->kill();
                });
            state.checkGravity();
        });
    pxl::PxTween::num(1, 0.001, 0.33, oneShot(&pxl::PxEase::circInOut, removed),
                      stepper([](PlayState& state, double v) { state.shrinkMatches(v); }));
}

void PlayState::shrinkMatches(double value)
{
    for (const auto& block : *blocks->members)
        if (block && block->isMatched)
            block->scale->set(value, value);
}

// ---------------------------------------------------------------- gravity, columns, end of a move

void PlayState::checkGravity()
{
    bool anyFalling = false;
    for (int32_t r = 1; r < 8; ++r)
        for (int32_t c = 0; c < 8; ++c)
            for (const auto& block : *blocks->members)
                if (block && block->alive && block->get_x() == cellX(c) && block->get_y() == cellY(r) &&
                    !hasNeighborBelow(block->get_x(), block->get_y()))
                {
                    block->set_falling(true);
                    anyFalling = true;
                }
    if (!anyFalling)
    {
        if (changingEnv)
            findMatches();
        else
            condenseEmptyColumns();
        return;
    }
    Sounds::play("drop");
    auto fell = later(
        [](PlayState& state)
        {
            for (const auto& block : *state.blocks->members)
                if (block && block->get_falling())
                    block->set_falling(false);
            state.checkGravity();
        });
    pxl::PxTween::num(0, 10, 0.1, oneShot(&pxl::PxEase::cubeOut, fell),
                      stepper(
                          [](PlayState& state, double v)
                          {
                              for (const auto& block : *state.blocks->members)
                                  if (block && block->get_falling())
                                      block->set_y(block->baseY + v);
                          }));
}

void PlayState::condenseEmptyColumns()
{
    int32_t empty = -1;
    for (int32_t c = 7; c >= 0; --c)
        if (!findBlock(cellX(c), cellY(0)))
        {
            empty = c;
            break;
        }
    if (empty < 0)
    {
        findMatches();
        return;
    }
    if (empty == 0)
    {
        fillNewColumn();
        return;
    }
    const double gapX = cellX(empty);
    forLiveBlocks(
        [gapX](const std::shared_ptr<Block>& block)
        {
            if (block->get_x() < gapX)
                block->set_shifting(true);
        });
    auto shifted = later(
        [](PlayState& state)
        {
            for (const auto& block : *state.blocks->members)
                if (block && block->get_shifting())
                    block->set_shifting(false);
            state.fillNewColumn();
        });
    pxl::PxTween::num(0, 10, 0.33, oneShot(&pxl::PxEase::cubeInOut, shifted),
                      stepper(
                          [](PlayState& state, double v)
                          {
                              for (const auto& block : *state.blocks->members)
                                  if (block && block->get_shifting())
                                      block->set_x(block->baseX + v);
                          }));
}

void PlayState::fillNewColumn()
{
    const auto kinds = areaKinds();
    std::vector<std::shared_ptr<Block>> column;
    for (int32_t r = 0; r < 8; ++r)
    {
        auto block = blocks->recycle(nullptr, [] { return rt::make<Block>(); });
        block->revive();
        block->set_x(SPAWNX);
        block->set_y(cellY(r));
        block->isMatched = block->matchedX = block->matchedY = false;
        block->set_isPotion(false);
        setFrame(*block, getFromArrayWithExclusions(kinds, nullptr).value_or(0));
        block->scale->set(0.001, 0.001);
        block->set_alpha(0);
        blocks->add(block);
        column.push_back(block);
    }
    newColumn_ = column;
    pxl::PxTween::num(
        0, 1, 0.33,
        oneShot(&pxl::PxEase::circInOut, later([](PlayState& state) { state.condenseEmptyColumns(); })),
        [column](double v)
        {
            const double s = 0.001 + 0.999 * v;
            for (const auto& block : column)
            {
                block->scale->set(s, s);
                block->set_alpha(v);
            }
        });
}

void PlayState::reset()
{
    swapping = false;
    changingEnv = false;
    combo = 1;
    newCombo = true;
    if (!matchedPotion)
        return;
    castingSpell = true;
    Sounds::play("spell_select");
    std::weak_ptr<PlayState> weak = self();
    openSubState(rt::make<SpellChoiceStandIn>(
        [weak](int32_t choice)
        {
            if (auto state = weak.lock())
                state->returnFromSpellChoice(choice);
        }));
}

// ---------------------------------------------------------------- tubes, queue, scoring, effects

void PlayState::addToTubes(double X, double Y, int32_t monsterId, int32_t count, int32_t extra, bool spell)
{
    std::shared_ptr<Tube> tube;
    for (const auto& t : tubes)
        if (t->get_whichMonster() == monsterId)
        {
            tube = t;
            break;
        }
    if (!tube)
        for (const auto& t : tubes)
            if (t->get_whichMonster() == -1)
            {
                tube = t;
                tube->set_whichMonster(monsterId);
                break;
            }
    if (!tube)
        return;
    const double strength = spell ? count : (count - 3) * (count - 3) + 1;
    const double gain = (extra * 0.05 + strength / 10) * combo;
    showFloatingNumber(X, Y, rt::toString(gain * 100) + "%");
    giveScore(rt::toInt(gain * 150));
    const auto monster = MonsterData::getFromID(monsterId);
    spawnJuice(X + 4, Y + 4, monster ? monster->color.value_or("") : "", tube->get_x() + 4,
               tube->get_y() + 12);
    const double filled = tube->get_fillAmount() + gain;
    if (filled < 1)
    {
        tube->set_fillAmount(filled);
        return;
    }
    monsterQueue.push_back(monsterId);
    tube->set_fillAmount(filled - 1);
    tube->showSpawn();
    Counts::add("monsters_spawned", 1);
    Sounds::play("spawn");
}

void PlayState::showFloatingNumber(double X, double Y, const std::string& text)
{
    auto number = floatingNumbers->recycle(nullptr, [] { return rt::make<FloatingNumber>(); });
    number->start(X, Y, text);
    floatingNumbers->add(number);
}

void PlayState::spawnJuice(double X, double Y, const std::string& color, double toX, double toY)
{
    auto juice = juices->recycle(nullptr, [] { return rt::make<Juice>(); });
    juice->start(X, Y, color, toX, toY);
    juices->add(juice);
}

void PlayState::spawnPop(double X, double Y)
{
    auto pop = pops->recycle(nullptr, [] { return rt::make<Pop>(); });
    if (!pop)
        pop = rt::make<Pop>();
    pop->start(X, Y);
    pops->add(pop);
}

// ---------------------------------------------------------------- not built yet

void PlayState::doCombat(double) {}
void PlayState::nextEnv()
{
    doChangeEnv = false;
}
void PlayState::finishNewEnv()
{
    reset();
}
void PlayState::createHero() {}
void PlayState::createMonster() {}
void PlayState::createBarrier() {}
void PlayState::shuffleMonsters()
{
    castingSpell = false;
    matchedPotion = false;
}
void PlayState::removeMinority()
{
    shuffleMonsters();
}
void PlayState::meteors()
{
    shuffleMonsters();
}
