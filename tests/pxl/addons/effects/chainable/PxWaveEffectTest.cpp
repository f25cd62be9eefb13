#include "pxl/addons/effects/chainable/PxWaveEffect.h"
#include "pxl/math/PxPoint.h"
#include "runtime/Number.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace pxl;

namespace
{

// W × H, every line holding one opaque marker pixel at its start (the left pixel of a row, the top
// pixel of a column), coloured by its index.
std::shared_ptr<displaykit::BitmapData> markers(int32_t w, int32_t h, bool rows)
{
    auto bitmap = displaykit::BitmapData::create(w, h, true, 0);
    const int32_t lines = rows ? h : w;
    for (int32_t i = 0; i < lines; ++i)
        bitmap->setPixel32(rows ? 0 : i, rows ? i : 0, 0xFF000000u | static_cast<uint32_t>(i + 1));
    return bitmap;
}

// Where the marker of line i landed along the line, or -1.
int32_t landed(const displaykit::BitmapData& result, int32_t i, bool rows)
{
    const int32_t length = rows ? result.width() : result.height();
    for (int32_t p = 0; p < length; ++p)
        if (result.getPixel32(rows ? p : i, rows ? i : p) == (0xFF000000u | static_cast<uint32_t>(i + 1)))
            return p;
    return -1;
}

// The shift that the wave gives line i at the given amplitude, placed at whole pixels.
int32_t expectedPlace(const PxWaveEffect& wave, int32_t i, double amplitude)
{
    return rt::toInt(wave.strength + amplitude * wave.calculateOffset(i));
}

} // namespace

TEST(PxWaveEffectTest, DefaultsWidenTheImageAndShiftEveryRowBySine)
{
    PxWaveEffect wave;
    wave.update(0.2);
    EXPECT_DOUBLE_EQ(wave._time, 0.6);
    auto input = markers(32, 16, true);
    auto result = wave.apply(input);
    EXPECT_TRUE(input->disposed());
    EXPECT_EQ(result->width(), 52);
    EXPECT_EQ(result->height(), 16);
    EXPECT_EQ(wave.offset->get_x(), -10);
    EXPECT_EQ(wave.offset->get_y(), 0);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(landed(*result, i, true), expectedPlace(wave, i, 10)) << "row " << i;
    EXPECT_NE(result, wave._pixels);
}

TEST(PxWaveEffectTest, StrengthZeroAndVerticalWaves)
{
    PxWaveEffect flat(PxWaveMode::ALL, 0);
    auto input = markers(8, 6, true);
    auto copy = input->clone();
    auto result = flat.apply(input);
    EXPECT_EQ(result->width(), 8);
    EXPECT_EQ(flat.offset->get_x(), 0);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(result->getPixel32(x, y), copy->getPixel32(x, y));

    PxWaveEffect vertical(PxWaveMode::ALL, 4, 0.5, 3, 5, PxWaveDirection::VERTICAL);
    auto columns = vertical.apply(markers(12, 5, false));
    EXPECT_EQ(columns->width(), 12);
    EXPECT_EQ(columns->height(), 13);
    EXPECT_EQ(vertical.offset->get_y(), -4);
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(landed(*columns, i, false), expectedPlace(vertical, i, 4)) << "column " << i;
}

// A wave without strength (one at rest) gives its input back line for line in every mode and
// direction, whatever its phase, wavelength, interlace or centre line (before, on, past the lines,
// or far beyond them).
TEST(PxWaveEffectTest, AWaveAtRestMovesNoLine)
{
    const PxWaveMode modes[] = {PxWaveMode::ALL, PxWaveMode::START, PxWaveMode::END};
    const double centres[] = {-0.5, 0, 0.3, 0.5, 1, 1.7, 1e6};
    for (const PxWaveMode mode : modes)
        for (const double centre : centres)
            for (const bool rows : {true, false})
            {
                SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " centre " << centre
                                                << (rows ? " rows" : " columns"));
                PxWaveEffect wave(mode, 0, centre, 3, 2,
                                  rows ? PxWaveDirection::HORIZONTAL : PxWaveDirection::VERTICAL, 0.5);
                wave.update(0.37);
                auto input = markers(7, 5, rows);
                auto copy = input->clone();
                auto result = wave.apply(input);
                ASSERT_EQ(result->width(), 7);
                ASSERT_EQ(result->height(), 5);
                for (int32_t y = 0; y < 5; ++y)
                    for (int32_t x = 0; x < 7; ++x)
                        EXPECT_EQ(result->getPixel32(x, y), copy->getPixel32(x, y)) << x << "," << y;
            }
}

// START waves up to the centre line and copies the rest flat; END the reverse, its amplitude
// growing from 0 at the centre line.
TEST(PxWaveEffectTest, StartAndEndFadeTowardsTheCentreLine)
{
    PxWaveEffect start(PxWaveMode::START, 10, 0.5);
    start.update(0.4);
    auto waved = start.apply(markers(4, 100, true));
    for (int32_t i = 0; i < 100; ++i)
    {
        const double amplitude = i <= 50 ? 10 * (1 - i / 50.0) : 0;
        EXPECT_EQ(landed(*waved, i, true), expectedPlace(start, i, amplitude)) << "row " << i;
    }
    EXPECT_EQ(landed(*waved, 50, true), 10);

    PxWaveEffect end(PxWaveMode::END, 10, 0.5);
    end.update(0.4);
    waved = end.apply(markers(4, 100, true));
    for (int32_t i = 0; i < 100; ++i)
    {
        const double amplitude = i >= 50 ? 10 * (1 - (1 - i / 100.0) / 0.5) : 0;
        EXPECT_EQ(landed(*waved, i, true), expectedPlace(end, i, amplitude)) << "row " << i;
    }

    PxWaveEffect beyond(PxWaveMode::END, 10, 1.5);
    beyond.update(0.4);
    waved = beyond.apply(markers(4, 30, true));
    for (int32_t i = 0; i < 30; ++i)
        EXPECT_EQ(landed(*waved, i, true), 10);
}

