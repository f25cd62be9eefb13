#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One monster kind. Rows are read-only: look-ups hand out copies.
class MonsterData
{
public:
    MonsterData(std::optional<std::string> name, int32_t id, int32_t hp, int32_t att, int32_t def,
                int32_t satt, int32_t sdef, std::optional<std::string> color);

    std::optional<std::string> name; // lower case, may hold a blank ("bone warrior")
    int32_t id;                      // also the kind's frame in the monster sheet
    int32_t hp;
    int32_t att;
    int32_t def;
    int32_t satt;
    int32_t sdef;
    std::optional<std::string> color; // RRGGBB without "#"

    // The rows in file order; none until initData has run.
    static std::optional<std::vector<MonsterData>> data;

    // (Re)builds the table from "assets/data/monsters.json".
    static void initData();
    static std::optional<MonsterData> getFromID(int32_t id);
    // Exact, case-sensitive match; a null name matches only a row without a name.
    static std::optional<MonsterData> getFromName(const std::optional<std::string>& name);
};
