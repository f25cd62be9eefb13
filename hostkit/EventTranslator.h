#pragma once
#include "hostkit/Event.h"

#include <optional>

union SDL_Event;

namespace hostkit
{

// The host event record for one window-system event, or nothing for events the display layer
// does not receive (controller events, text input, the second of SDL's paired notifications).
std::optional<Event> translateEvent(const SDL_Event& event);

} // namespace hostkit
