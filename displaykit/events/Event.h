#pragma once
#include <cstdint>
#include <string>

namespace displaykit
{

class EventDispatcher;

struct EventPhase
{
    static constexpr uint32_t CAPTURING_PHASE = 1;
    static constexpr uint32_t AT_TARGET = 2;
    static constexpr uint32_t BUBBLING_PHASE = 3;
};

class Event
{
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* FULLSCREEN = "fullScreen";
    static constexpr const char* ID3 = "id3";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* UNLOAD = "unload";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable)
    {
    }
    virtual ~Event() = default;

    std::string type;
    bool bubbles;
    bool cancelable;
    // Set by dispatch: the object the event was sent to, the one whose listeners run now, and the phase.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    uint32_t eventPhase = EventPhase::AT_TARGET;

    // Only a cancelable event can be prevented.
    void preventDefault()
    {
        if (cancelable)
            defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    // No further objects receive the event; the current object's other listeners still do.
    void stopPropagation() { stopped_ = true; }
    // Not even the current object's remaining listeners receive it.
    void stopImmediatePropagation()
    {
        stopped_ = true;
        stoppedImmediately_ = true;
    }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedImmediately_; }
    // Clears the dispatch marks so the same event can be sent again.
    void resetForDispatch()
    {
        stopped_ = stoppedImmediately_ = false;
        target = currentTarget = nullptr;
    }

private:
    bool defaultPrevented_ = false;
    bool stopped_ = false;
    bool stoppedImmediately_ = false;
};

} // namespace displaykit
