/*
 * Runs one game: update() reads input and starts moves, and chains of tweens carry each move out.
 * A swap, a refill or a spell leads to findMatches(), destroyMatches(), checkGravity() and
 * condenseEmptyColumns(), which loop back to findMatches() until a search finds nothing; then
 * reset() frees the board, or finishNewEnv() opens the next area. The flags ready, changingEnv,
 * swapping and castingSpell hold back input and combat meanwhile, so a path that sets one must
 * reach the code that clears it. Board holds the cells and Battle the fight, which reports back
 * through hooks.
 */
#include "source/PlayState.h"

#include "source/AreaMap.h"
#include "source/Barrier.h"
#include "source/Battle.h"
#include "source/Block.h"
#include "source/ComboDisplay.h"
#include "source/Counts.h"
#include "source/Environment.h"
#include "source/Explosion.h"
#include "source/FieldFrames.h"
#include "source/FloatingNumber.h"
#include "source/GameFonts.h"
#include "source/GameOver.h"
#include "source/Juice.h"
#include "source/KindShuffle.h"
#include "source/Later.h"
#include "source/Meteor.h"
#include "source/MonsterData.h"
#include "source/MonsterQueue.h"
#include "source/PauseScreen.h"
#include "source/Pop.h"
#include "source/ProgressMeter.h"
#include "source/ScoreDisplay.h"
#include "source/Sounds.h"
#include "source/SpellChoice.h"
#include "source/Transformer.h"
#include "source/Tube.h"
#include "source/TweenPresets.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/effects/PxFlicker.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "pxl/math/PxRect.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/tile/PxTileblock.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/ui/PxBar.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxTimer.h"
#include "quorlib/TitleCase.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>

// battleHooks() just stores this in the lambdas, so it may run while the members are still being
// built. The hooks themselves use progress, backdrop and heroCounter, which createUI() makes, so
// the battle must not call them before that.
PlayState::PlayState() : board(rt::make<Board>()), battle(rt::make<Battle>(battleHooks())) {}

// The battle lives inside this state, so its hooks may hold the state itself.
Battle::Hooks PlayState::battleHooks()
{
    return {
        .firstMatchMade = [this] { return firstMatch; },
        .progress = [this] { return progress->get_progress(); },
        .advance =
            [this](double amount)
        {
            progress->set_progress(progress->get_progress() + amount);
            // The view is given what the meter now holds, not the raw sum, so the two show the
            // same progress.
            backdrop->set_progress(progress->get_progress());
        },
        .areaCrossed = [this] { doChangeEnv = true; },
        .heroArrives =
            [this](int32_t heroesLeft)
        {
            heroCounter->set_text("*" + std::to_string(heroesLeft));
            pxl::PxTween::tween(heroCounter, {{"alpha", 1}}, 0.2, oneShot(&pxl::PxEase::circIn));
        },
        .heroFalls =
            [this](int32_t points)
        {
            giveScore(points);
            pxl::PxTween::tween(heroCounter, {{"alpha", 0}}, 0.2, oneShot(&pxl::PxEase::circOut));
        },
        .won =
            [this](int32_t bonus)
        {
            // The score display is not told of the bonus.
            score = rt::add32(score, bonus);
            // The bonus is added before this line, so the end screen gets the full total.
            openSubState(rt::make<GameOver>(true, score));
        },
    };
}

void PlayState::defineProperties(rt::PropertyTable<PlayState>& table)
{
    // The name must stay equal to the string handed to refillBar in createUI(), because the bar
    // finds the value through this table.
    table.number("refillTimer", &PlayState::refillTimer, &PlayState::refillTimer);
}

std::shared_ptr<PlayState> PlayState::self()
{
    // Needs a shared owner, so neither this nor the helpers built on it can be used from the
    // constructor.
    return std::static_pointer_cast<PlayState>(shared_from_this());
}

pxl::PxTween::Callback PlayState::later(std::function<void(PlayState&)> action)
{
    // The leading :: picks the free function; without it the name would resolve to this method.
    return ::later(std::weak_ptr<PlayState>(self()), std::move(action));
}

// Wraps a per-step action for a tween. The state is held weakly, so a tween that outlives it does
// nothing instead of keeping it alive.
std::function<void(double)> PlayState::stepper(std::function<void(PlayState&, double)> action)
{
    std::weak_ptr<PlayState> weak = self();
    return [weak, action](double value)
    {
        if (auto state = weak.lock())
            action(*state, value);
    };
}

// ---------------------------------------------------------------- start and per-step driver

