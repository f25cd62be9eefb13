/*
 * Runs the loading sequence: load() reports progress by bytes, sends "complete", then sends
 * "unload" to the display unless that was cancelled. The display's "unload" leads to onUnload(),
 * which detaches it and calls startOnce(). An empty display_ means the display is already finished
 * or was never given, and loaded_ decides whether onUnload() may start the program or leaves that
 * to load().
 */
#include "displaykit/display/Preloader.h"

#include "displaykit/display/Stage.h"
#include "displaykit/events/ProgressEvent.h"
#include "displaykit/utils/Assets.h"
#include "runtime/Trace.h"

namespace displaykit
{

std::shared_ptr<Preloader> Preloader::create(std::shared_ptr<DisplayObject> display,
                                             std::shared_ptr<DisplayObjectContainer> root,
                                             StartHandler onStart)
{
    // The listener needs weak_from_this(), which works only once a shared_ptr owns the preloader,
    // so it is added here and not in the constructor.
    auto preloader =
        std::make_shared<Preloader>(Token(), std::move(display), std::move(root), std::move(onStart));
    if (preloader->display_)
    {
        preloader->display_->addEventListener(Event::UNLOAD, preloader->unloadListener());
        if (preloader->root_)
            preloader->root_->addChild(preloader->display_);
    }
    return preloader;
}

Preloader::Preloader(Token, std::shared_ptr<DisplayObject> display,
                     std::shared_ptr<DisplayObjectContainer> root, StartHandler onStart)
    : display_(std::move(display)), root_(std::move(root)), onStart_(std::move(onStart))
{
}

Preloader::~Preloader()
{
    // The listener would never call a preloader that is gone; it is taken off the display, which
    // may live on.
    if (display_)
        display_->removeEventListener(Event::UNLOAD, unloadListener());
}

// Known by the preloader's ownership, which the destructor still names.
EventListener Preloader::unloadListener()
{
    return EventListener::bind(weak_from_this(), &Preloader::onUnload);
}

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library)
{
    if (library)
        libraries_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name)
{
    libraryNames_.push_back(name);
}

// An entry whose bytes are not available counts as zero.
double Preloader::sizeOf(const AssetLibrary& library) const
{
    double bytes = 0;
    for (const AssetEntry& entry : library.entries())
        if (auto data = library.bytes(entry.id))
            bytes += double(data->size());
    return bytes;
}

void Preloader::load()
{
    if (loaded_)
        return;
    // Copied, so a progress listener that adds a library does not disturb the loops below.
    std::vector<std::shared_ptr<AssetLibrary>> toLoad = libraries_;
    for (const std::string& name : libraryNames_)
    {
        if (auto library = Assets::getLibrary(name))
            toLoad.push_back(std::move(library));
        else
            rt::trace("There is no asset library named \"" + name + "\" to preload");
    }
    // The total is summed first so that every event carries the final figure: libraries of 300 and
    // 100 bytes report 300 of 400, then 400 of 400.
    double total = 0;
    for (const auto& library : toLoad)
        total += sizeOf(*library);
    double done = 0;
    for (const auto& library : toLoad)
    {
        done += sizeOf(*library);
        // Checked each time round, because a progress listener may unload the display.
        if (display_)
        {
            ProgressEvent progress(ProgressEvent::PROGRESS, false, false, done, total);
            display_->dispatchEvent(progress);
        }
    }
    // Set before "complete" goes out, so that a listener answering with "unload" starts the
    // program at once.
    loaded_ = true;

    if (!display_) // the display finished before loading did
    {
        startOnce();
        return;
    }
    // Keeps the display alive while onUnload() lets go of it. The comparison below avoids a second
    // "unload" when a listener has already sent one.
    auto display = display_;
    Event complete(Event::COMPLETE, false, true);
    if (display->dispatchEvent(complete) && display_ == display)
    {
        Event unload(Event::UNLOAD);
        display->dispatchEvent(unload);
    }
}

void Preloader::onUnload(Event&)
{
    if (!display_)
        return;
    // Emptying display_ first makes a repeated "unload" return early.
    auto display = std::move(display_);
    display->removeEventListener(Event::UNLOAD, unloadListener());
    if (root_)
    {
        if (Stage* stage = root_->get_stage())
            stage->set_focus(nullptr);
        // The display may have been moved to another parent in the meantime.
        if (display->get_parent() == root_.get())
            root_->removeChild(display);
    }
    if (loaded_)
        startOnce();
}

void Preloader::startOnce()
{
    if (started_)
        return;
    // Set before the call, so a handler that leads back here does not run twice.
    started_ = true;
    if (onStart_)
        onStart_();
}

} // namespace displaykit
