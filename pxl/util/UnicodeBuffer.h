#pragma once
#include <cstdint>
#include <string>

namespace pxl
{

// A text grown one code point at a time. Never null: made from null it holds the empty text.
// Adding a character gives a new buffer, which the caller keeps in place of the old one.
class UnicodeBuffer
{
public:
    UnicodeBuffer() = default;
    explicit UnicodeBuffer(const std::string* text) : text_(text ? *text : std::string()) {}
    explicit UnicodeBuffer(std::string text) : text_(std::move(text)) {}

    static UnicodeBuffer _new(const std::string* text) { return UnicodeBuffer(text); }

    // The text followed by the character of code; a surrogate or a code above U+10FFFF adds U+FFFD.
    UnicodeBuffer addChar(int32_t code) const;

    const std::string& toString() const { return text_; }

private:
    std::string text_;
};

} // namespace pxl
