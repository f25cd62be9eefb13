/*
 * Lays one text format over another, attribute by attribute.
 */
#include "displaykit/text/TextFormat.h"

namespace displaykit
{

void TextFormat::apply(const TextFormat& o)
{
    auto take = [](auto& mine, const auto& theirs)
    {
        // Tests whether the optional holds a value, not the value itself: bold set to false still
        // replaces true, while an unset bold changes nothing.
        if (theirs)
            mine = theirs;
    };
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(url, o.url);
    take(target, o.target);
    take(align, o.align);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(indent, o.indent);
    take(leading, o.leading);
    take(letterSpacing, o.letterSpacing);
}

} // namespace displaykit
