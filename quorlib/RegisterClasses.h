#pragma once

namespace quorlib
{

// Registers the maker's library's run-time classes after the engine's (pxl::registerClasses()
// first), so each can be found by name from the start. The program entry calls it after
// PxG::boot(); calling it again changes nothing.
void registerClasses();

} // namespace quorlib
