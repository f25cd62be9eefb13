/*
 * Holds the monster table as one static list, which initData() fills from JSON and the two
 * look-ups search by id or by name.
 */
#include "MonsterData.h"

#include "DataTable.h"

std::optional<std::vector<MonsterData>> MonsterData::data;

MonsterData::MonsterData(std::optional<std::string> name, int32_t id, int32_t hp, int32_t att, int32_t def,
                         int32_t satt, int32_t sdef, std::optional<std::string> color)
    : name(std::move(name)), id(id), hp(hp), att(att), def(def), satt(satt), sdef(sdef),
      color(std::move(color))
{
}

void MonsterData::initData()
{
    using namespace DataTable;
    // Starts from an empty list, so a second run replaces the rows instead of doubling them.
    data.emplace();
    // The numbers are passed by position, so their order must match the constructor's; a mix-up
    // would still compile.
    for (const auto& row : readRows("assets/data/monsters.json", "monsters"))
        data->emplace_back(textField(row, "name"), intField(row, "id"), intField(row, "hp"),
                           intField(row, "att"), intField(row, "def"), intField(row, "satt"),
                           intField(row, "sdef"), textField(row, "color"));
}

std::optional<MonsterData> MonsterData::getFromID(int32_t id)
{
    return DataTable::findFirst(data, &MonsterData::id, id);
}

std::optional<MonsterData> MonsterData::getFromName(const std::optional<std::string>& name)
{
    return DataTable::findFirst(data, &MonsterData::name, name);
}
