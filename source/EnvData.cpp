/*
 * Fills a static table from a JSON file and searches it in file order. Before initData has run,
 * the lookups find nothing and count gives 0.
 */
#include "EnvData.h"

#include "DataTable.h"

#include "runtime/Dynamic.h"

std::optional<std::vector<EnvData>> EnvData::data;

EnvData::EnvData(std::optional<std::string> name, int32_t id, std::vector<std::string> monsters)
    : name(std::move(name)), id(id), monsters(std::move(monsters))
{
}

void EnvData::initData()
{
    using namespace DataTable;
    data.emplace();
    for (const auto& row : readRows("assets/data/environments.json", "environments"))
    {
        std::vector<std::string> monsters;
        // A row without a monster array still enters the table, with an empty list.
        if (row.is_object() && row.contains("monsters") && row["monsters"].is_array())
            for (const auto& name : row["monsters"])
                monsters.push_back(rt::asText(name));
        data->emplace_back(textField(row, "name"), intField(row, "id"), std::move(monsters));
    }
}

std::optional<EnvData> EnvData::getFromID(int32_t id)
{
    // With duplicate ids the earlier row wins; a row lacking an id was read as 0 and can match 0.
    return DataTable::findFirst(data, &EnvData::id, id);
}

std::optional<EnvData> EnvData::getFromName(const std::optional<std::string>& name)
{
    return DataTable::findFirst(data, &EnvData::name, name);
}

int32_t EnvData::count()
{
    return data ? int32_t(data->size()) : 0;
}
