#pragma once
#include "runtime/Make.h"
#include "source/Main.h"

#include <memory>

namespace displaykit
{
class DisplayObjectContainer;
}

// The stage's document object: Main, placed on the stage's top container.
class DocumentClass : public Main
{
public:
    explicit DocumentClass(rt::MakeToken, std::shared_ptr<displaykit::DisplayObjectContainer> current);
    // Main builds the game object first; joining the container puts it on the stage, where it
    // starts. Then "addedToStage" is sent to the document object itself.
    void init() override;

private:
    std::shared_ptr<displaykit::DisplayObjectContainer> _current;
};
