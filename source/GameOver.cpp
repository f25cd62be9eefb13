/*
 * Runs the end-of-game screen as a chain of callbacks. The constructor builds the parts, create
 * gathers the statistics and starts a flash, and the dimmer, frame and picture then fade in one
 * after another. From showScene on two lines run side by side: a timer lists the statistics and
 * ends by building the initials entry, while the picture's animation plays and its end sets ready.
 * confirm saves and sends, and scoresGot, reached by answer or time-out, switches the state. The
 * callbacks hold weak pointers, so one that fires after the screen has gone does nothing.
 */
#include "source/GameOver.h"

#include "source/Counts.h"
#include "source/Globals.h"
#include "source/HiScoreState.h"
#include "source/Sounds.h"
#include "source/TweenPresets.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/math/PxMath.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/util/PxAxes.h"
#include "pxl/util/PxSave.h"
#include "pxl/util/PxTimer.h"
#include "pxl/util/PxUnicodeUtil.h"
#include "quorlib/QuorAPI.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>

namespace
{
using pxl::PxKey;

// The index is the letter's value throughout: blank is 0, A to Z are 1 to 26, 0 to 9 are 27 to 36
// and ! is 37. The blank has to stay first, because the constructor turns the -1 of an unknown
// letter into 0.
const std::vector<std::string>& alphabet()
{
    static const std::vector<std::string> table = []
    {
        std::vector<std::string> letters{" "};
        for (char c = 'A'; c <= 'Z'; ++c)
            letters.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c)
            letters.emplace_back(1, c);
        letters.emplace_back("!");
        return letters;
    }();
    return table;
}

const std::vector<int32_t> NEXT_LETTER{PxKey::DOWN, PxKey::S};
const std::vector<int32_t> PREVIOUS_LETTER{PxKey::UP, PxKey::W};
const std::vector<int32_t> NEXT_FIELD{PxKey::RIGHT, PxKey::D};
const std::vector<int32_t> PREVIOUS_FIELD{PxKey::LEFT, PxKey::A};
const std::vector<int32_t> ACCEPT{PxKey::X, PxKey::SPACE, PxKey::ENTER};

void shadowed(pxl::PxBitmapText& text, uint32_t color)
{
    text.setBorderStyle(pxl::PxTextBorderStyle::SHADOW, static_cast<int32_t>(color), 1);
}

// The saved initials: text kept under "init" in the game's slot, or nothing.
std::string savedInitials()
{
    if (!Globals::Save || !Globals::Save->data)
        return "";
    const rt::Dynamic& stored = rt::field(*Globals::Save->data, "init");
    return stored.is_string() ? stored.get<std::string>() : "";
}
} // namespace

