#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

// The bitmap log of the debugging overlay, which this build does not have: calls are dropped.
class BitmapLogFrontEnd
{
public:
    void add(const std::shared_ptr<displaykit::BitmapData>&, const std::string& = "") {}
    void clear() {}
    void clearAt(std::optional<int32_t> = std::nullopt) {}
    void viewCache() {}
};

} // namespace pxl
