/*
 * Turns a tree of rt::Dynamic values into compact text and back, each item opening with a
 * one-letter tag. The Encoder appends to one output string while recursing through the tree, and
 * the Decoder moves one cursor over the text with matching recursion. Both number new strings,
 * field names included, in order of appearance, so a repeat is just "R" and an index; the two
 * numberings must stay in step or references point at the wrong text. Both enforce the SlotCodec
 * limits by throwing rt::Error, and decode runs the encoder over its own result before returning
 * it.
 */
#include "displaykit/net/SlotCodec.h"

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Utf8.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace displaykit
{

namespace
{

using Object = rt::Dynamic::object_t;
using ObjectEntries = Object::Container;

// Floats that equal a whole number from -1 to 255 are held, and written, as integers.
bool isSmallWhole(double value)
{
    // The range test comes first, so NaN and the infinities yield false and a true answer makes
    // the callers' casts to integer fit. 12.0 passes; 12.5 and 256.0 do not.
    return value >= -1 && value <= 255 && std::floor(value) == value;
}

// Bytes written as themselves; string() turns the rest into percent escapes. '%' has to stay out
// because it starts an escape, and '+' because the decoder reads it as a space.
bool isPlainByte(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c)
    {
    case '!':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_':
        return true;
    default:
        return false;
    }
}

// Replaces every byte that does not belong to a well-formed UTF-8 sequence with U+FFFD, so a
// damaged string can still be printed and written back.
std::string repairUtf8(std::string bytes)
{
    // The copy is only started at the first bad byte, so well-formed text is returned as it came.
    // For the bytes 'a', 0xFF, 'b', the copy starts as "a", gains U+FFFD, then takes 'b'.
    std::string repaired;
    bool changed = false;
    size_t i = 0;
    while (i < bytes.size())
    {
        if (const size_t length = rt::utf8SequenceLength(bytes, i))
        {
            if (changed)
                repaired.append(bytes, i, length);
            i += length;
            continue;
        }
        if (!changed)
        {
            repaired.assign(bytes, 0, i);
            changed = true;
        }
        repaired += rt::UTF8_REPLACEMENT;
        ++i;
    }
    return changed ? repaired : bytes;
}

// Serves one record: the string table and the totals run on from value to value, so a second
// record through the same object would refer to strings of the first.
class Encoder
{
public:
    std::string out;

    void value(const rt::Dynamic& v, int depth)
    {
        // The root is at depth 0 and a value at exactly kMaxDepth is still accepted. The limit
        // also bounds the recursion, and so the stack used.
        if (depth > SlotCodec::kMaxDepth)
            throw rt::Error("record nested too deeply to save");
        countValues(1);
        switch (v.type())
        {
        case rt::Dynamic::value_t::boolean:
            out += v.get<bool>() ? 't' : 'f';
            break;
        case rt::Dynamic::value_t::number_integer:
            integer(v.get<int64_t>());
            break;
        case rt::Dynamic::value_t::number_unsigned:
        {
            // Compared while still unsigned: a huge value cast to int64_t first could turn
            // negative and pass as a small integer. Larger values go out as floats, which are
            // exact only up to 2^53.
            const uint64_t u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                integer(static_cast<int64_t>(u));
            else
                floating(static_cast<double>(u));
            break;
        }
        case rt::Dynamic::value_t::number_float:
            floating(v.get<double>());
            break;
        case rt::Dynamic::value_t::string:
            string(v.get_ref<const std::string&>());
            break;
        case rt::Dynamic::value_t::array:
            array(v, depth);
            break;
        case rt::Dynamic::value_t::object:
            out += 'o';
            for (const auto& [key, field] : v.items())
            {
                // Field names share the string table and the text total with string values, but do
                // not count as values.
                string(key);
                value(field, depth + 1);
            }
            // No separators are needed: a field name starts with 'y' or 'R', so 'g' in its place
            // can only be the end.
            out += 'g';
            break;
        default:
            out += 'n';
            break;
        }
        // Checked after each value, nested ones included, so an oversized record stops early
        // instead of being built whole.
        if (out.size() > SlotCodec::kMaxTextBytes)
            throw rt::Error("record too large to save");
    }

private:
    // Maps each text to its index, counted from 0 in order of first appearance.
    std::unordered_map<std::string, size_t> strings_;
    size_t values_ = 0;
    size_t stringBytes_ = 0;

    void countValues(size_t n)
    {
        values_ += n;
        if (values_ > SlotCodec::kMaxValues)
            throw rt::Error("record holds too many values to save");
    }

    void integer(int64_t i)
    {
        // The 'i' form holds 32 bits. The detour through floating() cannot loop, because
        // floating() only hands back whole numbers from -1 to 255.
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return floating(static_cast<double>(i));
        if (i == 0)
            out += 'z';
        else
            out += 'i' + std::to_string(i);
    }

    void floating(double d)
    {
        // NaN and the infinities have letters of their own and no digits. Small whole floats join
        // the integers, so 5.0 is written "i5" and 0.0 is written "z".
        if (std::isnan(d))
            out += 'k';
        else if (std::isinf(d))
            out += d < 0 ? 'm' : 'p';
        else if (isSmallWhole(d))
            integer(static_cast<int64_t>(d));
        else
            out += 'd' + rt::toString(d);
    }

    void string(const std::string& s)
    {
        // Repeats count in full although they are written as short references, because the decoder
        // makes a full copy for each one and counts it the same way.
        stringBytes_ += s.size();
        if (stringBytes_ > SlotCodec::kMaxStringBytes)
            throw rt::Error("record holds too much text to save");
        if (auto found = strings_.find(s); found != strings_.end())
        {
            out += 'R' + std::to_string(found->second);
            return;
        }
        strings_.emplace(s, strings_.size());
        std::string encoded;
        encoded.reserve(s.size());
        static const char* const kHex = "0123456789ABCDEF";
        // The unsigned type matters: with a signed char, a byte above 127 would give a negative
        // index into kHex.
        for (unsigned char c : s)
        {
            if (isPlainByte(c))
                encoded += static_cast<char>(c);
            else
            {
                encoded += '%';
                encoded += kHex[c >> 4];
                encoded += kHex[c & 15];
            }
        }
        // The length is that of the escaped text, not of the original: "a b" becomes "a%20b" and
        // is written "y5:a%20b".
        out += 'y' + std::to_string(encoded.size()) + ':' + encoded;
    }

    // Runs of nulls are collapsed: [null, null, null, 5] is written "au3i5h", while a lone null
    // stays "n".
    void array(const rt::Dynamic& v, int depth)
    {
        out += 'a';
        size_t nulls = 0;
        auto flushNulls = [&]
        {
            if (nulls == 1)
                out += 'n';
            else if (nulls > 1)
                out += 'u' + std::to_string(nulls);
            nulls = 0;
        };
        for (const auto& element : v)
        {
            if (element.is_null())
            {
                // Nulls bypass value(), so its depth check and its count are repeated here.
                if (depth + 1 > SlotCodec::kMaxDepth)
                    throw rt::Error("record nested too deeply to save");
                countValues(1);
                ++nulls;
                continue;
            }
            flushNulls();
            value(element, depth + 1);
        }
        // Writes out a run that ends the array; without it trailing nulls would vanish and the
        // array would come back shorter.
        flushNulls();
        out += 'h';
    }
};

// Reads one text through a view it does not own, so the text must outlive the decoder. The strings
// and totals gathered so far belong to that text alone.
class Decoder
{
public:
    explicit Decoder(std::string_view text) : text_(text) {}

    rt::Dynamic value(int depth)
    {
        if (depth > SlotCodec::kMaxDepth)
            fail("nested too deeply");
        countValues(1);
        const char letter = next();
        switch (letter)
        {
        case 'n':
            return nullptr;
        case 't':
            return true;
        case 'f':
            return false;
        case 'z':
            return 0;
        case 'i':
            return readInt();
        case 'k':
            return std::numeric_limits<double>::quiet_NaN();
        case 'm':
            return -std::numeric_limits<double>::infinity();
        case 'p':
            return std::numeric_limits<double>::infinity();
        case 'd':
            return readFloat();
        case 'y':
            return readNewString();
        case 'R':
            return readStringRef();
        case 'a':
            return readArray(depth);
        case 'o':
            return readFields(depth, 'g');
        // A string map ends with 'h', as an array does, where an object ends with 'g'. The encoder
        // writes no 'b', so such a map is saved again as an object.
        case 'b':
            return readFields(depth, 'h');
        default:
            // Steps back so that the reported offset is that of the letter itself.
            --pos_;
            fail("unknown type letter");
        }
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    std::vector<std::string> strings_;
    size_t values_ = 0;
    size_t stringBytes_ = 0;

    [[noreturn]] void fail(const char* what) const
    {
        throw rt::Error(std::string(what) + " at offset " + std::to_string(pos_));
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end is neither a digit nor a terminator, so digit loops stop there without a
    // bounds test of their own.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    char next()
    {
        if (atEnd())
            fail("unexpected end of text");
        return text_[pos_++];
    }

    void countValues(size_t n)
    {
        // values_ never exceeds the limit, so the subtraction cannot wrap, whereas adding a large
        // n first might.
        if (n > SlotCodec::kMaxValues - values_)
            fail("too many values");
        values_ += n;
    }

    // Decimal digits up to limit; at least one.
    uint64_t readDigits(uint64_t limit)
    {
        if (!(peek() >= '0' && peek() <= '9'))
            fail("digits expected");
        uint64_t n = 0;
        while (peek() >= '0' && peek() <= '9')
        {
            n = n * 10 + static_cast<uint64_t>(next() - '0');
            if (n > limit)
                fail("number out of range");
        }
        return n;
    }

    int32_t readInt()
    {
        const bool negative = peek() == '-';
        if (negative)
            ++pos_;
        // The negative side reaches one further: -2147483648 is accepted, 2147483648 is refused.
        // The magnitude is held in 64 bits because 2^31 does not fit in int32_t.
        const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
        const int64_t magnitude = static_cast<int64_t>(readDigits(limit));
        return static_cast<int32_t>(negative ? -magnitude : magnitude);
    }

    rt::Dynamic readFloat()
    {
        static constexpr size_t kMaxFloatText = 64;
        const size_t start = pos_;
        // The number has no end mark; it stops at the first character outside this set. No tag or
        // terminator letter is in the set, so the next item is not swallowed.
        while (!atEnd() && std::string_view("+-./0123456789eE").find(text_[pos_]) != std::string_view::npos)
        {
            if (pos_ - start >= kMaxFloatText)
                fail("number text too long");
            ++pos_;
        }
        const std::string_view digits = text_.substr(start, pos_ - start);
        const double d = rt::parseFloat(digits);
        // A NaN from the parser is taken as unreadable text, since a real NaN is stored under the
        // letter 'k'.
        if (digits.empty() || std::isnan(d))
            fail("malformed number");
        if (isSmallWhole(d))
            return static_cast<int32_t>(d);
        return d;
    }

    std::string readNewString()
    {
        const size_t length = static_cast<size_t>(readDigits(SlotCodec::kMaxTextBytes));
        if (next() != ':')
            fail("':' expected after string length");
        // Compared with what is left, because substr would otherwise quietly return a shorter
        // string.
        if (length > text_.size() - pos_)
            fail("string runs past the end of text");
        const std::string_view encoded = text_.substr(pos_, length);
        std::string bytes;
        bytes.reserve(length);
        for (size_t i = 0; i < encoded.size(); ++i)
        {
            const char c = encoded[i];
            if (c == '+')
                bytes += ' ';
            else if (c != '%')
                bytes += c;
            else
            {
                // An escape cut off by the end of the string gives -1 here, so the digits are
                // never taken from the item that follows.
                const int high = i + 1 < encoded.size() ? rt::hexDigitValue(encoded[i + 1]) : -1;
                const int low = i + 2 < encoded.size() ? rt::hexDigitValue(encoded[i + 2]) : -1;
                if (high < 0 || low < 0)
                {
                    // pos_ still marks the start of the string, so adding i makes the error point
                    // at the '%'.
                    pos_ += i;
                    fail("malformed percent escape");
                }
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
            }
        }
        pos_ += length;
        // Counted once repaired: a replaced byte takes three, and the writer counts what is held.
        std::string text = repairUtf8(std::move(bytes));
        countStringBytes(text.size());
        // Each 'y' string takes the next index, even when its text equals an earlier one, since
        // references count strings by position.
        strings_.push_back(text);
        return text;
    }

    std::string readStringRef()
    {
        const size_t index = static_cast<size_t>(readDigits(SlotCodec::kMaxValues));
        if (index >= strings_.size())
            fail("string reference out of range");
        // Each reference yields a fresh copy, so a short text with many references could otherwise
        // grow without bound in memory.
        countStringBytes(strings_[index].size());
        return strings_[index];
    }

    void countStringBytes(size_t n)
    {
        if (n > SlotCodec::kMaxStringBytes - stringBytes_)
            fail("too much text");
        stringBytes_ += n;
    }

    std::string readKey()
    {
        const char letter = next();
        if (letter == 'y')
            return readNewString();
        if (letter == 'R')
            return readStringRef();
        --pos_;
        fail("field name is not a string");
    }

    rt::Dynamic readArray(int depth)
    {
        rt::Dynamic array = rt::Dynamic::array();
        auto& elements = array.get_ref<rt::Dynamic::array_t&>();
        while (peek() != 'h')
        {
            if (peek() == 'u')
            {
                ++pos_;
                const size_t count = static_cast<size_t>(readDigits(SlotCodec::kMaxValues));
                // Counted before the resize, so a few digits cannot demand more elements than the
                // value limit allows. "u3" appends three nulls and uses up three of the allowed
                // values.
                countValues(count);
                elements.resize(elements.size() + count);
                continue;
            }
            elements.push_back(value(depth + 1));
        }
        ++pos_;
        return array;
    }

    // Objects and string maps alike become objects. Fields are appended directly and indexed
    // here, since looking each name up in the object itself would make a large hostile file
    // take quadratic time; a repeated name keeps its first place and takes the later value.
    rt::Dynamic readFields(int depth, char terminator)
    {
        rt::Dynamic object = rt::Dynamic::object();
        ObjectEntries& entries = object.get_ref<Object&>();
        std::unordered_map<std::string, size_t> index;
        // For "oy1:ai1R0i2g" the first field sets a to 1, then R0 names a again and its value
        // becomes 2, leaving one field.
        while (peek() != terminator)
        {
            if (atEnd())
                fail("unexpected end of text");
            std::string key = readKey();
            rt::Dynamic field = value(depth + 1);
            if (auto found = index.find(key); found != index.end())
                entries[found->second].second = std::move(field);
            else
            {
                // The index takes its copy of the key before the next line moves it away, and the
                // size before appending is the new entry's position.
                index.emplace(key, entries.size());
                entries.emplace_back(std::move(key), std::move(field));
            }
        }
        ++pos_;
        return object;
    }
};

} // namespace

// The root starts at depth 0 with a fresh Encoder. When a limit is passed the rt::Error goes to
// the caller and the partial text is dropped.
std::string SlotCodec::encode(const rt::Dynamic& value)
{
    Encoder encoder;
    encoder.value(value, 0);
    return std::move(encoder.out);
}

// Throws rt::Error for text that breaks the format or a limit. The trial write at the end matters
// for damaged strings: one raw bad byte becomes U+FFFD, which is written as the nine characters
// "%EF%BF%BD".
rt::Dynamic SlotCodec::decode(std::string_view text)
{
    if (text.size() > kMaxTextBytes)
        throw rt::Error("text too large");
    Decoder decoder(text);
    rt::Dynamic value = decoder.value(0);
    // Repaired bytes and shared strings can make the written form longer than the text read. A
    // record that could never be saved again is refused here, not at every later write.
    try
    {
        (void)encode(value);
    }
    catch (const rt::Error& e)
    {
        throw rt::Error(std::string("record cannot be written back: ") + e.what());
    }
    return value;
}

} // namespace displaykit
