#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace assetc
{

// Parses a JSON source; a syntax fault becomes a CompileError with the line it is on.
nlohmann::ordered_json parseJsonSource(const std::string& text, const std::string& fileName);

// Typed reads of the fields of one JSON object of a source. A wrong type or a missing required
// field (null fallback) is reported as a CompileError on the source file, under `where`
// ("notes[2]: ...") when given.
class JsonFields
{
public:
    JsonFields(const nlohmann::ordered_json& json, const std::string& fileName, std::string where = {});

    const nlohmann::ordered_json& json() const { return json_; }
    const std::string& fileName() const { return file_; }
    bool has(const char* key) const { return json_.contains(key); }

    int integer(const char* key, const int* fallback, int min, int max) const;
    double number(const char* key, const double* fallback, double min, double max) const;
    double number(const char* key, double fallback) const;
    bool boolean(const char* key, bool fallback) const;
    uint32_t color(const char* key, const uint32_t* fallback) const;
    std::string text(const char* key, const char* fallback) const;
    [[noreturn]] void fail(const std::string& text) const;

private:
    const nlohmann::ordered_json& json_;
    std::string file_;
    std::string where_;
};

} // namespace assetc
