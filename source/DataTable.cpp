/*
 * Loads a JSON asset as loosely typed rows and reads single fields from them, checking the shape
 * before each access so that bad data ends in an empty result or a default.
 */
#include "DataTable.h"

#include "displaykit/utils/Assets.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"

namespace DataTable
{

std::vector<rt::Dynamic> readRows(const std::string& assetId, const std::string& listKey)
{
    auto text = displaykit::Assets::getText(assetId);
    if (!text)
    {
        RT_TRACE("Missing data file: " + assetId);
        return {};
    }
    // With the last argument false, a syntax error yields a discarded value instead of an
    // exception.
    rt::Dynamic doc = rt::Dynamic::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array())
    {
        RT_TRACE("Unreadable data file: " + assetId);
        return {};
    }
    return doc[listKey].get<std::vector<rt::Dynamic>>();
}

int32_t intField(const rt::Dynamic& row, const std::string& key)
{
    // The order matters: row[key] on a constant row needs the key to be present.
    if (!row.is_object() || !row.contains(key) || row[key].is_null())
        return 0;
    return rt::parseIntOr0(rt::asText(row[key]));
}

std::optional<std::string> textField(const rt::Dynamic& row, const std::string& key)
{
    if (!row.is_object() || !row.contains(key) || row[key].is_null())
        return std::nullopt;
    return rt::asText(row[key]);
}

} // namespace DataTable
