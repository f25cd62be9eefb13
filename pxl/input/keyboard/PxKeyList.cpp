/*
 * Generates one getter per row of PXL_KEY_TABLE, which also expands to the declarations in the
 * class, so get_ESCAPE() returns check(PxKey::ESCAPE) and a new row needs no code here.
 */
#include "pxl/input/keyboard/PxKeyList.h"

namespace pxl
{

#define PXL_KEY_GETTER(name, code)                                                                           \
    bool PxKeyList::get_##name() const                                                                       \
    {                                                                                                        \
        return check(PxKey::name);                                                                           \
    }
PXL_KEY_TABLE(PXL_KEY_GETTER)
#undef PXL_KEY_GETTER

} // namespace pxl
