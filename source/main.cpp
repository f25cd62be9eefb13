// Process entry of the game.
#include "displaykit/media/SoundMixer.h"
#include "displaykit/ui/GameInput.h"
#include "hostkit/Application.h"
#include "hostkit/CommandLine.h"
#include "runtime/Trace.h"

#include <exception>

int main(int argc, char** argv)
{
    try
    {
        hostkit::Application app;
        hostkit::WindowAttributes attributes;
        attributes.title = "Zanthrop";
        hostkit::parseArguments(argc, argv, attributes);
        app.createWindow(attributes);
        displaykit::SoundMixer::instance().start(app);
        displaykit::GameInput::start(app);
        return app.exec();
    }
    catch (const std::exception& e)
    {
        rt::trace(std::string("Zanthrop could not start: ") + e.what());
        return 1;
    }
}
