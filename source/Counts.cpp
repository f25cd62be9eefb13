/*
 * Keeps named totals in one static map. init must run before clear, add or increaseIfHigher, which
 * use the map without checking for it; keys gives an empty list instead.
 */
#include "Counts.h"

#include <algorithm>
#include <iterator>

std::optional<std::map<std::string, double>> Counts::counts;

void Counts::init()
{
    counts.emplace();
}

void Counts::clear()
{
    counts->clear();
}

void Counts::add(const std::string& key, double amount)
{
    auto it = counts->find(key);
    double old = it != counts->end() ? it->second : 0;
    (*counts)[key] = old + amount;
}

void Counts::increaseIfHigher(const std::string& key, double value)
{
    auto it = counts->find(key);
    // Starting from -1 lets a first value of 0 be stored; a present 5 is left alone by 5 or 3.
    double present = it != counts->end() ? it->second : -1;
    if (value > present)
        (*counts)[key] = value;
}

std::vector<std::string> Counts::keys()
{
    static const char* const kListed[] = {"highest_area", "monsters_spawned", "spells_cast",
                                          "heroes_defeated"};
    std::vector<std::string> result;
    if (!counts)
        return result;
    for (const char* key : kListed)
        if (counts->count(key))
            result.push_back(key);
    // The map iterates in key order, so the remaining keys need no sorting.
    for (const auto& [key, value] : *counts)
        if (std::find(std::begin(kListed), std::end(kListed), key) == std::end(kListed))
            result.push_back(key);
    return result;
}