void PlayState::create()
{
    ready = false;
    Counts::clear();
    Counts::add("monsters_spawned", 0);
    Counts::add("heroes_defeated", 0);
    Counts::add("spells_cast", 0);
    Counts::add("highest_area", 1);
    // Keeps update() from touching the board until the first blocks have landed; the landing step
    // in dropNewBlocks() clears it.
    changingEnv = true;
    // Must precede createUI(), which reads the area's name for the title, and buildGrid(), which
    // gets its kinds from areaKinds().
    thisEnvironment = EnvData::getFromID(currentEnv);
    createUI();
    board->buildGrid(areaKinds());
    selector = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/selecting.png"));
    selector->set_visible(false);
    add(selector);
    selected = rt::make<pxl::PxSprite>(0, 0, std::string("assets/images/selected.png"));
    selected->set_visible(false);
    add(selected);
    // The fighters come after createUI(), which works out HEROSTARTY and MONSTERSTARTY from the
    // finished area view.
    battle->createHero(*this);
    battle->createMonster(*this);
    createBarrier();
    battle->monsterQueue.clear();
    showMap();
    pxl::PxState::create();
    Sounds::playMusic("gameloop");
    std::weak_ptr<PlayState> weak = self();
    // While the one-second fade runs, ready stays false and update() stops after its base call.
    // The opening drop starts when the fade ends, so it is seen in full.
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
    // Hidden at each step and shown again below if the mouse is over a block, so the marker cannot
    // linger on a block the mouse has left.
    selector->set_visible(false);
    // Tested before the other locks, so the game can also be paused during a cascade or an area
    // change.
    if (pxl::PxG::keys && pxl::PxG::keys->anyJustReleased(PauseScreen::KEYS))
    {
        Sounds::play("click", 0.2);
        pauseGame();
        return;
    }
    if (changingEnv)
        return;
    // Stands before the swapping test on purpose: the refill clock keeps running through swaps and
    // cascades, once the first match has been made.
    if (firstMatch)
        refillTimer += elapsed;
    if (swapping || castingSpell)
        return;
    // Reached just when no move or spell is under way, so an area change asked for in the middle
    // of a cascade waits until the board is at rest.
    if (doChangeEnv)
    {
        selector->set_visible(false);
        selected->set_visible(false);
        nextEnv();
        return;
    }
    if (refillTimer >= REFILL_TIME)
    {
        // Locks the board for the drop. The lock is released by reset(), at the end of the chain
        // fillWithNewBlocks(), findMatches(), destroyMatches().
        swapping = true;
        // Subtracts instead of setting 0, so overshoot is kept: if a cascade held the refill back
        // by 1.5 seconds, the next one comes 1.5 seconds sooner.
        refillTimer -= REFILL_TIME;
        fillWithNewBlocks();
        return;
    }
    auto& mouse = pxl::PxG::mouse;
    if (mouse)
        for (const auto& block : *board->blocks->members)
            if (block && block->alive && block->exists && mouse->overlaps(block))
            {
                selector->set_visible(true);
                selector->set_x(block->get_x() - 1);
                selector->set_y(block->get_y() - 1);
                overlappingBlock = block->ID;
                break;
            }
    // A visible selector means the loop above found a block in this very step, so overlappingBlock
    // is current.
    if (selector->visible && mouse && mouse->get_justReleased())
    {
        Sounds::play("click", 0.2);
        // -1 stands for no selection. With one selected, a click on a neighbour swaps the two, and
        // a click on a block that cannot be swapped with it moves the selection there.
        if (selectedBlock == -1)
            selectBlock(overlappingBlock);
        else if (!trySwap(selectedBlock, overlappingBlock))
            selectBlock(overlappingBlock);
    }
    // trySwap() may have set swapping just above. The fight therefore stands still while blocks
    // move, and also during spells and area changes, which return earlier.
    if (!swapping)
        doCombat(elapsed);
}

void PlayState::pauseGame()
{
    if (!ready)
        return;
    // Cleared so that the button and the keys cannot open a second pause screen; the resume
    // callback sets it again.
    ready = false;
    Sounds::play("click", 0.2);
    std::weak_ptr<PlayState> weak = self();
    openSubState(rt::make<PauseScreen>(currentEnv,
                                       [weak]
                                       {
                                           if (auto state = weak.lock())
                                               state->ready = true;
                                       }));
}

