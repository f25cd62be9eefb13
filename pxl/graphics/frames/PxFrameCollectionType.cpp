/*
 * Turns a collection kind into its upper-case text, adding the name in parentheses for USER; a
 * value outside the enumerators gives an empty string.
 */
#include "pxl/graphics/frames/PxFrameCollectionType.h"

namespace pxl
{

std::string PxFrameCollectionType::toString() const
{
    switch (kind)
    {
    case Kind::IMAGE:
        return "IMAGE";
    case Kind::TILES:
        return "TILES";
    case Kind::ATLAS:
        return "ATLAS";
    case Kind::FONT:
        return "FONT";
    case Kind::USER:
        return "USER(" + name + ")";
    case Kind::FILTER:
        return "FILTER";
    }
    return {};
}

} // namespace pxl
