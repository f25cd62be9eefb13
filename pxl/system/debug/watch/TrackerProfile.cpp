/*
 * Keeps a class together with the two lists to show for it, and prints those lists as debug text.
 */
#include "pxl/system/debug/watch/TrackerProfile.h"

#include "pxl/util/PxStringUtil.h"

namespace pxl
{

// Both lists arrive by value and are moved into the profile.
TrackerProfile::TrackerProfile(rt::Class objectClass_, std::vector<std::string> variables_,
                               std::vector<LabelValuePair::Value> extensions_)
    : objectClass(objectClass_), variables(std::move(variables_)), extensions(std::move(extensions_))
{
}

std::string TrackerProfile::toString() const
{
    return PxStringUtil::getDebugString(
        {LabelValuePair::weak("variables", variables), LabelValuePair::weak("extensions", extensions)});
}

} // namespace pxl
