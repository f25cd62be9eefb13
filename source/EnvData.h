#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One area of the realm, with the names of the monster kinds that appear on the board while it lasts.
class EnvData
{
public:
    // Keeps its own copy of the list.
    EnvData(std::optional<std::string> name, int32_t id, std::vector<std::string> monsters);

    std::optional<std::string> name;
    int32_t id; // areas are played in the order 0, 1, 2, ...
    std::vector<std::string> monsters;

    // The rows in file order; none until initData has run.
    static std::optional<std::vector<EnvData>> data;

    // (Re)builds the table from "assets/data/environments.json".
    static void initData();
    static std::optional<EnvData> getFromID(int32_t id);
    // Exact, case-sensitive match; a null name matches only a row without a name.
    static std::optional<EnvData> getFromName(const std::optional<std::string>& name);
    static int32_t count();
};
