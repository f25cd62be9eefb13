#pragma once
#include "pxl/PxSprite.h"

#include <functional>
#include <memory>
#include <string>

namespace displaykit
{
class BitmapData;
}

// Integration: stand-in for pxl::PxBar filling from left to right, bound to a value that it reads
// at every update (the engine bar binds a parent's field by name) and shows clamped to min..max.
// Drawn from an empty and a filled image: the filled one cut to the value's fraction of the width.
class BarStandIn : public pxl::PxSprite
{
public:
    BarStandIn(double X, double Y, int32_t width, int32_t height, std::function<double()> value, double min,
               double max);

    void createImageBar(const std::string& emptyAsset, const std::string& filledAsset);
    void update(double elapsed) override;
    double get_value() const { return value_; }

private:
    std::function<double()> read_;
    double min_;
    double max_;
    double value_;
    int32_t barWidth_;
    int32_t barHeight_;
    std::shared_ptr<displaykit::BitmapData> empty_;
    std::shared_ptr<displaykit::BitmapData> filled_;

    void repaint();
};
