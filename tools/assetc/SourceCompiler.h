#pragma once
#include <string>

namespace assetc
{

// The name a source compiles to: its source suffix removed ("hero.png.pxm" -> "hero.png").
// Files without a source suffix keep their name: they are copied as they are.
std::string outputNameOf(const std::string& sourceName);
// True when the name ends in a suffix that asks for compiling rather than copying.
bool isCompiledSource(const std::string& sourceName);
// "IMAGE", "SOUND", "TEXT" or "FONT" by the output extension; empty when the extension has no type.
std::string assetTypeOf(const std::string& outputName);
// Compiles (or checks and copies) one source. `sourceName` decides the kind, `displayPath` names
// the file in error messages. Throws CompileError.
std::string compileSource(const std::string& sourceName, const std::string& bytes, const std::string& displayPath);

} // namespace assetc