GameOver::GameOver(bool won, int32_t score_) : pxl::PxSubState()
{
    letters = alphabet();
    font = pxl::PxBitmapFont::fromAngelCode(pxl::GraphicSource("assets/images/simple_font.png"),
                                            "assets/images/simple_font.xml");

    // A saved character outside the alphabet, or a position the saved text does not reach, starts
    // on the blank.
    initVals = {0, 0, 0};
    const std::string saved = savedInitials();
    // A saved "A!" gives 1 and 37; the empty third piece is not found, so its -1 becomes 0.
    // letters must be filled before this, since getVal searches it.
    for (int32_t i = 0; i < 3; ++i)
        initVals[static_cast<size_t>(i)] = std::max(0, getVal(pxl::PxUnicodeUtil::uSub(saved, i, 1)));
    score = score_;

    back = rt::make<pxl::PxSprite>(0, 0);
    // The dimming is in the pixels: 0x66 is 102 of 255, so at full sprite alpha the board lies
    // under 40 percent black.
    back->makeGraphic(pxl::PxG::width, pxl::PxG::height, 0x66000000);
    back->set_alpha(0);
    add(back);

    frame = rt::make<pxl::PxSprite>(0, 0, pxl::GraphicSource("assets/images/screen_frame.png"));
    frame->screenCenter(pxl::PxAxes::XY);
    frame->set_alpha(0);
    add(frame);

    scene = rt::make<pxl::PxSprite>();
    text = rt::make<pxl::PxBitmapText>(pxl::PxBitmapFont::fromAngelCode(
        pxl::GraphicSource("assets/images/fancy_font.png"), "assets/images/fancy_font.xml"));
    text->set_text("");
    shadowed(*text, 0xFF333333);
    text->set_autoSize(false);

    if (won)
    {
        scene->loadGraphic(pxl::GraphicSource("assets/images/victory_scene.png"), true, 110, 40);
        whichText = gameWinText;
        // Fifteen zeros hold the first picture for 15 / 8 = 1.875 seconds. With the 7 frames after
        // them the clip lasts 22 / 8 = 2.75 seconds, and the keys wait for its end.
        std::vector<int32_t> frames(15, 0);
        frames.insert(frames.end(), {1, 2, 3, 4, 5, 6, 0});
        scene->animation->add("play", frames, 8, false);
        // Both title fields are centred on x = 81: 52.5 + 57 / 2 here and 44.5 + 73 / 2 for a lost
        // game.
        text->set_x(52.5);
        text->set_fieldWidth(57);
    }
    else
    {
        scene->loadGraphic(pxl::GraphicSource("assets/images/game_over_scene.png"), true, 110, 40);
        whichText = gameOverText;
        std::vector<int32_t> frames(15, 0);
        frames.insert(frames.end(), {1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6});
        scene->animation->add("play", frames, 8, false);
        text->set_x(44.5);
        text->set_fieldWidth(73);
    }
    scene->set_alpha(0);
    scene->screenCenter(pxl::PxAxes::X);
    scene->set_y(frame->get_y() + 2);
    add(scene);

    text->set_y(scene->get_y() + scene->get_height() - 10);
    add(text);
}

// shared_from_this works only once a shared_ptr owns the object, so this must not be called from
// the constructor; create is the first to use it.
std::shared_ptr<GameOver> GameOver::self()
{
    return std::static_pointer_cast<GameOver>(shared_from_this());
}

void GameOver::create()
{
    pxl::PxSubState::create();
    ready = false;
    back->set_alpha(0);
    scene->set_alpha(0);
    frame->set_alpha(0);

    if (Counts::counts)
        for (const std::string& key : Counts::keys())
        {
            // Works on a copy, as the lookup below needs the key with its underscores. A key A_B
            // with a count of 3 becomes "A B: 3".
            std::string name = key;
            std::replace(name.begin(), name.end(), '_', ' ');
            stats.push_back(name + ": " + rt::toString(Counts::counts->at(key)));
        }
    // Has to come last: showStat turns the last line yellow and then moves on to the initials. It
    // also keeps the list from being empty, in which case the entry would not be built.
    stats.push_back("Final Score: " + std::to_string(score));

    std::weak_ptr<GameOver> weak = self();
    // Forced: a flash still running from before would otherwise drop this one, and with it the
    // whole opening.
    pxl::PxG::camera->flash(
        0xFFFFFFFF, 0.1,
        [weak]
        {
            if (auto screen = weak.lock())
                screen->fadeInBack();
        },
        true);
}

void GameOver::fadeInBack()
{
    std::weak_ptr<GameOver> weak = self();
    pxl::PxTween::tween(back, {{"alpha", 1}}, 0.2,
                        oneShot(&pxl::PxEase::sineIn,
                                [weak](pxl::PxTween*)
                                {
                                    if (auto screen = weak.lock())
                                        screen->fadeInFrame();
                                }));
}

void GameOver::fadeInFrame()
{
    std::weak_ptr<GameOver> weak = self();
    pxl::PxTween::tween(frame, {{"alpha", 1}}, 0.2,
                        oneShot(
                            &pxl::PxEase::sineIn,
                            [weak](pxl::PxTween*)
                            {
                                if (auto screen = weak.lock())
                                    screen->showScene();
                            },
                            0.2));
}

