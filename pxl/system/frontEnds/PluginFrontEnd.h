#pragma once
#include "pxl/PxBasic.h"

#include <memory>
#include <vector>

namespace pxl
{

// Game-wide basic objects updated and drawn every frame whatever the state: the global timer
// manager first, then the global tween manager. Removing a plugin never destroys it.
class PluginFrontEnd
{
public:
    std::vector<std::shared_ptr<PxBasic>> list;

    // Makes the global managers and lists them; their own listeners empty them at state switches.
    PluginFrontEnd();
    PluginFrontEnd(const PluginFrontEnd&) = delete;
    PluginFrontEnd& operator=(const PluginFrontEnd&) = delete;

    // Appends unless a plugin of the same simple class name is listed; returns the argument.
    template <typename T> std::shared_ptr<T> add(const std::shared_ptr<T>& plugin)
    {
        addBasic(plugin);
        return plugin;
    }
    // The first plugin of the class or a subclass; null when none is.
    std::shared_ptr<PxBasic> get(rt::Class classType) const;
    // Takes out the last entry that is this very plugin; returns the argument.
    std::shared_ptr<PxBasic> remove(const std::shared_ptr<PxBasic>& plugin);
    // Takes out every plugin of the class or a subclass; true when any was.
    bool removeType(rt::Class classType);

    void update(double elapsed);
    void draw();

private:
    void addBasic(const std::shared_ptr<PxBasic>& plugin);
};

} // namespace pxl
