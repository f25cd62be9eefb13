/*
 * Holds the game-wide plugins and passes each update and draw on to them in list order. The
 * constructor registers the timer and tween managers through the same add that later plugins use,
 * so the duplicate check covers them too.
 */
#include "pxl/system/frontEnds/PluginFrontEnd.h"

#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/PxTweenManager.h"
#include "pxl/util/PxStringUtil.h"
#include "pxl/util/PxTimer.h"
#include "pxl/util/PxTimerManager.h"
#include "runtime/Make.h"

namespace pxl
{

PluginFrontEnd::PluginFrontEnd()
{
    // Timers are listed before tweens, so within one update the timer manager runs first.
    PxTimer::globalManager = add(rt::make<PxTimerManager>());
    PxTween::globalManager = add(rt::make<PxTweenManager>());
}

void PluginFrontEnd::addBasic(const std::shared_ptr<PxBasic>& plugin)
{
    if (!plugin)
        return;
    // Only the simple name counts: a subclass with its own name can join its base class, while
    // same-named classes from different packages exclude each other.
    const auto name = PxStringUtil::getClassName(plugin.get(), true);
    for (const auto& listed : list)
        if (PxStringUtil::getClassName(listed.get(), true) == name)
            return;
    list.push_back(plugin);
}

std::shared_ptr<PxBasic> PluginFrontEnd::get(rt::Class classType) const
{
    for (const auto& plugin : list)
        if (rt::isInstance(plugin.get(), classType))
            return plugin;
    return nullptr;
}

std::shared_ptr<PxBasic> PluginFrontEnd::remove(const std::shared_ptr<PxBasic>& plugin)
{
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == plugin)
        {
            list.erase(list.begin() + std::ptrdiff_t(i));
            break;
        }
    return plugin;
}

bool PluginFrontEnd::removeType(rt::Class classType)
{
    bool removed = false;
    // Going backwards, an erase shifts only entries already checked, so none is skipped. The test
    // decrements after comparing: size 3 visits 2, 1, 0 and stops.
    for (size_t i = list.size(); i-- > 0;)
        if (rt::isInstance(list[i].get(), classType))
        {
            list.erase(list.begin() + std::ptrdiff_t(i));
            removed = true;
        }
    return removed;
}

void PluginFrontEnd::update(double elapsed)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Held locally so the plugin survives its own removal during update.
        std::shared_ptr<PxBasic> plugin = list[i];
        if (plugin->exists && plugin->active)
            plugin->update(elapsed);
    }
}

void PluginFrontEnd::draw()
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        std::shared_ptr<PxBasic> plugin = list[i];
        if (plugin->exists && plugin->visible)
            plugin->draw();
    }
}

} // namespace pxl
