#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// The statistics of the game being played, as named counters. The play state clears and seeds
// them when a game starts; the game-over screen lists them.
class Counts
{
public:
    // The counters by key; none until init. The same map is emptied and refilled for every game.
    static std::optional<std::map<std::string, double>> counts;

    static void init();
    static void clear();
    // A missing counter counts as 0, so adding 0 creates it.
    static void add(const std::string& key, double amount);
    // Stores the value when it is strictly greater than the counter, which counts as -1 while missing.
    static void increaseIfHigher(const std::string& key, double value);

    // The keys in the order the game-over screen lists them: highest_area, monsters_spawned,
    // spells_cast, heroes_defeated, then any others by name.
    static std::vector<std::string> keys();
};
