#pragma once
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class Sprite;
}

namespace pxl
{

class TooltipOverlay;

// The overlay's tooltips: one container for every box, and the boxes that exist.
class Tooltip
{
public:
    // Every box made by add and not yet removed, in the order made; the registry owns them.
    static inline std::vector<std::shared_ptr<TooltipOverlay>> _tooltips;
    // Receives every box; not owned.
    static inline std::weak_ptr<displaykit::Sprite> _container;

    static void init(const std::shared_ptr<displaykit::Sprite>& container);
    // A hidden box for the element, shown while the pointer is over it. Before init the box is
    // made and listed but placed nowhere.
    static std::shared_ptr<TooltipOverlay> add(const std::shared_ptr<displaykit::Sprite>& element,
                                               const std::string& text);
    // Destroys the first box of the element (null: the first box without an owner), if any; it
    // stays, empty, in the container.
    static void remove(const std::shared_ptr<displaykit::Sprite>& element);
    // Takes a box away whatever its owner: out of the list and its container, destroyed.
    static void removeOverlay(const std::shared_ptr<TooltipOverlay>& box);
    // Forgets every box and the container (at shutdown).
    static void reset();
};

} // namespace pxl
