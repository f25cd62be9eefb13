#pragma once
#include "pxl/group/PxGroup.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pxl
{
class PxSprite;
}

// The map beside the board: the seven areas as nodes, in the order the heroes cross them, and the
// six paths between them. The play state keeps the sprites (its mapPaths and mapPoints); this lays
// them out and marks the area the heroes are in.
class AreaMap
{
public:
    using Sprites = std::vector<std::shared_ptr<pxl::PxSprite>>;

    // Adds the map's panel and picture to the scene, then its paths (hidden) and its nodes (faint),
    // each also appended to its list.
    static void build(pxl::PxGroup& scene, Sprites& paths, Sprites& nodes);
    // The area's node shows and flickers; the one before it dims and the path between them shows.
    // An area off the map marks nothing.
    static void mark(const Sprites& paths, const Sprites& nodes, int32_t area);
};
