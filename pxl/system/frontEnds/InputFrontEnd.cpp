#include "pxl/system/frontEnds/InputFrontEnd.h"

#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Class.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace pxl
{

namespace
{

// Calls the operation on every listed manager. The length is read afresh at each index, so a
// manager appended during the pass is reached too; each is held while it runs.
template <typename Op> void forEachManager(std::vector<std::shared_ptr<IPxInputManager>>& list, Op op)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        std::shared_ptr<IPxInputManager> manager = list[i];
        if (manager != nullptr)
            op(*manager);
    }
}

std::string demangled(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = (status == 0 && name != nullptr) ? name : type.name();
    std::free(name);
    return text;
}

} // namespace

void InputFrontEnd::reset()
{
    forEachManager(list, [](IPxInputManager& m) { m.reset(); });
}

void InputFrontEnd::update()
{
    forEachManager(list, [](IPxInputManager& m) { m.update(); });
}

void InputFrontEnd::onFocus()
{
    forEachManager(list, [](IPxInputManager& m) { m.onFocus(); });
}

void InputFrontEnd::onFocusLost()
{
    forEachManager(list, [](IPxInputManager& m) { m.onFocusLost(); });
}

void InputFrontEnd::onStateSwitch()
{
    if (resetOnStateSwitch)
        reset();
}

void InputFrontEnd::destroy()
{
    for (size_t i = 0; i < list.size(); ++i)
        PxDestroyUtil::destroy(std::shared_ptr<IPxInputManager>(list[i]));
}

std::optional<std::string> InputFrontEnd::simpleClassName(const IPxInputManager& manager)
{
    if (const auto* object = dynamic_cast<const rt::Object*>(&manager))
        return PxStringUtil::getClassName(object, true);
    // Template arguments would carry dots and colons of their own; the name ends before them.
    std::string name = demangled(typeid(manager));
    name = name.substr(0, name.find('<'));
    return PxStringUtil::formatPackage(name, true);
}

bool InputFrontEnd::hasClassNameOf(const IPxInputManager& manager) const
{
    const auto name = simpleClassName(manager);
    for (const auto& listed : list)
        if (listed != nullptr && simpleClassName(*listed) == name)
            return true;
    return false;
}

} // namespace pxl
