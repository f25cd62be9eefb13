#pragma once

namespace displaykit
{

// Volume (0 silent .. 1 full) and pan (-1 left .. 1 right) of a sound's playback.
struct SoundTransform
{
    double volume = 1;
    double pan = 0;

    SoundTransform() = default;
    SoundTransform(double volume, double pan = 0) : volume(volume), pan(pan) {}
};

} // namespace displaykit
