#pragma once
#include "runtime/Dynamic.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reading the game's JSON tables: one object whose one key holds the list of rows, every number
// written as a string.
namespace DataTable
{

// The rows under `listKey` in the embedded text asset `assetId`. A missing or unreadable file, or
// one without that list, gives no rows and a trace.
std::vector<rt::Dynamic> readRows(const std::string& assetId, const std::string& listKey);

// A numeric field read as text with the lenient integer parse: "12" and 12 give 12, 3.5 gives 3;
// text without digits, null and a missing key give 0.
int32_t intField(const rt::Dynamic& row, const std::string& key);

// A text field; null when the key is missing or null.
std::optional<std::string> textField(const rt::Dynamic& row, const std::string& key);

// The first row whose key matches, copied; none when no row matches or the table is not loaded.
template <typename Row, typename Key>
std::optional<Row> findFirst(const std::optional<std::vector<Row>>& rows, Key Row::*field, const Key& value)
{
    if (rows)
        for (const Row& row : *rows)
            if (row.*field == value)
                return row;
    return std::nullopt;
}

} // namespace DataTable
