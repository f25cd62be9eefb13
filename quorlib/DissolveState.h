#pragma once
#include "pxl/addons/transition/PxTransitionableState.h"
#include "quorlib/Part.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{
class PxSprite;
}

namespace quorlib
{

// The maker's animated splash: the logo assembles itself in one generated bitmap from rainbow
// single-pixel particles that fade in as they fall into place, while its outline flickers through
// a wave of six colours; the badge fades in below, the particles rise and flash out, and the state
// fades to white and hands over to QuorAPI::firstState.
//
// The fade is the state's out-transition (white over 0.66 s): the hand-over request is held until
// it has covered the screen, and the next state starts under full white. There is no in-transition.
//
// The animation advances from draw, once per drawn frame: stage waits count PxG::elapsed down and
// reload a fixed interval when they act (at most once a draw, the remainder dropped).
class DissolveState : public pxl::PxTransitionableState
{
    RT_CLASS(DissolveState, pxl::PxTransitionableState, "quorlib.DissolveState")

public:
    static constexpr uint32_t BLACK = 0xFF000000;
    static constexpr uint32_t BASE_COLORS[6] = {0xFFFF00FF, 0xFF0000FF, 0xFF00FFFF,
                                                0xFF00FF00, 0xFFFFFF00, 0xFFFF0000};
    static constexpr const char* LOGO = "quorlib/images/color-logo.png";
    static constexpr const char* STROKE = "quorlib/images/color-stroke.png";
    static constexpr const char* BADGE = "quorlib/images/zovidodudovivu.png";
    static constexpr const char* BADGE_SOUND = "quorlib/sounds/madeinvrn.wav";
    static constexpr uint32_t TRANSITION_COLOR = 0xFFFFFFFF;
    static constexpr double TRANSITION_DURATION = 0.66;

    std::vector<uint32_t> baseColors;
    std::shared_ptr<displaykit::BitmapData> baseBitmapData;
    std::shared_ptr<pxl::PxSprite> baseImage;
    std::shared_ptr<pxl::PxSprite> displayImage;
    // Seconds until the current stage acts next.
    double timer = 0.25;
    // Colour shifts done (19 once the cycle has ended).
    int32_t shiftNo = 0;
    // Seconds until the next colour shift, and before shifting may begin.
    double timer2 = 0;
    double timer3 = 1.0;
    std::shared_ptr<pxl::PxSprite> strokeImage;
    std::shared_ptr<displaykit::BitmapData> strokeBitmapData;
    // The colour of each stroke region (index = index of its colour in baseColors).
    std::vector<uint32_t> strokeColors;
    std::shared_ptr<pxl::PxSprite> zovidodudovivu;
    // 0 wait, 1 fall, 2 switch modes, 3 rise, 4 hand over, 5 done.
    int32_t stage = 0;
    std::vector<Part> parts;

    DissolveState(rt::MakeToken);
    // Turns auto-pause off for the rest of the run and hides the mouse cursor.
    void init() override;

    void create() override;
    void draw() override;
    void destroy() override;

    void shiftColors();
    void colorStroke();

private:
    void stepStage();
    void stepColorCycle();
    void clearDisplay();
    void markDisplayDirty();
    void drawFalling(const Part& part);
    // Whether the particle is still running afterwards.
    bool drawRising(const Part& part);
};

} // namespace quorlib