void PlayState::returnFromSpellChoice(int32_t choice)
{
    // reset() set castingSpell before the choice was offered. Each of the three spells below ends
    // by clearing it, and until then update() leaves the board and the fight alone.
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

// Keeps the total and its display in step; code that adds to score directly leaves the display
// behind, as the winning bonus does.
void PlayState::giveScore(int32_t amount)
{
    score = rt::add32(score, amount);
    scoreDisp->changeAmount(score);
}

void PlayState::showMap()
{
    // The area change ends the game instead of going past the last area.
    AreaMap::mark(mapPaths, mapPoints, currentEnv);
}

// ---------------------------------------------------------------- layout

void PlayState::createUI()
{
    // The order of the add() calls from here on is the drawing order, so moving one changes what
    // covers what.
    auto wall = rt::make<pxl::PxTileblock>(-3, -2, 170, 130);
    wall->loadTiles(std::string("assets/images/background.png"), 10, 10, 0);
    add(wall);
    auto backing = rt::make<pxl::PxTileblock>(7, 28, 80, 80);
    backing->loadTiles(std::string("assets/images/grid_back.png"), 10, 10, 0);
    add(backing);

    // The blocks go in before the frames, so the frames cover whatever sticks out of the 80 by 80
    // field, such as pieces on their way in from above.
    add(board->blocks);
    pops = rt::make<pxl::PxTypedGroup<Pop>>();
    add(pops);

    // The area change turns the board in diagonal waves from the bottom-left corner; within a
    // diagonal the cells run from the bottom-right one to the top-left one.
    transforms = rt::make<pxl::PxTypedGroup<Transformer>>();
    // c + row is constant along a wave. For d = 2 the cells are (2,0), (1,1), (0,2); for d = 9, c
    // runs from 7 down to 2, six cells. doTrans() walks this list by index and counts on exactly
    // this order.
    for (int32_t d = 0; d <= 14; ++d)
        for (int32_t c = std::min(d, 7); c >= std::max(0, d - 7); --c)
            transforms->add(rt::make<Transformer>(cellX(c), cellY(d - c)));
    add(transforms);

    const FieldFrames frames;
    auto frame = [this, &frames](double X, double Y, int32_t w, int32_t h, double angle)
    {
        auto panel = frames.make(X, Y, w, h, angle);
        add(panel);
        return panel;
    };
    frame(2, -2, 5, 124, 0);
    frame(87, -2, 5, 124, 0);
    frame(5, 108, 84, 30, 0);
    frame(5, -3, 84, 31, 180);

    lich = rt::make<pxl::PxSprite>(8, 18, std::string("assets/images/lich_lord.png"));
    add(lich);
    cauldron = rt::make<pxl::PxSprite>(16, 18);
    cauldron->loadGraphic(std::string("assets/images/cauldron.png"), true, 8, 8);
    cauldron->animation->add("normal", {0});
    // The last frame is 0, the same as in "normal", so the cauldron looks at rest again when the
    // burst has played, with no need to switch back.
    cauldron->animation->add("burst", {1, 2, 3, 4, 5, 0}, 8, false);
    cauldron->animation->play("normal");
    add(cauldron);
    comboDisp =
        rt::make<ComboDisplay>(cauldron->get_x() + cauldron->get_width() / 2 - 4, cauldron->get_y() - 8 - 4);
    add(comboDisp);

    // Six tubes at x 28, 38 and so on up to 78. A tube belongs to no kind while its whichMonster
    // is -1; addToTubes() assigns it on first use.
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

    // A group of its own, so finishNewEnv() can exchange the view inside it without changing what
    // is drawn above or below.
    envLayer = rt::make<pxl::PxTypedGroup<Environment>>();
    add(envLayer);
    backdrop = rt::make<Environment>(battlePanel->get_x() + 2, battlePanel->get_y() + 5, currentEnv);
    envLayer->add(backdrop);

    envTitle = rt::make<pxl::PxBitmapText>(GameFonts::fancy());
    envTitle->set_x(backdrop->get_x());
    envTitle->set_y(backdrop->get_y() + backdrop->get_height());
    envTitle->set_autoSize(false);
    envTitle->set_fieldWidth(static_cast<int32_t>(backdrop->get_width()));
    envTitle->set_alignment(pxl::PxTextAlign::CENTER);
    envTitle->set_text(
        quorlib::TitleCase::toTitleCase(thisEnvironment ? thisEnvironment->name.value_or("") : ""));
    envTitle->set_borderStyle(pxl::PxTextBorderStyle::SHADOW);
    envTitle->set_borderColor(static_cast<int32_t>(0xFF333333));
    envTitle->set_borderSize(1);
    add(envTitle);

    progress = rt::make<ProgressMeter>(backdrop->get_x(), envTitle->get_y() + envTitle->get_height());
    progress->whichEnv = currentEnv;
    add(progress);

    heroCounter = rt::make<pxl::PxBitmapText>(GameFonts::tinyDigits());
    heroCounter->set_autoSize(false);
    heroCounter->set_fieldWidth(30);
    heroCounter->set_alignment(pxl::PxTextAlign::RIGHT);
    heroCounter->set_borderColor(static_cast<int32_t>(0xFF333333));
    heroCounter->set_borderStyle(pxl::PxTextBorderStyle::OUTLINE);
    heroCounter->set_borderSize(1);
    heroCounter->set_text("*20");
    // Stays invisible until the battle's heroArrives hook fades it in and writes the real count.
    heroCounter->set_alpha(0);
    heroCounter->set_x(backdrop->get_x() + backdrop->get_width() - 31);
    // Uses the text's own height, so font, border and text have to be set before this.
    heroCounter->set_y(backdrop->get_y() + backdrop->get_height() - heroCounter->get_height() + 1);
    add(heroCounter);

    // The fighters stand one pixel above the bottom edge of the area view.
    MONSTERSTARTY = HEROSTARTY = rt::toInt(backdrop->get_y() + backdrop->get_height() - 8 - 1);

    battle->createMarks(*this);

    // The bar reads refillTimer by name at every update.
    refillBar = rt::make<pxl::PxBar>(7, 110, pxl::PxBarFillDirection::LEFT_TO_RIGHT, 80, 10, self(),
                                     "refillTimer", 0, REFILL_TIME, true);
    refillBar->createImageBar(std::string("assets/images/refill_empty.png"),
                              std::string("assets/images/refill_fill.png"));
    add(refillBar);

    // Made once and used again for each cast. meteors() pairs sprMeteors[i] with explosions[i],
    // and its target count is limited by the length of both lists.
    for (int32_t i = 0; i < 3; ++i)
    {
        sprMeteors.push_back(rt::make<Meteor>());
        add(sprMeteors.back());
    }
    for (int32_t i = 0; i < 3; ++i)
    {
        explosions.push_back(rt::make<Explosion>());
        add(explosions.back());
    }

    AreaMap::build(*this, mapPaths, mapPoints);

    std::weak_ptr<PlayState> weak = self();
    pauseButton = rt::make<pxl::PxSpriteButton>(pxl::PxG::width - 12, pxl::PxG::height - 14, nullptr,
                                                [weak]
                                                {
                                                    if (auto state = weak.lock())
                                                        state->pauseGame();
                                                });
    pauseButton->loadGraphic(std::string("assets/images/pause_button.png"), true, 10, 12);
    add(pauseButton);

    // Added last, so the juice flies over everything else from the board to the tubes and from the
    // tubes to the area view.
    juices = rt::make<pxl::PxTypedGroup<Juice>>();
    add(juices);
}

// ---------------------------------------------------------------- refill and drop-in

std::vector<int32_t> PlayState::areaKinds() const
{
    // Names without a row in the monster table are skipped, and with no area the list is empty.
    // The ids keep the order of the area's own list.
    std::vector<int32_t> kinds;
    if (thisEnvironment)
        for (const auto& name : thisEnvironment->monsters)
            if (auto monster = MonsterData::getFromName(name))
                kinds.push_back(monster->id);
    return kinds;
}

void PlayState::fillWithNewBlocks()
{
    board->fillHoles(areaKinds());
    dropNewBlocks();
}

void PlayState::dropNewBlocks()
{
    // The new blocks are lifted before the tween starts, so they are not seen at rest in their
    // cells first.
    board->liftNew();
    Sounds::play("new_blocks");
    // The drop that opens the game lands with changingEnv still set: it clears the flag and
    // searches for no matches. Refills and new areas land with it cleared and go on to
    // findMatches(), whose chain ends in reset() and unlocks the board.
    auto landed = later(
        [](PlayState& state)
        {
            state.board->landNew();
            if (state.changingEnv)
                state.changingEnv = false;
            else
                state.findMatches();
        });
    pxl::PxTween::num(0, 1, 0.66, oneShot(&pxl::PxEase::quadIn, landed),
                      stepper([](PlayState& state, double v) { state.board->dropNew(v); }));
}

// ---------------------------------------------------------------- swaps and matches

void PlayState::selectBlock(int32_t id)
{
    // The block may be gone by now; then the earlier selection stays as it was.
    auto block = board->blockWithID(id);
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
    auto p = board->blockWithID(first);
    auto q = board->blockWithID(second);
    if (!p || !q)
        return false;
    // Neighbours are exactly 10 pixels apart on one axis and level on the other. A block at 40, 50
    // can swap with one at 50, 50 but not with one at 50, 60. The exact comparisons count on
    // blocks resting precisely on the grid.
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
    // Both ids are dropped, so the next click starts a fresh selection instead of pairing with a
    // block of this swap.
    selectedBlock = -1;
    overlappingBlock = -1;
    swapping = true;
    Sounds::play("swap");
    // The starting places are copied because the blocks move during the tween, and each step is
    // worked out from where they began.
    const double fx = first->get_x(), fy = first->get_y(), sx = second->get_x(), sy = second->get_y();
    auto swapped = later(
        [](PlayState& state)
        {
            // A player's move starts a new chain: combo back to 1, and potions matched earlier no
            // longer count. Nothing here swaps the blocks back, so a move without a match stays on
            // the board.
            state.combo = 1;
            state.newCombo = true;
            state.matchedPotion = false;
            state.findMatches();
        });
    pxl::PxTween::num(0, 1, 0.33, oneShot(&pxl::PxEase::circInOut, swapped),
                      stepper([first, second, fx, fy, sx, sy](PlayState& state, double v)
                              { state.board->stepSwap(first, second, fx, fy, sx, sy, v); }));
}

void PlayState::findMatches()
{
    // Set here as well, because searches also follow drops and the waves of an area change, not
    // just swaps.
    swapping = true;
    const std::vector<MatchRecord> records = board->search();
    anyMatches = !records.empty();

    const auto monsterRuns = std::count_if(records.begin(), records.end(),
                                           [](const MatchRecord& m) { return !m.potion && !m.skull; });
    // Runs found together reward each other: with three monster runs extra is 2, which adds 2 *
    // 0.05 = 0.1 to the gain of each before the combo factor. With no monster run it is -1, but
    // creditRun() then passes it to no tube.
    const auto extra = static_cast<int32_t>(monsterRuns) - 1;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const MatchRecord& m = records[i];
        // The combo moves once per search, not once per run. The first search with a match after a
        // move uses up newCombo and leaves combo at 1; the next raises it to 2 and shows it.
        // Matches of an area change leave it alone.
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
        creditRun(m, extra, false);
    }
    // Called even with no records, because destroyMatches() is also what ends the chain.
    destroyMatches();
}

