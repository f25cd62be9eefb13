#pragma once

// Registers the game's run-time classes after the maker's library's and the engine's
// (quorlib::registerClasses() first), so the maker's splash finds the title screen by its class
// and every game class is known by name from the start. The program entry calls it after
// PxG::boot(); calling it again changes nothing.
void registerClasses();

// Declares the member names of the layer's run-time classes (rt::declareMembers), listed from its
// headers at build time; registerClasses() calls it.
void declareMemberNames();
// Hands the public fields of the same classes to their run-time classes (rt::FieldTable), so
// they are read and written by name; generated with the lists, called by registerClasses() last.
void declareFields();
