#pragma once
#include "pxl/text/PxBitmapText.h"
#include "runtime/Make.h"

#include <array>
#include <cstdint>
#include <string>

// A short text that rises and fades over a credited run, flashing; kills itself after 0.8 s.
class FloatingNumber : public pxl::PxBitmapText
{
    RT_CLASS(FloatingNumber, pxl::PxBitmapText, "FloatingNumber")

public:
    std::array<uint32_t, 7> colors;

    // Starts killed: it waits in its group until start.
    FloatingNumber(rt::MakeToken);
    void init() override;
    void start(double X, double Y, const std::string& text);
    void draw() override;
};
