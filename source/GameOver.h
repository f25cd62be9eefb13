#pragma once
#include "pxl/PxSubState.h"

#include "runtime/Dynamic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pxl
{
class PxBitmapFont;
class PxBitmapText;
class PxSprite;
class PxTimer;
} // namespace pxl

// The overlay that ends a game, won or lost. It dims the frozen board, shows a picture, types the
// title, lists the game's statistics and the final score, then takes three initials from the
// keyboard. Confirming stores them, sends the score with them to the web service (saying so on
// the screen) and, once the service has answered, moves on to the high-score table; without an
// answer the table says what became of the score when the client knows (no service, or one that
// cannot be reached, and whether the score waits in the save slot).
//
// The opening is a chain of tween and timer completions; `ready` is set only when the picture's
// animation has ended, and cleared by the confirmation so no key acts twice.
class GameOver : public pxl::PxSubState
{
    RT_CLASS(GameOver, pxl::PxSubState, "GameOver")

public:
    // Seconds the screen waits for the service after the confirmation. Without an answer by then
    // it goes on to the table with no answer; one that comes later is ignored.
    static inline double ANSWER_TIMEOUT = 15;

    std::vector<std::string> letters;
    std::shared_ptr<pxl::PxSprite> back;
    std::shared_ptr<pxl::PxSprite> frame;
    bool ready = false;
    std::shared_ptr<pxl::PxSprite> scene;
    std::shared_ptr<pxl::PxBitmapText> text;
    std::string gameOverText = "~ Game Over ~";
    std::string gameWinText = "~ Victory ~";
    std::string whichText;
    int32_t tCount = 0;
    int32_t score = 0;
    std::vector<std::string> stats;
    std::vector<std::shared_ptr<pxl::PxBitmapText>> txtInits;
    // Always valid indexes into `letters`.
    std::vector<int32_t> initVals;
    std::shared_ptr<pxl::PxBitmapText> cursor;
    int32_t sel = 0;
    std::shared_ptr<pxl::PxBitmapFont> font;

    GameOver(bool won, int32_t score);

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // The index of the letter in `letters`, -1 when it is not there.
    int32_t getVal(const std::string& letter) const;
    void advanceText(pxl::PxTimer* timer);
    void showStat(pxl::PxTimer* timer);
    void updateInits();
    void updateCursor();
    void scoreSent(const rt::Dynamic& answer);
    // Runs once: the first of the answer and the time-out to arrive leads to the table.
    void scoresGot(const rt::Dynamic& answer);

    // The three letters as they stand.
    std::string initials() const;
    // True from the confirmation on, once the score has been handed to the service client.
    bool get_sending() const { return sending_; }
    bool get_leaving() const { return leaving_; }
    // The line under the letters that says the score is being sent; null before that.
    const std::shared_ptr<pxl::PxBitmapText>& get_sendingText() const { return sendingText_; }
    // What the table says about the score of that request when no answer came, from what the
    // service client knows: nothing when the service was reached (or nothing is known yet).
    static std::vector<std::string> noteWithoutAnswer(const std::string& scoreID);

private:
    std::shared_ptr<GameOver> self();
    void buildEntry(pxl::PxTimer* timer);
    void nextField();
    void confirm();
    void fadeInBack();
    void fadeInFrame();
    void showScene();
    void playScene();

    std::shared_ptr<pxl::PxTimer> answerTimer_;
    std::shared_ptr<pxl::PxBitmapText> sendingText_;
    // The request that sends the score, once confirmed.
    std::string scoreID_;
    bool sending_ = false;
    bool leaving_ = false;
};
