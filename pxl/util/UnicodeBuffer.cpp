#include "pxl/util/UnicodeBuffer.h"

#include "pxl/util/PxUnicodeUtil.h"

namespace pxl
{

UnicodeBuffer UnicodeBuffer::addChar(int32_t code) const
{
    std::string text = text_;
    PxUnicodeUtil::appendCodePoint(text, code);
    return UnicodeBuffer(std::move(text));
}

} // namespace pxl
