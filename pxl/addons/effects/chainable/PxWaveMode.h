#pragma once
#include <string>

namespace pxl
{

// Which lines of a wave move: all at full strength; from full strength at the first line down to
// none at the centre line (START); from none at the centre line up to full at the last (END).
enum class PxWaveMode
{
    ALL,
    START,
    END,
};

// The value's text form: "PxWaveMode.START".
inline std::string toString(PxWaveMode value)
{
    switch (value)
    {
    case PxWaveMode::ALL:
        return "PxWaveMode.ALL";
    case PxWaveMode::START:
        return "PxWaveMode.START";
    case PxWaveMode::END:
        return "PxWaveMode.END";
    }
    return "";
}

} // namespace pxl
