#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxGraphic;

// A class of pictures compiled into the program: its full dotted name (its key in the graphics
// cache) and the making of a new instance from the arguments (0, 0). An instance that is no bitmap
// is null.
struct BitmapClass
{
    std::string name;
    std::function<std::shared_ptr<displaykit::BitmapData>(int32_t, int32_t)> create;

    explicit operator bool() const { return static_cast<bool>(create); }
    // The class of a BitmapData subclass that names itself with a static CLASS_NAME.
    template <typename T> static BitmapClass of()
    {
        return {T::CLASS_NAME, [](int32_t w, int32_t h) { return std::make_shared<T>(w, h); }};
    }
};

// Anything the graphics cache can turn into a graphic: a graphic, a bitmap, a bitmap class or an
// asset id; or nothing.
class GraphicSource
{
public:
    GraphicSource() = default;
    GraphicSource(std::nullptr_t) {}
    GraphicSource(std::shared_ptr<PxGraphic> graphic)
    {
        if (graphic)
            value_ = std::move(graphic);
    }
    GraphicSource(std::shared_ptr<displaykit::BitmapData> bitmap)
    {
        if (bitmap)
            value_ = std::move(bitmap);
    }
    GraphicSource(BitmapClass cls)
    {
        if (cls)
            value_ = std::move(cls);
    }
    GraphicSource(std::string assetId) : value_(std::move(assetId)) {}
    GraphicSource(const char* assetId)
    {
        if (assetId)
            value_ = std::string(assetId);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    const std::shared_ptr<PxGraphic>* graphic() const
    {
        return std::get_if<std::shared_ptr<PxGraphic>>(&value_);
    }
    const std::shared_ptr<displaykit::BitmapData>* bitmap() const
    {
        return std::get_if<std::shared_ptr<displaykit::BitmapData>>(&value_);
    }
    const BitmapClass* bitmapClass() const { return std::get_if<BitmapClass>(&value_); }
    const std::string* assetId() const { return std::get_if<std::string>(&value_); }

private:
    std::variant<std::monostate, std::shared_ptr<PxGraphic>, std::shared_ptr<displaykit::BitmapData>,
                 BitmapClass, std::string>
        value_;
};

} // namespace pxl
