#pragma once

namespace quorlib
{

// One single-pixel particle of the maker's splash, for one visible logo pixel. It only holds and
// steps numbers; the splash decides when to step it and draws it. In the in mode it falls from a
// random height into its home pixel while its alpha rises (0..255) and its hue (degrees) cycles;
// in the out mode it waits a random delay (game seconds), rises while fading, then flashes out.
// Only y moves. Random values come from PxG::random, in a fixed order.
class Part
{
public:
    double x = 0;
    double y = 0;
    double destX = 0;
    double destY = 0;
    double alpha = 0;
    double speed = 0;
    double alphaSpeed = 0;
    bool modeIn = true;
    // The current mode's main motion has finished.
    bool done = false;
    double delay = 0;
    double hue = 0;
    double hueSpeed = 0;

    // Home column and row; the start row is a whole number from 0 to a quarter of the home row.
    Part(double X, double Y);

    // One step of the current mode; speeds are used, then grown.
    void update();
    // Enters the out mode from its waiting phase, with new random speeds and delay.
    void switchMode();
};

} // namespace quorlib
