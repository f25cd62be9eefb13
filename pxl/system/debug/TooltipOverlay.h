#pragma once
#include "displaykit/display/Sprite.h"
#include "displaykit/geom/Point.h"
#include "runtime/Make.h"

#include <cstdint>
#include <memory>
#include <string>

namespace displaykit
{
class Bitmap;
class Event;
class TextField;
} // namespace displaykit

namespace pxl
{

// One tooltip box: a dark background, a shadow strip and a text, shown beside the pointer while
// the pointer is over its owner and kept on the stage. Made with rt::make: it listens to its owner.
class TooltipOverlay : public displaykit::Sprite
{
public:
    static constexpr uint32_t BG_COLOR = 0xFF3A3A3A;
    static constexpr double TEXT_ALPHA = 0.8;
    static constexpr int32_t MARGIN_X = 10;
    static constexpr double MARGIN_Y = 10;

    std::shared_ptr<displaykit::TextField> textField;
    // The element whose pointer events show and hide the box; not owned.
    std::weak_ptr<displaykit::Sprite> owner;
    // A side greater than 0 is fixed; 0 or less follows the text.
    displaykit::Point maxSize;

    TooltipOverlay(rt::MakeToken token, const std::shared_ptr<displaykit::Sprite>& owner,
                   const std::string& text, double width = 0, double height = 0);
    void init();

    // Stops following the owner and releases the parts; the box stays in its parent.
    void destroy();
    void resize(double width, double height);
    void reposition(double x, double y);
    void setText(const std::string& text);
    void setVisible(bool value);
    void toggleVisible();
    void putOnTop();
    void update() {}
    void updateSize();
    // The right and bottom stage edges win over the left and top ones.
    void ensureOnScreen();
    void handleMouseEvents(displaykit::Event& event);

    int32_t get_boxWidth() const { return _width; }
    int32_t get_boxHeight() const { return _height; }

protected:
    int32_t _width = 0;
    int32_t _height = 0;
    std::shared_ptr<displaykit::Bitmap> _background;
    std::shared_ptr<displaykit::Bitmap> _shadow;

private:
    void listenToOwner(bool add);
};

} // namespace pxl
