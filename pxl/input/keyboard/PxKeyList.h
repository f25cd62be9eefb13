#pragma once
#include "pxl/input/PxBaseKeyList.h"
#include "pxl/input/PxKeyManager.h"
#include "pxl/input/keyboard/PxKey.h"

namespace pxl
{

class PxKeyList;
using PxKeyboardManager = PxKeyManager<PxKeyList>;

// The keyboard's state list: one query per named key, so callers write
// `keys->justPressed->get_ESCAPE()`.
class PxKeyList : public PxBaseKeyList<PxKeyboardManager>
{
public:
    PxKeyList(int32_t status, PxKeyboardManager* keyManager) : PxBaseKeyList(status, keyManager) {}

#define PXL_KEY_GETTER(name, code) bool get_##name() const;
    PXL_KEY_TABLE(PXL_KEY_GETTER)
#undef PXL_KEY_GETTER
};

} // namespace pxl
