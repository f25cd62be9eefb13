#pragma once
#include "pxl/addons/effects/chainable/IPxEffect.h"
#include "pxl/addons/effects/chainable/PxWaveDirection.h"
#include "pxl/addons/effects/chainable/PxWaveMode.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pxl
{

// Bends an image like a flag: every row (or column) slides along its length by
// strength × fastSin(line / wavelength + time + interlace shift). The image is copied into a buffer
// wider (or taller) by strength on both sides, and the offset (-strength) brings an unshifted line
// back to its place.
//
// A wavelength of 0 puts every line in phase, and START with a centre of 0 leaves every line flat:
// a line never gets a shift that is not a finite number.
class PxWaveEffect : public IPxEffect
{
public:
    PxWaveMode mode;
    // Phase gained per second.
    double speed;
    // The centre line as a fraction of the line count (START, END).
    double center;
    PxWaveDirection direction;
    // Lines per unit of phase.
    int32_t wavelength;
    // Largest shift in pixels.
    int32_t strength;
    double _time = 0;
    displaykit::Point _nativePoint;
    displaykit::Rectangle _nativeRect;
    // The work buffer, kept between calls and grown when an input needs more room.
    std::shared_ptr<displaykit::BitmapData> _pixels;

    explicit PxWaveEffect(PxWaveMode mode = PxWaveMode::ALL, int32_t strength = 10, double center = 0.5,
                          double speed = 3, int32_t wavelength = 5,
                          PxWaveDirection direction = PxWaveDirection::HORIZONTAL,
                          double interlaceOffset = 0);

    // Extra phase of odd lines in whole periods, kept within 0 and 1.
    double get_interlaceOffset() const { return interlaceOffset_; }
    double set_interlaceOffset(double value);

    void update(double elapsed) override;
    // A new bitmap with the waved image; the given one is disposed.
    std::shared_ptr<displaykit::BitmapData>
    apply(std::shared_ptr<displaykit::BitmapData> bitmapData) override;
    // The wave of line p before the amplitude.
    double calculateOffset(double p) const;
    // Gives the offset back to the pool and disposes the buffer.
    void destroy() override;

protected:
    double interlaceOffset_ = 0;

private:
    // Lines [start, end) of the input, landing at place along them.
    struct Run
    {
        int64_t start = 0;
        int64_t end = 0;
        int64_t place = 0;
        bool operator==(const Run&) const = default;
    };
    void draw(const displaykit::BitmapData& input, bool horizontal, bool fresh);
    // This call's runs, and what the buffer was last drawn from: the input's pixels, the direction and
    // the runs, and the buffer's pixels after it.
    std::vector<Run> runs_;
    std::vector<Run> lastRuns_;
    displaykit::BitmapData::ContentKey lastInputKey_;
    displaykit::BitmapData::ContentKey lastBufferKey_;
    bool lastHorizontal_ = true;
};

} // namespace pxl
