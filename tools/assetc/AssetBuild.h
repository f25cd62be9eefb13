#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace assetc
{

// One folder of sources. Ids are `idPrefix` + the path below `dir` with the source suffix removed.
struct SourceRoot
{
    std::filesystem::path dir;
    std::string idPrefix;
    std::vector<std::string> subdirs; // when not empty, only these top-level folders count
};

struct BuildOptions
{
    std::vector<SourceRoot> roots;
    std::filesystem::path outDir;
    std::string name = "assets";          // base name of the generated .S / .cpp
    std::string cppNamespace = "hostkit"; // where the generated lookup functions live
    std::string symbolPrefix = "zanthrop_assets";
    int jobs = 2;
    // Outputs older than this file (the tool itself) are rebuilt.
    std::filesystem::path toolPath;
};

// Parses "DIR=PREFIX" or "DIR=PREFIX:sub1,sub2"; false when malformed.
bool parseRootSpec(const std::string& text, SourceRoot& root);

// "%XX" for every byte outside A-Z a-z 0-9 - _ . ! ~ * ' ( )
std::string urlEncode(const std::string& text);
// "__ASSET__" + the id with every character outside A-Z a-z 0-9 replaced by "_".
std::string holderClassName(const std::string& id);

// Compiles every source that changed, then writes the manifest and the embedding code into
// outDir. Faults are printed to `err`, all of them, and make the result false.
bool buildAssets(const BuildOptions& options, std::ostream& err);

} // namespace assetc
