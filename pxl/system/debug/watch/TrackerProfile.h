#pragma once
#include "pxl/util/LabelValuePair.h"
#include "runtime/Class.h"

#include <string>
#include <vector>

namespace pxl
{

// What a tracker window shows of a class: names of its members and further entries. Holds what it
// is given, unchecked.
class TrackerProfile
{
public:
    rt::Class objectClass;
    std::vector<std::string> variables;
    std::vector<LabelValuePair::Value> extensions;

    TrackerProfile(rt::Class objectClass, std::vector<std::string> variables,
                   std::vector<LabelValuePair::Value> extensions);

    // "(variables: [...] | extensions: [...])"; the class is not part of it.
    std::string toString() const;
};

} // namespace pxl
