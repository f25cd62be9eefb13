#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace assetc
{

// Expands a music score (the ".ogg.score" / ".wav.score" source format, see tools/ScoreFormat.md)
// into the synthesizer parameters of a ".synth" source: one note entry per played note, the
// track's duration from tempo and song length, and loop set so the end joins the start.
// Throws CompileError naming fileName.
nlohmann::ordered_json expandScore(const nlohmann::ordered_json& score, const std::string& fileName);

// Compiles a score source into the sound file `output` names (".ogg" or ".wav").
std::string compileScore(const std::string& output, const std::string& bytes, const std::string& file);

} // namespace assetc
