#pragma once
#include "pxl/PxState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace displaykit
{
class Graphics;
class Sprite;
class TextField;
} // namespace displaykit

namespace pxl
{

class PxTimer;
class PxTween;

// The engine's start-up splash: the logo assembled from its five coloured pieces one after
// another, the engine's name below it taking each piece's colour, the jingle, a three-second fade,
// then a switch to nextState. Logo and name are platform display objects put directly on the
// stage, over the game; the state itself shows only the cameras' black background.
//
// While it plays the fixed time step, auto-pause and the keyboard are off. Only its own end
// (onComplete) restores them and takes logo and name off the stage, so the splash must be left
// that way.
class PxSplash : public PxState
{
    RT_CLASS(PxSplash, PxState, "pxl.system.PxSplash")

public:
    // Seconds from create at which each piece appears, in drawing order.
    static constexpr double TIMES[5] = {0.041, 0.184, 0.334, 0.495, 0.636};
    static constexpr uint32_t COLORS[5] = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    static constexpr double FADE_DURATION = 3.0;

    // The state the splash hands over to; the game object sets it before requesting the splash.
    static inline rt::Class nextState = nullptr;
    // No jingle.
    static inline bool muted = false;

    std::shared_ptr<displaykit::Sprite> _sprite;
    std::shared_ptr<displaykit::Graphics> _gfx;
    std::shared_ptr<displaykit::TextField> _text;
    std::vector<double> _times;
    std::vector<uint32_t> _colors;
    std::vector<std::function<void()>> _functions;
    int32_t _curPart = 0;
    uint32_t _cachedBgColor = 0;
    bool _cachedTimestep = true;
    bool _cachedAutoPause = true;

    explicit PxSplash(int32_t maxSize = 0);

    void create() override;
    void onResize(int32_t width, int32_t height) override;
    void destroy() override;

    void timerCallback(PxTimer* timer);
    void drawGreen();
    void drawYellow();
    void drawRed();
    void drawBlue();
    void drawLightBlue();
    void onComplete(PxTween* tween);

private:
    void drawPolygon(uint32_t color, std::initializer_list<std::pair<double, double>> points);
};

} // namespace pxl
