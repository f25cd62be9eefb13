#pragma once
#include "tools/assetc/Image.h"
#include "tools/assetc/JsonSource.h"

namespace gameart
{

// The "game-art" picture generator: {"generator": "game-art", "picture": "<name>"} draws the
// game picture of that name (see GameArt.h).
assetc::Image gameArtGenerator(const assetc::JsonFields& fields);

} // namespace gameart
