#pragma once
#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/utils/AssetLibrary.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{

// Shows a loading display while asset libraries preload, then starts the program.
//
// The display hears "progress" (ProgressEvent) while libraries load and a cancelable "complete"
// when all have. Unless "complete" is cancelled the display is unloaded at once; after a cancel
// the display says itself when it is done by dispatching "unload". Unloading takes the display
// off the root, clears the stage's key focus and, once loading has completed, runs the start
// handler. The handler runs at most once.
//
// Made with create(): the display's "unload" listener holds the preloader weakly.
class Preloader : public std::enable_shared_from_this<Preloader>
{
    struct Token
    {
        explicit Token() = default;
    };

public:
    using StartHandler = std::function<void()>;

    // Adds the display to the root (the stage's top container).
    static std::shared_ptr<Preloader> create(std::shared_ptr<DisplayObject> display,
                                             std::shared_ptr<DisplayObjectContainer> root,
                                             StartHandler onStart);
    Preloader(Token, std::shared_ptr<DisplayObject> display, std::shared_ptr<DisplayObjectContainer> root,
              StartHandler onStart);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    void addLibrary(std::shared_ptr<AssetLibrary> library);
    // A library registered with Assets, looked up when loading starts.
    void addLibraryName(const std::string& name);

    // Loads the libraries added so far. Libraries live in memory, so each one is loaded as soon as it
    // is reached; a name that no library answers to is traced and skipped.
    void load();

    bool loaded() const { return loaded_; }
    bool started() const { return started_; }

private:
    EventListener unloadListener();
    void onUnload(Event& event);
    void startOnce();
    double sizeOf(const AssetLibrary& library) const;

    std::shared_ptr<DisplayObject> display_;
    std::shared_ptr<DisplayObjectContainer> root_;
    StartHandler onStart_;
    std::vector<std::shared_ptr<AssetLibrary>> libraries_;
    std::vector<std::string> libraryNames_;
    bool loaded_ = false;
    bool started_ = false;
};

} // namespace displaykit
