#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace pxl
{

// The kind of a frame collection, the key of a graphic's collection registry. Two values are equal
// when they are the same kind and, for USER, carry the same name; they order by kind, then name.
struct PxFrameCollectionType
{
    enum class Kind : int32_t
    {
        IMAGE = 0,
        TILES = 1,
        ATLAS = 2,
        FONT = 3,
        USER = 4,
        FILTER = 5
    };

    Kind kind = Kind::IMAGE;
    std::string name; // USER only

    static const PxFrameCollectionType IMAGE;
    static const PxFrameCollectionType TILES;
    static const PxFrameCollectionType ATLAS;
    static const PxFrameCollectionType FONT;
    static const PxFrameCollectionType FILTER;
    static PxFrameCollectionType USER(std::string name) { return {Kind::USER, std::move(name)}; }

    auto operator<=>(const PxFrameCollectionType&) const = default;
    bool operator==(const PxFrameCollectionType&) const = default;

    // "ATLAS", or "USER(name)".
    std::string toString() const;
};

inline const PxFrameCollectionType PxFrameCollectionType::IMAGE{Kind::IMAGE, {}};
inline const PxFrameCollectionType PxFrameCollectionType::TILES{Kind::TILES, {}};
inline const PxFrameCollectionType PxFrameCollectionType::ATLAS{Kind::ATLAS, {}};
inline const PxFrameCollectionType PxFrameCollectionType::FONT{Kind::FONT, {}};
inline const PxFrameCollectionType PxFrameCollectionType::FILTER{Kind::FILTER, {}};

} // namespace pxl
