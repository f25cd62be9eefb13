// assetc: turns the readable asset sources into the files the game embeds.
#include "tools/assetc/AssetBuild.h"
#include "tools/assetc/ContactSheet.h"
#include "tools/assetc/SourceCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{

const char* kUsage = R"(usage:
  assetc build --out DIR --root DIR=ID_PREFIX[:SUBDIR,...]... [--source-dir DIR]
               [--name NAME] [--namespace NS] [--symbol-prefix PREFIX] [--jobs N]
      Compiles every source under the roots into DIR/files, DIR/resources, and writes
      DIR/manifest.json, DIR/NAME.S and DIR/NAME.cpp. Root folders are relative to --source-dir.
  assetc compile SOURCE OUTPUT
      Compiles one source file.
  assetc --contact-sheet OUT.png SOURCE_OR_FOLDER...
      Draws every picture source at 4x, labelled, on PNG pages of at most 1024x1024:
      OUT.png, then OUT-2.png, OUT-3.png, ... when there is more than one page.
See tools/README.md for the source formats.
)";

// The result 2 marks a bad command line, while a build, compile or contact sheet that fails gives
// 1.
int usage(const std::string& fault)
{
    std::cerr << "assetc: " << fault << "\n" << kUsage;
    return 2;
}

int build(const std::vector<std::string>& args)
{
    assetc::BuildOptions options;
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1 and caps
    // the default at 4. A --jobs value replaces the default and is not capped, but 0 or text that
    // is no number becomes 1.
    options.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::error_code ec;
    // On Linux this link leads to the running program. The form with an error_code does not throw:
    // if the link cannot be resolved, toolPath ends up empty and the build goes on.
    options.toolPath = fs::canonical("/proc/self/exe", ec);
    fs::path sourceDir = fs::current_path();
    std::vector<std::string> rootSpecs;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // Options come strictly in pairs, so a last argument without a partner is rejected before
        // its name is looked at.
        if (i + 1 >= args.size())
            return usage("option " + a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--out")
            options.outDir = v;
        else if (a == "--root")
            rootSpecs.push_back(v);
        else if (a == "--source-dir")
            sourceDir = v;
        else if (a == "--name")
            options.name = v;
        else if (a == "--namespace")
            options.cppNamespace = v;
        else if (a == "--symbol-prefix")
            options.symbolPrefix = v;
        else if (a == "--jobs")
            options.jobs = std::max(1, std::atoi(v.c_str()));
        else
            return usage("unknown option " + a);
    }
    if (options.outDir.empty() || rootSpecs.empty())
        return usage("build needs --out and at least one --root");
    // Roots are resolved only after all options are read, so --source-dir may stand before or
    // after the --root options it applies to.
    for (const std::string& settings : rootSpecs)
    {
        assetc::SourceRoot root;
        if (!assetc::parseRootSpec(settings, root))
            return usage("malformed --root " + settings);
        // An absolute root folder replaces sourceDir here, because that is how operator/ of
        // std::filesystem joins paths.
        root.dir = sourceDir / root.dir;
        options.roots.push_back(root);
    }
    return assetc::buildAssets(options, std::cerr) ? 0 : 1;
}

int compileOne(const std::string& source, const std::string& output)
{
    try
    {
        // Binary mode on both streams keeps the bytes as they are, with no line ending changed on
        // the way.
        std::ifstream in(source, std::ios::binary);
        if (!in)
            throw std::runtime_error(source + ": cannot read");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string result = assetc::compileSource(fs::path(source).filename().string(), bytes.str(), source);
        // The output is opened, and so emptied, only after compileSource has returned; a source
        // that does not compile leaves an existing output file untouched.
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out.write(result.data(), static_cast<std::streamsize>(result.size()));
        // A failed open also puts the stream into a failed state, so this test catches an output
        // path that cannot be opened.
        if (!out)
            throw std::runtime_error(output + ": cannot write");
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage("no command");
    const std::string command = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "build")
        return build(rest);
    if (command == "compile")
        return rest.size() == 2 ? compileOne(rest[0], rest[1]) : usage("compile takes SOURCE OUTPUT");
    if (command == "--contact-sheet")
    {
        if (rest.size() < 2)
            return usage("--contact-sheet takes OUT.png and at least one source");
        // The first argument is the output path; the sources and folders follow it.
        std::vector<std::string> inputs(rest.begin() + 1, rest.end());
        size_t pages = 0;
        if (!assetc::writeContactSheet(rest[0], inputs, std::cerr, &pages))
            return 1;
        std::cout << "assetc: contact sheet in " << pages << (pages == 1 ? " page: " : " pages: ") << rest[0];
        // With three pages the message names the first page and the third; with one page it ends
        // after the first path.
        if (pages > 1)
            std::cout << " to " << assetc::contactSheetPagePath(rest[0], pages);
        std::cout << "\n";
        return 0;
    }
    if (command == "--help" || command == "-h")
    {
        std::cout << kUsage;
        return 0;
    }
    return usage("unknown command " + command);
}