// Starts two independent lines: the statistics timer, which leads to buildEntry, and the picture's
// fade, which leads to playScene. Neither waits for the other, so update has to check for the
// results of both.
void GameOver::showScene()
{
    std::weak_ptr<GameOver> weak = self();
    rt::make<pxl::PxTimer>()->start(0.66,
                                    [weak](pxl::PxTimer* timer)
                                    {
                                        if (auto screen = weak.lock())
                                            screen->showStat(timer);
                                    });
    pxl::PxTween::tween(scene, {{"alpha", 1}}, 0.2,
                        oneShot(
                            &pxl::PxEase::sineOut,
                            [weak](pxl::PxTween*)
                            {
                                if (auto screen = weak.lock())
                                    screen->playScene();
                            },
                            0.2));
}

// Typing "~ Game Over ~" takes ten steps, the first after 0.66 seconds and the last nine times
// 0.33 later, at about 3.63, just inside the 3.75 seconds of its clip. The clip for a win ends at
// 2.75, before its title is complete at about 3.3, so keys can work while that title is still
// being typed.
void GameOver::playScene()
{
    std::weak_ptr<GameOver> weak = self();
    rt::make<pxl::PxTimer>()->start(0.66,
                                    [weak](pxl::PxTimer* timer)
                                    {
                                        if (auto screen = weak.lock())
                                            screen->advanceText(timer);
                                    });
    scene->animation->play("play", true);
    // After a confirmation the keys must stay off, so an animation that ends then may not set
    // ready again.
    scene->animation->finishCallback = [weak](const std::string&)
    {
        if (auto screen = weak.lock())
            if (!screen->sending_)
                screen->ready = true;
    };
}

// Adds one letter per call and takes the length of the text on the screen as its position, so
// nothing else may write to text. A space goes in together with the letter after it, so that no
// step passes without a visible change: "~" is followed by "~ G". A null timer gives one step and
// no more.
void GameOver::advanceText(pxl::PxTimer* timer)
{
    std::string shown = text->get_text();
    size_t n = shown.size();
    if (n < whichText.size() && whichText[n] == ' ')
        shown += whichText[n++];
    if (n < whichText.size())
        shown += whichText[n];
    text->set_text(shown);
    if (timer && shown.size() < whichText.size())
    {
        std::weak_ptr<GameOver> weak = self();
        timer->start(0.33,
                     [weak](pxl::PxTimer* t)
                     {
                         if (auto screen = weak.lock())
                             screen->advanceText(t);
                     });
    }
}

// Moves the first entry of stats to the screen and restarts the same timer for the next, so the
// list is used up as it is shown. A null timer shows one line and ends the chain there.
void GameOver::showStat(pxl::PxTimer* timer)
{
    if (stats.empty())
        return;
    auto line = rt::make<pxl::PxBitmapText>(font);
    shadowed(*line, 0xFF111111);
    line->set_text(stats.front());
    stats.erase(stats.begin());
    line->screenCenter(pxl::PxAxes::X);
    // Rows are 9 pixels apart, from 2 below the picture: the third line, with tCount at 2, sits 2
    // + 18 = 20 below it. After the last line tCount is the free row that buildEntry takes.
    line->set_y(scene->get_y() + scene->get_height() + 2 + 9 * tCount);
    ++tCount;
    add(line);

    if (!timer)
        return;
    std::weak_ptr<GameOver> weak = self();
    if (!stats.empty())
        timer->start(0.33,
                     [weak](pxl::PxTimer* t)
                     {
                         if (auto screen = weak.lock())
                             screen->showStat(t);
                     });
    else
    {
        line->set_color(static_cast<int32_t>(0xFFFFFF00));
        timer->start(0.33,
                     [weak](pxl::PxTimer* t)
                     {
                         if (auto screen = weak.lock())
                             screen->buildEntry(t);
                     });
    }
}

