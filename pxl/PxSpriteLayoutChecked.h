#pragma once
#include <version> // the standard library's own macros

// The sprite's layout table (PxSpriteLayout) holds for one kind of build: libstdc++'s types at their
// usual sizes (its C++11 ABI, not the debug containers of _GLIBCXX_DEBUG, which are larger; its
// assertions change no size) on x86-64 with 64-bit pointers, under a compiler that gives offsetof on
// these classes (GCC or Clang). Only there is the layout checked. Elsewhere the fields lie on other
// lines, the table is still there for the hints' benchmark, and configuring the build says the
// layout is not checked: it compiles this header alone, so the two cannot disagree.
#if defined(__GNUC__) && defined(__GLIBCXX__) && defined(__x86_64__) && defined(__LP64__) &&                 \
    !defined(_GLIBCXX_DEBUG) && _GLIBCXX_USE_CXX11_ABI
#define PXL_SPRITE_LAYOUT_CHECKED 1
#else
#define PXL_SPRITE_LAYOUT_CHECKED 0
#endif