void PlayState::creditRun(const MatchRecord& m, int32_t extra, bool spell)
{
    if (m.potion)
    {
        // Read by reset() when the cascade is over, so the spell is offered after the board has
        // settled. Three potions at combo 2 score 3 * 2 * 10 = 60.
        matchedPotion = true;
        giveScore(rt::mul32(rt::mul32(m.count, combo), 10));
        Sounds::play("potion", 0.66);
    }
    else if (m.skull)
    {
        // Skulls fill no tube. Three of them at combo 2 score 3 * 2 * 2 = 12.
        giveScore(rt::mul32(rt::mul32(m.count, combo), 2));
        Sounds::play("skull_crush", 0.33);
    }
    else
    {
        addToTubes(m.sourceX, m.sourceY, m.whichMonster, m.count, extra, spell);
        Sounds::play("match", 0.66);
    }
}

// Works from anyMatches, which the caller must have set: findMatches() does so from its search,
// the spells from the pieces they struck.
void PlayState::destroyMatches()
{
    if (!anyMatches)
    {
        // The chain's one exit. During an area change it means the old board has nothing left to
        // clear, otherwise that the move is over.
        if (changingEnv)
            finishNewEnv();
        else
            reset();
        return;
    }
    // Starts the refill clock in update(); the battle asks for the same flag through its
    // firstMatchMade hook.
    firstMatch = true;
    cauldron->animation->play("burst", true);
    // The pops are placed now, while the matched blocks still exist; removeMatches() takes them
    // away after the shrink.
    board->forLiveBlocks(
        [this](const std::shared_ptr<Block>& block)
        {
            if (block->isMatched)
                spawnPop(block->get_x(), block->get_y());
        });
    auto removed = later(
        [](PlayState& state)
        {
            state.board->removeMatches();
            state.checkGravity();
        });
    pxl::PxTween::num(1, 0.001, 0.33, oneShot(&pxl::PxEase::circInOut, removed),
                      stepper([](PlayState& state, double v) { state.board->shrinkMatches(v); }));
}

