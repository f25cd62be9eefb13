/*
 * Completes Main's setup by attaching the object to its container.
 */
#include "source/DocumentClass.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/events/Event.h"

DocumentClass::DocumentClass(rt::MakeToken token, std::shared_ptr<displaykit::DisplayObjectContainer> current)
    : Main(token), _current(std::move(current))
{
}

void DocumentClass::init()
{
    Main::init();
    if (_current)
        _current->addChild(shared_from_this());
    // The container is used only once; with the reference dropped, the child does not keep its
    // parent alive.
    _current = nullptr;
    displaykit::Event added(displaykit::Event::ADDED_TO_STAGE);
    dispatchEvent(added);
}
