/*
 * Loads the hero table from its JSON file and looks heroes up in it by id.
 */
#include "HeroData.h"

#include "DataTable.h"

std::optional<std::vector<HeroData>> HeroData::data;

HeroData::HeroData(int32_t id, int32_t hp, int32_t att, int32_t def, int32_t satt, int32_t sdef)
    : id(id), hp(hp), att(att), def(def), satt(satt), sdef(sdef)
{
}

void HeroData::initData()
{
    using namespace DataTable;
    // Starts from an empty table, so a repeated call replaces the rows instead of appending them.
    data.emplace();
    for (const auto& row : readRows("assets/data/heroes.json", "heroes"))
        data->emplace_back(intField(row, "id"), intField(row, "hp"), intField(row, "att"),
                           intField(row, "def"), intField(row, "satt"), intField(row, "sdef"));
}

std::optional<HeroData> HeroData::getFromID(int32_t id)
{
    // Gives the first row with that id, so a duplicate further down is never found.
    return DataTable::findFirst(data, &HeroData::id, id);
}

int32_t HeroData::count()
{
    return data ? int32_t(data->size()) : 0;
}
