#pragma once
#include "displaykit/display/DisplayObject.h"

namespace displaykit
{

// A display object that can be the target of mouse and key events.
class InteractiveObject : public DisplayObject
{
public:
    bool mouseEnabled = true;
    bool doubleClickEnabled = false;
    bool tabEnabled = false;

    bool isInteractive() const override { return true; }
};

} // namespace displaykit