// ---------------------------------------------------------------- gravity, columns, end of a move

void PlayState::checkGravity()
{
    // Each round lowers the loose blocks by one cell, 10 pixels in 0.1 seconds, and then asks
    // again. A block above three holes takes three rounds, or 0.3 seconds.
    if (!board->markFalling())
    {
        // During an area change the board is meant to empty, so no new columns are brought in; it
        // is just searched again.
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
            state.board->landFalling();
            state.checkGravity();
        });
    pxl::PxTween::num(0, 10, 0.1, oneShot(&pxl::PxEase::cubeOut, fell),
                      stepper([](PlayState& state, double v) { state.board->stepFalling(v); }));
}

void PlayState::condenseEmptyColumns()
{
    // Handles one empty column per round and comes back here through fillNewColumn() until none is
    // left, then searches again, since the shifted and new blocks may have formed matches.
    const int32_t empty = board->emptyColumn();
    if (empty < 0)
    {
        findMatches();
        return;
    }
    // Column 0 has nothing beyond it to shift, so it is filled straight away.
    if (empty == 0)
    {
        fillNewColumn();
        return;
    }
    // Blocks are marked before the tween, and landShifting() settles them before the new column is
    // made, so the freed column is really empty by then.
    board->markShifting(cellX(empty));
    auto shifted = later(
        [](PlayState& state)
        {
            state.board->landShifting();
            state.fillNewColumn();
        });
    pxl::PxTween::num(0, 10, 0.33, oneShot(&pxl::PxEase::cubeInOut, shifted),
                      stepper([](PlayState& state, double v) { state.board->stepShifting(v); }));
}