TEST(PxWaveEffectTest, InterlaceShiftsOddLinesAndIsKeptWithinOnePeriod)
{
    PxWaveEffect wave(PxWaveMode::ALL, 10, 0.5, 3, 5, PxWaveDirection::HORIZONTAL, 2);
    EXPECT_EQ(wave.get_interlaceOffset(), 1);
    EXPECT_EQ(wave.calculateOffset(3), PxWaveEffect().calculateOffset(3));
    EXPECT_EQ(wave.set_interlaceOffset(-1), 0);
    wave.set_interlaceOffset(0.5);
    PxWaveEffect plain;
    EXPECT_EQ(wave.calculateOffset(2), plain.calculateOffset(2));
    EXPECT_NE(wave.calculateOffset(3), plain.calculateOffset(3));
}

// A smaller input reuses the larger buffer, and the result has the buffer's size.
TEST(PxWaveEffectTest, BufferIsKeptAndOnlyGrown)
{
    PxWaveEffect wave;
    wave.apply(markers(32, 16, true));
    auto buffer = wave._pixels;
    auto result = wave.apply(markers(8, 4, true));
    EXPECT_EQ(wave._pixels, buffer);
    EXPECT_EQ(result->width(), 52);
    EXPECT_EQ(result->height(), 16);
    EXPECT_EQ(result->getPixel32(51, 15), 0u);
    wave.apply(markers(40, 4, true));
    EXPECT_NE(wave._pixels, buffer);
    EXPECT_EQ(wave._pixels->width(), 60);
    wave.destroy();
    EXPECT_FALSE(wave._pixels);
    EXPECT_FALSE(wave.offset);
}

// A wavelength of 0 and START with a centre of 0 give finite shifts: no line is lost.
TEST(PxWaveEffectTest, DegenerateSettingsKeepEveryLine)
{
    PxWaveEffect noWavelength(PxWaveMode::ALL, 5, 0.5, 3, 0);
    noWavelength.update(0.3);
    auto result = noWavelength.apply(markers(6, 10, true));
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(landed(*result, i, true), landed(*result, 0, true));
    EXPECT_GE(landed(*result, 0, true), 0);

    PxWaveEffect noCentre(PxWaveMode::START, 5, 0);
    noCentre.update(0.3);
    result = noCentre.apply(markers(6, 10, true));
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(landed(*result, i, true), 5);
}

// The buffer is not drawn again for the same input laid out the same way; every change of the input
// (in place, inside a lock too), of the buffer, or of the layout is drawn. Each result is checked
// against a new wave in the same state, which has nothing to reuse.
TEST(PxWaveEffectTest, RepeatedInputsReuseTheBufferOnlyWhileNothingChanged)
{
    auto picture = markers(10, 6, true);
    picture->fillRect(displaykit::Rectangle(3, 1, 4, 3), 0x80FFFFFF);
    PxWaveEffect wave(PxWaveMode::ALL, 3, 0.5, 3, 4);
    auto expectFresh = [&](const displaykit::BitmapData& result,
                           const std::shared_ptr<displaykit::BitmapData>& input, const char* step)
    {
        PxWaveEffect fresh(wave.mode, wave.strength, wave.center, wave.speed, wave.wavelength,
                           wave.direction);
        fresh._time = wave._time;
        fresh._pixels =
            displaykit::BitmapData::create(wave._pixels->width(), wave._pixels->height(), true, 0xFF00FF00);
        auto expected = fresh.apply(input);
        ASSERT_EQ(result.width(), expected->width()) << step;
        for (int32_t y = 0; y < expected->height(); ++y)
            for (int32_t x = 0; x < expected->width(); ++x)
                ASSERT_EQ(result.getPixel32(x, y), expected->getPixel32(x, y))
                    << step << " at " << x << "," << y;
    };
    auto first = wave.apply(picture->clone());
    expectFresh(*first, picture->clone(), "first");
    auto again = wave.apply(picture->clone());
    expectFresh(*again, picture->clone(), "the same input");
    EXPECT_EQ(first->getPixel32(3, 2), again->getPixel32(3, 2));

    wave._pixels->setPixel32(0, 0, 0xFFABCDEF);
    expectFresh(*wave.apply(picture->clone()), picture->clone(), "the buffer written");
    picture->setPixel32(5, 5, 0xFF123456);
    expectFresh(*wave.apply(picture->clone()), picture->clone(), "the picture changed");
    auto locked = picture->clone();
    locked->lock();
    locked->fillRect(displaykit::Rectangle(0, 0, 2, 6), 0xFF0000FF);
    auto lockedCopy = locked->clone();
    expectFresh(*wave.apply(locked), lockedCopy, "the input changed inside a lock");
    wave.update(0.1);
    expectFresh(*wave.apply(picture->clone()), picture->clone(), "the phase moved");
    wave.strength = 0;
    expectFresh(*wave.apply(picture->clone()), picture->clone(), "the strength changed");
}
