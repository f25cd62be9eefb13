#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/PxSaveStatus.h"
#include "runtime/Dynamic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace displaykit
{
class SharedObject;
}

namespace pxl
{

// The engine's handle on one save slot. While bound, `data` is the very record the store keeps
// for the slot, so what is put into it is what a write saves; every handle bound to the same slot
// shares it. The store writes every slot opened in the run again when the application exits.
class PxSave : public IPxDestroyable
{
public:
    // The slot's record; null while unbound.
    std::shared_ptr<rt::Dynamic> data;
    std::optional<std::string> name;
    std::optional<std::string> path;

    PxSave() = default;

    // Unbinds, then opens the slot. False when the store refuses the name, or a path that would lead
    // out of the storage folder (the handle stays unbound and nothing is written).
    bool bind(const std::string& name, const std::optional<std::string>& path = std::nullopt);

    // Writes the record now; onComplete hears whether it worked. minFileSize is not used.
    // Unbound: false, and onComplete is not called.
    bool flush(int minFileSize = 0, std::function<void(bool)> onComplete = nullptr);

    // As flush, then unbinds.
    bool close(int minFileSize = 0, std::function<void(bool)> onComplete = nullptr);

    // Empties the slot and deletes its file. The handle stays bound to the same, now empty, record,
    // so values stored afterwards are saved by the next write.
    bool erase();

    // Unbinds; the store's slot stays open and is still written at exit.
    void destroy() override;

    bool isBound() const { return checkBinding(); }
    // The store's slot object while bound; null while unbound.
    const std::shared_ptr<displaykit::SharedObject>& get_sharedObject() const { return _sharedObject; }

protected:
    std::shared_ptr<displaykit::SharedObject> _sharedObject;
    std::function<void(bool)> _onComplete;
    bool _closeRequested = false;

    bool onDone(PxSaveStatus result);
    bool checkBinding() const { return _sharedObject != nullptr; }
};

} // namespace pxl
