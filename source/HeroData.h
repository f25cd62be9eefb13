#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// One hero; `id` is also his place in the sequence of heroes and his frame in the hero sheet.
class HeroData
{
public:
    HeroData(int32_t id, int32_t hp, int32_t att, int32_t def, int32_t satt, int32_t sdef);

    int32_t id;
    int32_t hp;
    int32_t att;
    int32_t def;
    int32_t satt;
    int32_t sdef;

    // The rows in file order; none until initData has run.
    static std::optional<std::vector<HeroData>> data;

    // (Re)builds the table from "assets/data/heroes.json".
    static void initData();
    static std::optional<HeroData> getFromID(int32_t id);
    static int32_t count();
};
