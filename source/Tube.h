#pragma once
#include "pxl/PxSprite.h"
#include "pxl/group/PxTypedGroup.h"

#include "runtime/Make.h"
#include "source/MonsterData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// One monster's tube at the top of the board: the monster's portrait over a glass whose liquid
// shows the fill from 0 to 1. A full tube sends its monster into the queue.
class Tube : public pxl::PxTypedGroup<pxl::PxSprite>
{
public:
    struct FillRect
    {
        double x = 0, y = 9, width = 4, height = 2;
    };

    std::array<uint32_t, 7> colors;
    std::shared_ptr<pxl::PxSprite> tube;
    // A 4 by 11 canvas painted white where filled, tinted when drawn.
    std::shared_ptr<pxl::PxSprite> fill;
    std::shared_ptr<pxl::PxSprite> portrait;
    std::optional<MonsterData> monsterData;
    FillRect fillRect;
    std::shared_ptr<pxl::PxSprite> spawn;

    Tube(rt::MakeToken, double X, double Y);
    void init() override;

    double get_x() const { return x_; }
    double set_x(double value);
    double get_y() const { return y_; }
    double set_y(double value);
    int32_t get_whichMonster() const { return whichMonster_; }
    // -1 frees the tube; an id shows the portrait and a two-pixel base of liquid. The fill stays.
    int32_t set_whichMonster(int32_t id);
    double get_fillAmount() const { return fillAmount_; }
    // Clamps to 0..1; the liquid is the bottom floor(9a + 2) rows of the canvas.
    double set_fillAmount(double amount);

    void showSpawn();
    void draw() override;

protected:
    double x_ = 0;
    double y_ = 0;
    int32_t whichMonster_ = -1;
    double fillAmount_ = 0;

    void clearFill();
    void paintFillRect();
};
