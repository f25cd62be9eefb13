#pragma once
#include <string>
#include <string_view>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

// The overlay's icon pictures, compiled into the program as resources outside the asset manifest.
// Each icon is a class of its own whose static resourceName names its picture.
class DebuggerIcons
{
public:
    // Sets every icon class's resourceName to its starting value and makes it readable and
    // writable by name on the class (rt::getStaticProperty). Run at boot.
    static void init();
    // "__ASSET__:bitmap_" and the full class name with every "." made "_".
    static std::string resourceNameOf(std::string_view fullClassName);
    // Takes the size and pixels of the named picture; a missing one leaves the bitmap empty.
    static void decode(displaykit::BitmapData& bitmap, const std::string& resourceName);
};

} // namespace pxl
