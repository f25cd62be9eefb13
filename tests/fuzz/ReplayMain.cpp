// Stands in for the fuzzing engine where it is not available: runs the fuzz entry point once on
// every file named on the command line, or on every file in a named folder. Options starting
// with "-" are accepted and ignored, so the same command line serves both builds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
void runFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg.starts_with("-"))
            continue;
        if (std::filesystem::is_directory(arg))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file())
                {
                    runFile(entry.path());
                    ++runs;
                }
        }
        else
        {
            runFile(arg);
            ++runs;
        }
    }
    std::printf("replayed %d inputs\n", runs);
    return 0;
}
