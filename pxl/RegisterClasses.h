#pragma once

namespace pxl
{

// Registers every run-time class of the engine, after the runtime's own, so each can be found by
// name from the start (rt::findClass). PxG::boot() calls it; calling it again changes nothing.
void registerClasses();

} // namespace pxl
