#pragma once
#include "pxl/PxState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pxl
{

class PxBGSprite;

// A state opened over another state (a pause screen, a dialog): it draws its background colour
// over the whole view of each of its cameras, then its members.
class PxSubState : public PxState
{
    RT_CLASS(PxSubState, PxState, "pxl.PxSubState")

public:
    // Run every time the substate is opened.
    std::function<void()> openCallback;
    // Run when the substate is closed or replaced.
    std::function<void()> closeCallback;

    explicit PxSubState(uint32_t bgColor = 0x00000000);

    uint32_t get_bgColor() const override { return _bgColor; }
    uint32_t set_bgColor(uint32_t color) override;

    // Asks the parent to close this substate; only while it is the parent's open substate.
    void close();
    void draw() override;
    // Also drops the callbacks and the parent link, and destroys the background sprite (its unique
    // graphic leaves the cache).
    void destroy() override;

    // The state that opened it; null before the first opening and after destroy.
    std::shared_ptr<PxState> get_parentState() const { return _parentState.lock(); }

protected:
    friend class PxState;
    std::weak_ptr<PxState> _parentState;
    uint32_t _bgColor = 0;
    // Tile rendering: draws the background colour over each camera's view.
    std::shared_ptr<PxBGSprite> _bgSprite;
    bool _created = false;
};

} // namespace pxl
