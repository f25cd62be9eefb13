#include "tools/assetc/AssetBuild.h"

#include "tools/assetc/CompileError.h"
#include "tools/assetc/FontSources.h"
#include "tools/assetc/JsonSource.h"
#include "tools/assetc/SourceCompiler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace assetc
{

namespace
{

// One file to compile and where its result goes.
struct Job
{
    fs::path source;
    std::string sourceName; // below its root, '/' separated
    std::string display;    // path shown in messages
    fs::path output;
};

struct Entry
{
    std::string id; // asset id, or resource name
    std::string type;
    size_t job; // index into the job list
};

struct Plan
{
    std::vector<Job> jobs;
    std::vector<Entry> assets;
    std::vector<Entry> resources;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes through a temporary and a rename, so an interrupted build never leaves a truncated
// output that looks newer than its source.
void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

// Leaves the file untouched when its content is already right, so the build does not
// recompile what includes it.
void writeIfChanged(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size() && readFile(path) == bytes)
        return;
    writeFile(path, bytes);
}

bool ignoredFile(const std::string& fileName)
{
    return fileName.empty() || fileName[0] == '.' || fileName == "CMakeLists.txt" ||
           fileName.rfind("README", 0) == 0 || fileName == "resources.json" || fileName.ends_with(".cpp") ||
           fileName.ends_with(".h") || fileName.ends_with(".tmp");
}

// Ids end up in generated C++ and assembler text and in file paths: keep them to plain path text.
void checkId(const std::string& id, const std::string& display)
{
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\')
            throw CompileError(display, 0, "the asset path has a character that cannot be embedded");
    if (id.find("..") != std::string::npos)
        throw CompileError(display, 0, "the asset path may not contain '..'");
}

std::string relativeName(const fs::path& file, const fs::path& root)
{
    return fs::relative(file, root).generic_string();
}

std::map<std::string, std::string> readResourceIndex(const fs::path& index, const std::string& display)
{
    nlohmann::ordered_json json = parseJsonSource(readFile(index), display);
    if (!json.is_object())
        throw CompileError(display, 0, "expected an object of resource name -> source file");
    std::map<std::string, std::string> out;
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        if (!it.value().is_string())
            throw CompileError(display, 0, "the source of '" + it.key() + "' must be a text");
        out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

void planRoot(const SourceRoot& root, const fs::path& outDir, Plan& plan, std::vector<std::string>& errors)
{
    std::set<std::string> resourceSources;
    fs::path index = root.dir / "resources.json";
    if (fs::exists(index))
    {
        std::string display = index.string();
        try
        {
            std::map<std::string, size_t> jobOfSource;
            for (const auto& [name, rel] : readResourceIndex(index, display))
            {
                fs::path source = root.dir / rel;
                std::string sourceName = fs::path(rel).lexically_normal().generic_string();
                if (sourceName.starts_with("..") || fs::path(rel).is_absolute() ||
                    !fs::is_regular_file(source))
                    throw CompileError(display, 0,
                                       "resource '" + name + "': no source file '" + rel + "' here");
                checkId(name, display);
                resourceSources.insert(sourceName);
                auto found = jobOfSource.find(sourceName);
                if (found == jobOfSource.end())
                {
                    fs::path output = outDir / "resources" / root.idPrefix / outputNameOf(sourceName);
                    plan.jobs.push_back({source, sourceName, source.string(), output});
                    found = jobOfSource.emplace(sourceName, plan.jobs.size() - 1).first;
                }
                plan.resources.push_back({name, assetTypeOf(outputNameOf(sourceName)), found->second});
            }
        }
        catch (const std::exception& e)
        {
            errors.push_back(e.what());
        }
    }

    if (!fs::is_directory(root.dir))
        return; // a root without sources yet contributes nothing
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root.dir))
        if (item.is_regular_file())
            files.push_back(item.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::string rel = relativeName(file, root.dir);
        bool hidden = rel[0] == '.' || rel.find("/.") != std::string::npos;
        if (hidden || ignoredFile(file.filename().string()) || resourceSources.count(rel))
            continue;
        if (!root.subdirs.empty())
        {
            size_t slash = rel.find('/');
            if (slash == std::string::npos || std::find(root.subdirs.begin(), root.subdirs.end(),
                                                        rel.substr(0, slash)) == root.subdirs.end())
                continue;
        }
        std::string id = root.idPrefix + outputNameOf(rel);
        try
        {
            checkId(id, file.string());
            if (assetTypeOf(id).empty())
                throw CompileError(file.string(), 0, "no asset type for '" + outputNameOf(rel) + "'");
            plan.jobs.push_back({file, rel, file.string(), outDir / "files" / id});
            plan.assets.push_back({id, assetTypeOf(outputNameOf(rel)), plan.jobs.size() - 1});
        }
        catch (const std::exception& e)
        {
            errors.push_back(e.what());
        }
    }
}

uint64_t fnv1a64(const std::string& bytes)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

fs::path stampOf(const fs::path& output)
{
    fs::path stamp = output;
    stamp += ".stamp";
    return stamp;
}

// What an output was made from: the source's name and content and the tool that made it.
// Compared by content rather than by time, so renamed or restored sources are never missed.
std::string stampText(const Job& job, const std::string& sourceBytes, const fs::path& tool)
{
    std::ostringstream s;
    s << job.sourceName << "\n" << std::hex << fnv1a64(sourceBytes) << std::dec << "\n";
    for (const std::string& dependency : sourceDependencies(job.sourceName, sourceBytes, job.display))
        s << dependency << "\n" << std::hex << fnv1a64(readFile(dependency)) << std::dec << "\n";
    std::error_code ec;
    if (!tool.empty())
        s << fs::last_write_time(tool, ec).time_since_epoch().count() << "\n";
    return s.str();
}

bool upToDate(const Job& job, const std::string& stamp)
{
    std::error_code ec;
    if (!fs::exists(job.output, ec) || !fs::exists(stampOf(job.output), ec))
        return false;
    return readFile(stampOf(job.output)) == stamp;
}

void runJobs(const std::vector<Job>& jobs, const BuildOptions& options, std::vector<std::string>& errors)
{
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    auto worker = [&]
    {
        for (size_t i = next++; i < jobs.size(); i = next++)
        {
            const Job& job = jobs[i];
            try
            {
                std::string bytes = readFile(job.source);
                std::string stamp = stampText(job, bytes, options.toolPath);
                if (upToDate(job, stamp))
                    continue;
                writeFile(job.output, compileSource(job.sourceName, bytes, job.display));
                writeFile(stampOf(job.output), stamp);
            }
            catch (const std::exception& e)
            {
                std::lock_guard lock(errorMutex);
                errors.push_back(e.what());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < std::max(1, options.jobs); ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
}

void checkDuplicates(const std::vector<Entry>& entries, const Plan& plan, std::vector<std::string>& errors)
{
    std::map<std::string, const Entry*> seen;
    std::map<std::string, const Entry*> holders;
    for (const Entry& e : entries)
    {
        auto [at, fresh] = seen.emplace(e.id, &e);
        if (!fresh)
            errors.push_back(plan.jobs[e.job].display + ": makes '" + e.id + "', as " +
                             plan.jobs[at->second->job].display + " does");
        auto [h, freshHolder] = holders.emplace(holderClassName(e.id), &e);
        if (fresh && !freshHolder)
            errors.push_back(plan.jobs[e.job].display + ": '" + e.id + "' and '" + h->second->id +
                             "' would share the holder name " + h->first);
    }
}

// Removes outputs no source makes any more.
void prune(const fs::path& dir, const std::set<fs::path>& keep)
{
    if (!fs::is_directory(dir))
        return;
    std::vector<fs::path> stale;
    for (const auto& item : fs::recursive_directory_iterator(dir))
        if (item.is_regular_file() && !keep.count(item.path().lexically_normal()))
            stale.push_back(item.path());
    for (const fs::path& p : stale)
        fs::remove(p);
}

std::string cppString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 0x20 || c >= 0x7F)
        {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string manifestText(const Plan& plan, const std::vector<size_t>& sizes)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < plan.assets.size(); ++i)
    {
        const Entry& e = plan.assets[i];
        nlohmann::ordered_json record;
        record["size"] = sizes[i];
        record["type"] = e.type;
        record["className"] = holderClassName(e.id);
        record["id"] = urlEncode(e.id);
        list.push_back(record);
    }
    nlohmann::ordered_json manifest;
    manifest["name"] = nullptr;
    manifest["rootPath"] = nullptr;
    manifest["version"] = 2;
    manifest["libraryArgs"] = nlohmann::ordered_json::array();
    manifest["libraryType"] = nullptr;
    manifest["assets"] = list.dump();
    return manifest.dump();
}

struct Embedded
{
    std::string symbol;
    std::string id;
    std::string type;
    std::string className;
    fs::path file;
    size_t size;
    uint64_t hash;
};

// The .incbin lines carry each file's hash, so a changed output changes this text and the
// assembler runs again.
std::string assemblerText(const std::vector<Embedded>& all)
{
    std::ostringstream s;
    s << "# Generated by assetc: the embedded asset bytes. Do not edit.\n";
    s << "\t.section .rodata.zanthrop_assets,\"a\",@progbits\n";
    for (const Embedded& e : all)
    {
        s << "# " << e.id << " fnv1a64=" << std::hex << e.hash << std::dec << "\n";
        s << "\t.balign 16\n\t.globl " << e.symbol << "\n\t.type " << e.symbol << ", @object\n";
        s << e.symbol << ":\n\t.incbin " << cppString(e.file.string()) << "\n";
        s << "\t.byte 0\n"; // text assets can be read as C strings
        s << "\t.size " << e.symbol << ", .-" << e.symbol << "\n";
    }
    s << "\t.section .note.GNU-stack,\"\",@progbits\n";
    return s.str();
}

void writeTable(std::ostringstream& s, const char* name, const std::vector<const Embedded*>& rows)
{
    if (rows.empty())
    {
        s << "const std::span<const EmbeddedAsset> " << name << "{};\n";
        return;
    }
    s << "const EmbeddedAsset " << name << "Rows[] = {\n";
    for (const Embedded* e : rows)
        s << "    {" << cppString(e->id) << ", " << cppString(e->type) << ", " << cppString(e->className)
          << ", " << e->symbol << ", " << e->size << "},\n";
    s << "};\nconst std::span<const EmbeddedAsset> " << name << "{" << name << "Rows};\n";
}

std::string cppText(const BuildOptions& options, const std::vector<Embedded>& assets,
                    const std::vector<Embedded>& resources, const Embedded& manifest)
{
    std::ostringstream s;
    s << "// Generated by assetc: the embedded asset tables. Do not edit.\n";
    s << "#include \"hostkit/EmbeddedAssets.h\"\n\n#include <algorithm>\n\n";
    s << "extern \"C\"\n{\n";
    auto declare = [&](const Embedded& e) { s << "extern const unsigned char " << e.symbol << "[];\n"; };
    for (const Embedded& e : assets)
        declare(e);
    for (const Embedded& e : resources)
        declare(e);
    declare(manifest);
    s << "}\n\nnamespace " << options.cppNamespace << "\n{\n\n";
    if (options.cppNamespace != "hostkit")
        s << "using hostkit::EmbeddedAsset;\n\n";
    s << "namespace\n{\n\n";
    std::vector<const Embedded*> a, r;
    for (const Embedded& e : assets)
        a.push_back(&e);
    for (const Embedded& e : resources)
        r.push_back(&e);
    writeTable(s, "kAssets", a);
    writeTable(s, "kResources", r);
    s << R"(
// Both tables are sorted by id.
const EmbeddedAsset* find(std::span<const EmbeddedAsset> table, std::string_view id)
{
    auto at = std::lower_bound(table.begin(), table.end(), id,
                               [](const EmbeddedAsset& a, std::string_view key) { return a.id < key; });
    return at != table.end() && at->id == id ? &*at : nullptr;
}

} // namespace

std::span<const EmbeddedAsset> embeddedAssets() { return kAssets; }
const EmbeddedAsset* findEmbeddedAsset(std::string_view id) { return find(kAssets, id); }
std::span<const EmbeddedAsset> embeddedResources() { return kResources; }
const EmbeddedAsset* findEmbeddedResource(std::string_view name) { return find(kResources, name); }
)";
    s << "std::string_view embeddedManifest()\n{\n    return {reinterpret_cast<const char*>("
      << manifest.symbol << "), " << manifest.size << "};\n}\n\n} // namespace " << options.cppNamespace
      << "\n";
    return s.str();
}