// The label's place depends on its width, so its text must be set before the x positions are
// worked out, and each field's x comes from the one before it. The cursor stays hidden until
// update finds both the entry and ready.
void GameOver::buildEntry(pxl::PxTimer*)
{
    auto label = rt::make<pxl::PxBitmapText>(font);
    shadowed(*label, 0xFF111111);
    label->set_text("Enter Initials:");
    label->set_y(scene->get_y() + scene->get_height() + 2 + 9 * tCount);
    add(label);

    txtInits.clear();
    for (int32_t i = 0; i < 3; ++i)
    {
        auto field = rt::make<pxl::PxBitmapText>(font);
        field->set_alignment("center");
        field->set_autoSize(false);
        field->set_fieldWidth(5);
        field->set_text(letters[static_cast<size_t>(initVals[static_cast<size_t>(i)])]);
        field->set_y(label->get_y());
        shadowed(*field, 0xFF111111);
        txtInits.push_back(field);
        add(field);
    }

    // The 27 pixels are the gap of 4, two steps of 9 and the last field's width, so the label and
    // the three letters are centred together.
    label->set_x(pxl::PxG::width * 0.5 - (label->get_width() + 27) * 0.5);
    txtInits[0]->set_x(label->get_x() + label->get_width() + 4);
    txtInits[1]->set_x(txtInits[0]->get_x() + 9);
    txtInits[2]->set_x(txtInits[1]->get_x() + 9);

    cursor = rt::make<pxl::PxBitmapText>(font);
    cursor->set_alignment("center");
    cursor->set_y(txtInits[0]->get_y() + txtInits[0]->get_height());
    cursor->set_autoSize(false);
    cursor->set_fieldWidth(5);
    cursor->set_text("^");
    cursor->set_visible(false);
    shadowed(*cursor, 0xFF111111);
    cursor->set_x(txtInits[static_cast<size_t>(sel)]->get_x());
    add(cursor);
}

void GameOver::update(double elapsed)
{
    pxl::PxSubState::update(elapsed);
    // The entry is normally built before the picture's animation ends; if it is not yet there,
    // the keys wait for it.
    if (!ready || !cursor || txtInits.size() != 3 || !pxl::PxG::keys)
        return;
    cursor->set_visible(true);

    const auto& keys = *pxl::PxG::keys;
    const int32_t lastLetter = static_cast<int32_t>(letters.size()) - 1;
    // A reference, so the changes below go straight into initVals. wrap keeps the value within 0
    // to 37: a step past ! gives 38, which comes back to the blank, and a step before the blank
    // gives !.
    auto& value = initVals[static_cast<size_t>(sel)];
    if (keys.anyJustPressed(NEXT_LETTER))
    {
        value = pxl::PxMath::wrap(value + 1, 0, lastLetter);
        updateInits();
        Sounds::play("click", 0.2);
    }
    else if (keys.anyJustPressed(PREVIOUS_LETTER))
    {
        value = pxl::PxMath::wrap(value - 1, 0, lastLetter);
        updateInits();
        Sounds::play("click", 0.2);
    }
    else if (keys.anyJustPressed(NEXT_FIELD))
        nextField();
    else if (keys.anyJustPressed(PREVIOUS_FIELD))
    {
        sel = pxl::PxMath::wrap(sel - 1, 0, 2);
        updateCursor();
        Sounds::play("swap", 0.2);
    }
    else if (keys.anyJustPressed(ACCEPT))
    {
        // Accepting a letter before the last only moves on to the next.
        if (sel < 2)
            nextField();
        else
            confirm();
    }
}

void GameOver::nextField()
{
    sel = pxl::PxMath::wrap(sel + 1, 0, 2);
    updateCursor();
    Sounds::play("swap", 0.2);
}

// The keys go off before the score is sent, so a second press cannot send it again. The initials
// are stored before the wait for the service, so keeping them does not depend on its answer.
void GameOver::confirm()
{
    Sounds::play("match", 0.5);
    cursor->set_visible(false);
    ready = false;
    sending_ = true;

    const std::string sent = initials();
    if (Globals::Save && Globals::Save->data && Globals::Save->data->is_object())
    {
        (*Globals::Save->data)["init"] = sent;
        Globals::Save->flush();
    }

    std::weak_ptr<GameOver> weak = self();
    // The service client gives up on a packet only after several long exchanges; the player is
    // not kept waiting that long.
    answerTimer_ = rt::make<pxl::PxTimer>();
    // Started before the request, so an answer that comes at once finds a timer to cancel. The
    // empty Dynamic stands for no answer and makes scoresGot ask noteWithoutAnswer what to say.
    answerTimer_->start(ANSWER_TIMEOUT,
                        [weak](pxl::PxTimer*)
                        {
                            if (auto screen = weak.lock())
                                screen->scoresGot(rt::Dynamic());
                        });
    scoreID_ = quorlib::QuorAPI::sendScore(score, sent,
                                           [weak](const rt::Dynamic& answer)
                                           {
                                               if (auto screen = weak.lock())
                                                   screen->scoreSent(answer);
                                           });
    // Without a service there is nothing to wait for, so no message is made. The text takes the
    // row of the cursor, which has just been hidden.
    if (quorlib::QuorAPI::get_serviceState() != quorlib::QuorAPI::ServiceState::None && cursor)
    {
        sendingText_ = rt::make<pxl::PxBitmapText>(font);
        shadowed(*sendingText_, 0xFF111111);
        sendingText_->set_text("Sending score...");
        sendingText_->set_y(cursor->get_y());
        sendingText_->screenCenter(pxl::PxAxes::X);
        add(sendingText_);
    }
}

