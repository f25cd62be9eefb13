#pragma once
#include <string>

namespace displaykit
{

// One axis or button of a game controller; the game-input service keeps its value current.
class GameInputControl
{
public:
    GameInputControl(std::string id, double minValue, double maxValue)
        : id(std::move(id)), minValue(minValue), maxValue(maxValue)
    {
    }

    std::string id;
    double value = 0;
    double minValue;
    double maxValue;
};

} // namespace displaykit
