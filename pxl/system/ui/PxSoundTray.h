#pragma once
#include "displaykit/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace displaykit
{
class Bitmap;
}

namespace pxl
{

// The volume display at the top centre of the window: a translucent box labelled "VOLUME" with
// ten bars of rising height, as many lit as the volume has tenths (none while muted). show() puts
// it in place for one second; then it slides up out of view at twice the game's height per second
// and, once hidden, stores the volume and mute in the engine's save slot.
//
// A child of the game object (above the input container, below the focus-lost screen) that lives
// as long as the game; the game object calls update with each frame's milliseconds while active.
class PxSoundTray : public displaykit::Sprite
{
public:
    static constexpr int32_t BAR_COUNT = 10;

    bool active = false;
    // Seconds left before the slide starts.
    double _timer = 0;
    // The bars, lowest (leftmost) first.
    std::vector<std::shared_ptr<displaykit::Bitmap>> _bars;
    // Box width in tray units and the tray's scale to the game object's pixels.
    int32_t _width = 80;
    double _defaultScale = 2;

    PxSoundTray();

    // Milliseconds since the previous frame.
    void update(double ms);
    // Back in place for a full second, bars for the current volume; beeps unless silent.
    void show(bool silent = false);
    // Centred on the stage although a child of the game object; only x changes.
    void screenCenter();
};

} // namespace pxl