void PlayState::fillNewColumn()
{
    const auto column = board->newColumn(areaKinds());
    newColumn_ = column;
    pxl::PxTween::num(
        0, 1, 0.33,
        oneShot(&pxl::PxEase::circInOut, later([](PlayState& state) { state.condenseEmptyColumns(); })),
        [column](double v)
        {
            // Runs from 0.001 to 1, so the scale never reaches 0: at v = 0.5 it is 0.5005. The
            // column is captured by value, which keeps its blocks alive for the whole tween.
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
    // The board is free again. The combo starts over here too, so matches made by the next refill
    // count as a new chain.
    swapping = false;
    changingEnv = false;
    combo = 1;
    newCombo = true;
    if (!matchedPotion)
        return;
    // Takes over from swapping as the lock, from the offer of the spells until the chosen one has
    // finished. matchedPotion stays set until then; the spells clear it.
    castingSpell = true;
    Sounds::play("spell_select");
    std::weak_ptr<PlayState> weak = self();
    openSubState(rt::make<SpellChoice>(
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
    // A tube already holding the kind comes first, then the first free one. Checking for a free
    // one first would spread a kind over several tubes.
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
    // With all tubes taken by other kinds the run earns nothing, not even score.
    if (!tube)
        return;
    // Longer runs pay off steeply: 3 blocks give 1, 4 give 2, 5 give 5. A spell credits its pieces
    // one by one with count 1, so the plain count is used.
    const double strength = spell ? count : (count - 3) * (count - 3) + 1;
    // Four blocks with one other run at combo 2: (1 * 0.05 + 2 / 10) * 2 = 0.5. That shows as 50%,
    // scores 75 points and fills half a tube.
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
    battle->monsterQueue.push_back(monsterId);
    // The surplus stays in the tube: 0.8 plus a gain of 0.5 queues one monster and leaves 0.3.
    tube->set_fillAmount(filled - 1);
    tube->showSpawn();
    Counts::add("monsters_spawned", 1);
    Sounds::play("spawn");
}

void PlayState::showFloatingNumber(double X, double Y, const std::string& text)
{
    // Takes a finished number from the group if there is one, and runs the factory otherwise, so
    // the group does not grow with each match.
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

// ---------------------------------------------------------------- the battle

void PlayState::doCombat(double elapsed)
{
    battle->doCombat(elapsed);
}

// ---------------------------------------------------------------- the area change and the barrier

void PlayState::nextEnv()
{
    Sounds::play("finished_area", 0.66);
    if (currentEnv >= EnvData::count() - 1)
    {
        // The heroes have crossed the last area: the game is lost. doChangeEnv stays set; the
        // open screen keeps this state from updating.
        openSubState(rt::make<GameOver>(false, score));
        return;
    }
    // Raised before the map and the counter are updated. The index starts at 0 and the counter at
    // 1, so index 3 is reported as area 4.
    ++currentEnv;
    Counts::increaseIfHigher("highest_area", currentEnv + 1);
    showMap();
    // Stops refills, input and combat from here until finishNewEnv() has faded in the new view.
    changingEnv = true;
    doChangeEnv = false;
    // Start is the index of the next cell and End the size of the wave minus one, so the first
    // wave is the single cell 0.
    transFormStart = 0;
    transFormEnd = 0;
    auto timer = rt::make<pxl::PxTimer>();
    doTrans(*timer);
}

// Runs one wave and restarts the timer for the next. The waves are cell 0, cells 1 to 2, 3 to 5,
// and so on to the eight cells 28 to 35, then seven cells 36 to 42, and down to cell 63 alone: 15
// waves, 0.1 seconds apart.
void PlayState::doTrans(pxl::PxTimer& timer)
{
    const auto& cells = *transforms->members;
    for (int32_t i = transFormStart; i <= transFormStart + transFormEnd; ++i)
    {
        if (i < 0 || i >= static_cast<int32_t>(cells.size()) || !cells[static_cast<size_t>(i)])
            continue;
        const auto& cell = cells[static_cast<size_t>(i)];
        cell->start();
        // Potions keep their kind; other blocks become skulls, which the search after the last
        // wave can then match and clear.
        if (auto block = board->findBlock(cell->get_x(), cell->get_y()); block && !block->get_isPotion())
        {
            Sounds::play("to_skull", 0.2);
            block->set_skull(true);
        }
    }
    // Must come before the size changes, since it needs the size of the wave just played.
    transFormStart += transFormEnd + 1;
    // 36 cells make the waves up to the long diagonal; the waves shrink after it.
    if (transFormStart >= 36)
        --transFormEnd;
    else
        ++transFormEnd;
    // After cell 63 the size drops from 0 to -1 and the waves are done. Potions matched while the
    // old board clears can still bring a spell, because matchedPotion is not cleared again before
    // the new board settles.
    if (transFormEnd < 0)
    {
        matchedPotion = false;
        combo = 1;
        newCombo = true;
        findMatches();
        return;
    }
    std::weak_ptr<PlayState> weak = self();
    timer.start(0.1,
                [weak](pxl::PxTimer* t)
                {
                    if (auto state = weak.lock())
                        state->doTrans(*t);
                });
}

void PlayState::finishNewEnv()
{
    int32_t sum = 0;
    for (const auto& tube : tubes)
    {
        // currentEnv is already the new area, so it is at least 1. A half-full tube on entering
        // index 2 is worth 10 * 0.5 * 2 = 10 points of barrier health; an empty one gives nothing.
        const int32_t share = rt::toInt(10 * tube->get_fillAmount() * currentEnv);
        if (share > 0)
        {
            const auto monster = MonsterData::getFromID(tube->get_whichMonster());
            spawnJuice(tube->get_x() + 4, tube->get_y() + 12, monster ? monster->color.value_or("") : "",
                       backdrop->get_x() + 30, backdrop->get_y() + 8);
            sum = rt::add32(sum, share);
        }
        // Tubes are freed as well as emptied, since the new area may bring other kinds.
        tube->set_whichMonster(-1);
        tube->set_fillAmount(0);
    }
    if (sum > 0)
    {
        // Set at once, but the barrier rises 0.33 seconds later, after the juice has set off. If
        // the tubes held nothing, the barrier is left as it was.
        barrier->health = sum;
        std::weak_ptr<Barrier> weakBarrier = barrier;
        rt::make<pxl::PxTimer>()->start(0.33,
                                        [weakBarrier](pxl::PxTimer*)
                                        {
                                            if (auto wall = weakBarrier.lock())
                                            {
                                                wall->revive();
                                                Sounds::play("make_barrier", 0.33);
                                            }
                                        });
    }
    // Has to change before fillWithNewBlocks() runs at the end of the fade, because areaKinds()
    // picks the new blocks from it.
    thisEnvironment = EnvData::getFromID(currentEnv);
    envTitle->set_text(
        quorlib::TitleCase::toTitleCase(thisEnvironment ? thisEnvironment->name.value_or("") : ""));
    // Made at the old view's place and faded in over it. backdrop keeps naming the old view until
    // the fade ends.
    auto view = rt::make<Environment>(backdrop->get_x(), backdrop->get_y(), currentEnv);
    envLayer->add(view);
    view->set_alpha(0);
    view->set_progress(0);
    // From area 5 on the meter's goal is a chest instead of a door.
    progress->whichEnv = currentEnv;
    progress->set_progress(0);
    std::weak_ptr<Environment> weakView = view;
    pxl::PxTween::tween(view, {{"alpha", 1}}, 0.5,
                        oneShot(&pxl::PxEase::circInOut, later(
                                                             [weakView](PlayState& state)
                                                             {
                                                                 auto fresh = weakView.lock();
                                                                 if (!fresh)
                                                                     return;
                                                                 state.backdrop->kill();
                                                                 // The new view takes the old one's slot
                                                                 // and leaves the top one it was added in.
                                                                 state.envLayer->remove(fresh, true);
                                                                 // Needs the old view still in the group to find its
                                                                 // slot, so destroying it and renaming backdrop come
                                                                 // after.
                                                                 state.envLayer->replace(state.backdrop,
                                                                                         fresh);
                                                                 pxl::PxDestroyUtil::destroy(state.backdrop);
                                                                 state.backdrop = fresh;
                                                                 state.battle->heroReady = true;
                                                                 // Cleared before the refill, so that the landing
                                                                 // goes on to findMatches(). swapping is still set
                                                                 // from the clearing of the old board and keeps the
                                                                 // board locked until reset().
                                                                 state.changingEnv = false;
                                                                 state.fillWithNewBlocks();
                                                             })));
}

void PlayState::createBarrier()
{
    barrier = rt::make<Barrier>();
    barrier->set_x(backdrop->get_x() + 27);
    barrier->set_y(backdrop->get_y());
    add(barrier);
    // The battle shares this same object, so health set in finishNewEnv() is what the fight sees.
    battle->barrier = barrier;
}

void PlayState::triggerNewEnv()
{
    // Just a request; update() acts on it once no swap, cascade or spell is running.
    doChangeEnv = true;
}

// ---------------------------------------------------------------- spells

void PlayState::creditSpellHits(const std::vector<MatchRecord>& records)
{
    // Each record is one piece, credited at combo 1: a potion is worth 10 points, a skull 2.
    for (const MatchRecord& m : records)
        creditRun(m, 0, true);
}

// The common end of the two striking spells. anyMatches must be set before the call, because no
// search runs here and destroyMatches() relies on it.
void PlayState::handBackSpell(const std::vector<MatchRecord>& records)
{
    newCombo = true;
    combo = 1;
    matchedPotion = false;
    swapping = true;
    creditSpellHits(records);
    destroyMatches();
    // Clearing this last cannot wipe out a new spell. destroyMatches() runs reset() at once only
    // when nothing was struck, and then matchedPotion is still false, so reset() offers none.
    castingSpell = false;
}

void PlayState::shuffleMonsters()
{
    auto shuffle = std::make_shared<KindShuffle>(*board);
    shuffleTimes = 0;
    std::weak_ptr<PlayState> weak = self();
    rt::make<pxl::PxTimer>()->start(
        0.1,
        [weak, shuffle](pxl::PxTimer* timer)
        {
            // The state is locked before the pass, because the shuffle was built on this state's
            // board.
            auto state = weak.lock();
            if (!state)
                return;
            shuffle->pass();
            // Passes one to nine restart the timer and the tenth ends the spell, so it takes ten
            // passes of 0.1 seconds, one second in all. The result is then searched like a
            // player's move.
            if (++state->shuffleTimes > 9)
            {
                state->combo = 1;
                state->newCombo = true;
                state->matchedPotion = false;
                state->swapping = true;
                state->findMatches();
                state->castingSpell = false;
                return;
            }
            timer->reset(0.1);
        },
        1);
}

void PlayState::removeMinority()
{
    std::vector<MatchRecord> records;
    if (thisEnvironment && !thisEnvironment->monsters.empty())
    {
        // The kind is drawn at random from the area's list; how many of it lie on the board plays
        // no part. If none do, the spell strikes nothing and simply ends.
        const auto name = pxl::PxG::random->getObject(thisEnvironment->monsters);
        const auto kind = name ? MonsterData::getFromName(*name) : std::nullopt;
        if (kind)
            board->forLiveBlocks(
                [&](const std::shared_ptr<Block>& block)
                {
                    // Kinds are told apart by picture frame, which equals the monster id. Potions
                    // and skulls are ruled out first, so their frames are not taken for a
                    // monster's.
                    if (!block->get_isPotion() && !block->get_skull() &&
                        block->animation->get_frameIndex() == kind->id)
                        records.push_back(Board::strike(*block));
                });
    }
    anyMatches = !records.empty();
    handBackSpell(records);
}

void PlayState::meteors()
{
    // Targets are cells with more than two neighbours, so a meteor does not waste itself on an
    // empty corner. The points come from a pool and are handed back below.
    std::vector<pxl::PxPoint*> candidates;
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 8; ++r)
            if (board->countNeighbors(c, r) > 2)
                candidates.push_back(pxl::PxPoint::get(c, r));
    // Shuffled, so taking the first three gives a random choice without repeats.
    pxl::PxG::random->shuffle(candidates);

    auto records = std::make_shared<std::vector<MatchRecord>>();
    const auto count = std::min<size_t>({3, candidates.size(), sprMeteors.size(), explosions.size()});
    for (size_t i = 0; i < count; ++i)
    {
        // Column and row are copied out here, which lets the points go back to the pool before the
        // first meteor has landed.
        const auto column = rt::toInt(candidates[i]->get_x());
        const auto row = rt::toInt(candidates[i]->get_y());
        // A piece in two or three struck squares is credited once for each.
        for (int32_t j = column - 1; j <= column + 1; ++j)
            for (int32_t k = row - 1; k <= row + 1; ++k)
                if (auto block = board->at(j, k))
                    records->push_back(Board::strike(*block));

        // The last meteor to land resolves the spell: the third normally, an earlier one when
        // the board offered fewer than three targets, so the board is never left locked.
        const bool resolves = i + 1 == count;
        std::weak_ptr<PlayState> weak = self();
        // Rows count upwards, so a higher row gives a smaller y. Delays of 0, 0.2 and 0.4 seconds
        // plus the one-second fall make the landings come at 1.0, 1.2 and 1.4 seconds.
        sprMeteors[i]->start(SPAWNX + 10.0 * column, SPAWNY - 10.0 * row, 0.2 * static_cast<double>(i),
                             [weak, i, resolves, records]
                             {
                                 auto state = weak.lock();
                                 if (!state)
                                     return;
                                 // The meteor is already dead here, but it keeps its target, which
                                 // places the explosion.
                                 const auto& meteor = state->sprMeteors[i];
                                 state->explosions[i]->start(meteor->targetX, meteor->targetY);
                                 if (i < 2)
                                     Sounds::play("meteor_impact_0" + std::to_string(i + 1), 0.66);
                                 pxl::PxG::camera->shake(0.05, 0.1);
                                 if (resolves)
                                     state->handBackSpell(*records);
                             });
    }
    // Still in time for handBackSpell(): the earliest landing is a second away, and castingSpell
    // keeps other moves from changing the flag until then.
    anyMatches = !records->empty();
    pxl::PxDestroyUtil::putArray(&candidates);
    // With no target no meteor will land to finish the spell, so it is finished here; otherwise
    // castingSpell would stay set and lock the board.
    if (count == 0)
        handBackSpell({});
}
