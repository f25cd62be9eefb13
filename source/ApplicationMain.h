#pragma once
#include "runtime/Dynamic.h"

#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class Stage;
}
namespace hostkit
{
class Application;
}

// The program's start-up: project metadata, fonts and assets, the window and its stage, the
// preloader, then the frame loop until the window closes.
class ApplicationMain
{
public:
    // The command line after the program name; main fills it, the window options are read from it.
    static std::vector<std::string> arguments;

    // The process entry: registers the project's entry point and runs create(null).
    static int main(int argc, char** argv);
    // Builds everything, runs the application until it ends and returns its exit code. config is
    // null or a record whose fields override window attributes (and may give "rootPath").
    static int create(const rt::Dynamic& config);
    // Called once when preloading has finished: sets up the stage's top container and tells the
    // stage its size.
    static void start(displaykit::Stage& stage);

    // create in two halves: everything up to the frame loop, and the release of what was built
    // once the loop has ended. Tests drive the frames in between themselves.
    static hostkit::Application& setUp(const rt::Dynamic& config);
    static void tearDown();

    static hostkit::Application* application();
    static std::shared_ptr<displaykit::Stage> stage();

    // Cleared by a driver that steps the game faster than it needs to see it: frames then run the
    // game but draw nothing into the window until it is set again.
    static inline bool drawFrames = true;

private:
    static void frame();
};
