/*
 * Ties a handle to one slot of the shared-object store and turns the store's results and
 * exceptions into a bool. A bind has to come first, since flush and erase return false without
 * one. A close is a flush with a flag set, and onDone, where each attempted write ends, acts on
 * that flag.
 */
#include "pxl/util/PxSave.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SharedObjectError.h"

namespace pxl
{

bool PxSave::bind(const std::string& name, const std::optional<std::string>& path)
{
    destroy();
    this->name = name;
    this->path = path;
    try
    {
        _sharedObject = displaykit::SharedObject::getLocal(name, path);
    }
    catch (const displaykit::SharedObjectError&)
    {
        // Also clears the name and path stored above, so a refused slot leaves neither on the
        // handle.
        destroy();
        return false;
    }
    data = _sharedObject->data;
    return true;
}

bool PxSave::flush(int minFileSize, std::function<void(bool)> onComplete)
{
    if (!checkBinding())
        return false;
    _onComplete = std::move(onComplete);
    PxSaveStatus result;
    try
    {
        result = _sharedObject->flush(minFileSize) == displaykit::SharedObjectFlushStatus::FLUSHED
                     ? PxSaveStatus::SUCCESS
                     : PxSaveStatus::PENDING;
    }
    catch (const displaykit::SharedObjectError&)
    {
        result = PxSaveStatus::ERROR;
    }
    return onDone(result);
}

bool PxSave::close(int minFileSize, std::function<void(bool)> onComplete)
{
    _closeRequested = true;
    return flush(minFileSize, std::move(onComplete));
}

bool PxSave::erase()
{
    if (!checkBinding())
        return false;
    _sharedObject->clear();
    data = _sharedObject->data;
    return true;
}

void PxSave::destroy()
{
    _sharedObject = nullptr;
    name.reset();
    path.reset();
    data = nullptr;
    _onComplete = nullptr;
    _closeRequested = false;
}

bool PxSave::onDone(PxSaveStatus result)
{
    // Taken out first: the callback may bind, flush or close this handle again.
    if (auto onComplete = _onComplete)
        onComplete(result == PxSaveStatus::SUCCESS);
    // Tested after the callback and whatever the result, so a failed close unbinds too. A bind
    // inside the callback clears the flag, and the new binding stays.
    if (_closeRequested)
        destroy();
    return result == PxSaveStatus::SUCCESS;
}

} // namespace pxl
