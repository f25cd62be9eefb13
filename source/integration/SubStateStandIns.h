#pragma once
#include "pxl/PxSubState.h"

#include <cstdint>
#include <functional>
#include <memory>

// Integration: stand-in for the pause screen: a dimmed overlay that closes on the release of
// ESCAPE or P or of the left mouse button; its close callback resumes the game.
class PauseScreenStandIn : public pxl::PxSubState
{
public:
    PauseScreenStandIn(int32_t areaId, std::function<void()> resume);
    void update(double elapsed) override;
};

// Integration: stand-in for the spell choice: closes at its first update and hands back card 0.
class SpellChoiceStandIn : public pxl::PxSubState
{
public:
    explicit SpellChoiceStandIn(std::function<void(int32_t)> onChoice);
    void update(double elapsed) override;

private:
    std::function<void(int32_t)> onChoice_;
    bool chosen_ = false;
};
