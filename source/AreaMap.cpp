/*
 * Lays out the area map as sprites and marks progress on it. build fills both lists in index order
 * and mark relies on that order: path i joins node i to node i + 1. mark touches just the given
 * area and the one before it, so areas have to be marked in turn for the whole route to show.
 */
#include "source/AreaMap.h"

#include "pxl/PxSprite.h"
#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/effects/PxFlicker.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"

#include <string>

namespace
{
// Nine-slice panels keep their slice rectangle by reference, so this lives for the whole run.
pxl::PxRect* panelSlice()
{
    static pxl::PxRect slice(7, 7, 41, 17);
    return &slice;
}
} // namespace

void AreaMap::build(pxl::PxGroup& scene, Sprites& paths, Sprites& nodes)
{
    auto panel =
        rt::make<pxl::PxSliceSprite>(std::string("assets/images/spell_back.png"), panelSlice(), 64, 54);
    panel->set_x(94);
    panel->set_y(63);
    scene.add(panel);
    auto map =
        rt::make<pxl::PxSprite>(panel->get_x() + 3, panel->get_y() + 3, std::string("assets/images/map.png"));
    scene.add(map);
    for (int32_t i = 0; i < 6; ++i)
    {
        auto path = rt::make<pxl::PxSprite>(map->get_x(), map->get_y(),
                                            "assets/images/map_path_" + std::to_string(i) + ".png");
        path->set_alpha(0.66);
        // Killed rather than faded out: mark revives it, and the alpha set above then already
        // applies.
        path->kill();
        paths.push_back(path);
        scene.add(path);
    }
    static constexpr int32_t NODES[7][2] = {{13, 38}, {40, 37}, {41, 27}, {21, 25}, {6, 27}, {11, 8}, {2, 3}};
    for (const auto& place : NODES)
    {
        auto node = rt::make<pxl::PxSprite>(map->get_x() + place[0], map->get_y() + place[1],
                                            std::string("assets/images/map_node.png"));
        node->set_alpha(0.33);
        nodes.push_back(node);
        scene.add(node);
    }
}

void AreaMap::mark(const Sprites& paths, const Sprites& nodes, int32_t area)
{
    // The bound comes from nodes alone, so paths must hold at least one entry fewer than nodes.
    if (area < 0 || area >= static_cast<int32_t>(nodes.size()))
        return;
    // Area 0 has no predecessor. For area 3, path 2 appears and node 2 dims.
    if (area > 0)
    {
        const auto previous = static_cast<size_t>(area - 1);
        paths[previous]->revive();
        pxl::PxFlicker::stopFlickering(nodes[previous]);
        nodes[previous]->set_alpha(0.66);
    }
    const auto& node = nodes[static_cast<size_t>(area)];
    node->set_alpha(1);
    pxl::PxFlicker::flicker(node, 0, 0.2, true, true);
}
