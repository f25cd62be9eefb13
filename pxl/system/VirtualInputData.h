#pragma once
#include <string>

namespace pxl
{

// The text compiled into the program that lists the pad picture's frames, one
// "name = x y width height" line per frame.
class VirtualInputData
{
public:
    static constexpr const char* resourceName = "__ASSET__:file_pxl_system__PxAssets_VirtualInputData";

    explicit VirtualInputData(int length = 0);

    const std::string& toString() const { return bytes; }

    std::string bytes;
};

} // namespace pxl