Embedded embed(const std::string& symbol, const Entry& entry, const fs::path& file)
{
    std::string bytes = readFile(file);
    return {symbol,       entry.id,      entry.type, holderClassName(entry.id), fs::absolute(file),
            bytes.size(), fnv1a64(bytes)};
}

} // namespace

bool parseRootSpec(const std::string& text, SourceRoot& root)
{
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    root.dir = text.substr(0, eq);
    std::string rest = text.substr(eq + 1);
    size_t colon = rest.find(':');
    root.idPrefix = rest.substr(0, colon);
    root.subdirs.clear();
    if (colon != std::string::npos)
    {
        std::istringstream list(rest.substr(colon + 1));
        for (std::string item; std::getline(list, item, ',');)
            if (!item.empty())
                root.subdirs.push_back(item);
    }
    return true;
}

std::string urlEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
    {
        if (std::isalnum(c) ||
            std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos)
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string holderClassName(const std::string& id)
{
    std::string out = "__ASSET__";
    for (unsigned char c : id)
        out += std::isalnum(c) ? static_cast<char>(c) : '_';
    return out;
}

bool buildAssets(const BuildOptions& options, std::ostream& err)
{
    std::vector<std::string> errors;
    Plan plan;
    for (const SourceRoot& root : options.roots)
        planRoot(root, options.outDir, plan, errors);
    auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
    std::stable_sort(plan.assets.begin(), plan.assets.end(), byId);
    std::stable_sort(plan.resources.begin(), plan.resources.end(), byId);
    checkDuplicates(plan.assets, plan, errors);
    checkDuplicates(plan.resources, plan, errors);
    if (errors.empty())
        runJobs(plan.jobs, options, errors);
    if (!errors.empty())
    {
        for (const std::string& e : errors)
            err << e << "\n";
        err << "assetc: " << errors.size() << " fault(s), nothing embedded\n";
        return false;
    }

    try
    {
        std::set<fs::path> keep;
        for (const Job& job : plan.jobs)
        {
            keep.insert(job.output.lexically_normal());
            keep.insert(stampOf(job.output).lexically_normal());
        }
        prune(options.outDir / "files", keep);
        prune(options.outDir / "resources", keep);

        std::vector<Embedded> assets, resources;
        std::vector<size_t> sizes;
        for (size_t i = 0; i < plan.assets.size(); ++i)
        {
            const Entry& e = plan.assets[i];
            assets.push_back(
                embed(options.symbolPrefix + "_a" + std::to_string(i), e, plan.jobs[e.job].output));
            sizes.push_back(assets.back().size);
        }
        for (size_t i = 0; i < plan.resources.size(); ++i)
        {
            const Entry& e = plan.resources[i];
            resources.push_back(
                embed(options.symbolPrefix + "_r" + std::to_string(i), e, plan.jobs[e.job].output));
        }
        fs::path manifestFile = options.outDir / "manifest.json";
        writeIfChanged(manifestFile, manifestText(plan, sizes));
        Embedded manifest = embed(options.symbolPrefix + "_manifest", {"manifest", "TEXT", 0}, manifestFile);

        std::vector<Embedded> all = assets;
        all.insert(all.end(), resources.begin(), resources.end());
        all.push_back(manifest);
        writeIfChanged(options.outDir / (options.name + ".S"), assemblerText(all));
        writeIfChanged(options.outDir / (options.name + ".cpp"),
                       cppText(options, assets, resources, manifest));
    }
    catch (const std::exception& e)
    {
        err << "assetc: " << e.what() << "\n";
        return false;
    }
    return true;
}

} // namespace assetc
