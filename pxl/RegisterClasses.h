#pragma once

namespace pxl
{

// Registers every run-time class of the engine, after the runtime's own, so each can be found by
// name from the start (rt::findClass). PxG::boot() calls it; calling it again changes nothing.
void registerClasses();

// Declares the member names of the layer's run-time classes (rt::declareMembers), listed from its
// headers at build time; registerClasses() calls it.
void declareMemberNames();
// Hands the public fields of the same classes to their run-time classes (rt::FieldTable), so
// they are read and written by name; generated with the lists, called by registerClasses() last.
void declareFields();

} // namespace pxl