std::vector<std::string> GameOver::noteWithoutAnswer(const std::string& scoreID)
{
    using quorlib::QuorAPI;
    switch (QuorAPI::get_serviceState())
    {
    case QuorAPI::ServiceState::None:
        return {"No online table"};
    case QuorAPI::ServiceState::Unreachable:
    case QuorAPI::ServiceState::Untrusted:
        // Only this score in the slot as last written goes out with a later run.
        return {"Can't reach the service",
                QuorAPI::isKept(scoreID) ? "Score kept, sent later" : "Score not kept"};
    default:
        return {};
    }
}

// An empty text, or one of several characters, matches nothing and gives -1, which must not reach
// initVals.
int32_t GameOver::getVal(const std::string& letter) const
{
    auto found = std::find(letters.begin(), letters.end(), letter);
    return found == letters.end() ? -1 : static_cast<int32_t>(found - letters.begin());
}

// Does nothing before buildEntry, while txtInits is still empty.
void GameOver::updateInits()
{
    for (size_t i = 0; i < txtInits.size() && i < initVals.size(); ++i)
        txtInits[i]->set_text(letters[static_cast<size_t>(initVals[i])]);
}

void GameOver::updateCursor()
{
    if (cursor && static_cast<size_t>(sel) < txtInits.size())
        cursor->set_x(txtInits[static_cast<size_t>(sel)]->get_x());
}

// Blanks are kept, so three values give three characters: 1, 0 and 37 make "A !".
std::string GameOver::initials() const
{
    std::string result;
    for (int32_t value : initVals)
        result += letters[static_cast<size_t>(value)];
    return result;
}

void GameOver::scoreSent(const rt::Dynamic& answer)
{
    scoresGot(answer);
}

void GameOver::scoresGot(const rt::Dynamic& answer)
{
    if (leaving_)
        return;
    // Set before the flash rather than at its end, so that an answer and a time-out close together
    // cannot switch the state twice.
    leaving_ = true;
    if (answerTimer_)
        answerTimer_->cancel();

    std::weak_ptr<GameOver> weak = self();
    // The flash calls this after scoresGot has returned, so the answer is copied, not held by
    // reference. The note is worked out now, from what the service client knows at this moment,
    // while the initials and score are read from the screen at the switch.
    auto leave =
        [weak, answer, note = answer.is_null() ? noteWithoutAnswer(scoreID_) : std::vector<std::string>()]
    {
        if (auto screen = weak.lock())
            pxl::PxG::switchState(rt::make<HiScoreState>(answer, screen->initials(), screen->score, note));
    };
    if (!pxl::PxG::camera)
    {
        leave();
        return;
    }
    // Forced as in create: leaving_ is already set, so if this flash were dropped no later call
    // could leave the screen.
    pxl::PxG::camera->flash(0xFFFFFFFF, 0.1, leave, true);
}

void GameOver::destroy()
{
    // An answer or time-out that comes after this screen has gone leads nowhere.
    leaving_ = true;
    // Cancelled before it is let go, so that it does not run on for the rest of its 15 seconds.
    if (answerTimer_)
        answerTimer_->cancel();
    answerTimer_ = nullptr;
    pxl::PxSubState::destroy();
}
