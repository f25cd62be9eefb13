#pragma once
#include "pxl/PxSprite.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxRect.h"

#include <cstdint>
#include <memory>

namespace pxl
{
class PxSliceSprite;
}

// One card of the spell choice: a golden frame with the black picture of its spell on it. The two
// parts move and fade together through the card's own x, y and alpha, which tweens reach by name.
class SpellCard : public pxl::PxTypedGroup<pxl::PxSprite>
{
    RT_CLASS(SpellCard, pxl::PxTypedGroup<pxl::PxSprite>, "SpellCard")

public:
    // Logical size: the sparkles are placed with it. The frame is drawn 2 pixels larger each way.
    double width = 42;
    double height = 42;
    std::shared_ptr<pxl::PxSliceSprite> back;
    std::shared_ptr<pxl::PxSprite> symbol;
    // 0 juggler (shuffle), 1 injustice (removal of one kind), 2 striking balls (meteors); any other
    // number shows the frame alone.
    int32_t whichCard = -1;

    explicit SpellCard(int32_t which = -1);

    // The picture path of a card number, or null for a number without one.
    static const char* pictureOf(int32_t which);

    double get_x() const { return x_; }
    double set_x(double value);
    double get_y() const { return y_; }
    double set_y(double value);
    double get_alpha() const { return alpha_; }
    // Clamped to 0..1.
    double set_alpha(double value);

    static void defineProperties(rt::PropertyTable<SpellCard>& table);

protected:
    double x_ = 0;
    double y_ = 0;
    double alpha_ = 1;
    // The frame's slice rectangle; the nine-slice sprite keeps a pointer to it.
    pxl::PxRect sliceRect_{7, 7, 41, 17};
};
