/*
 * Tests the asset build by running it on small source trees in a temporary folder and reading back
 * the files it writes. The fixture sets up two roots, one limited to named subfolders and one
 * taken whole, and its helpers write sources, run the build and read the results. Options stay the
 * same between builds in one test, so later builds show what is reused, rewritten or pruned. The
 * plain tests at the top cover name encoding and root parsing without touching the disk.
 */
#include "tools/assetc/AssetBuild.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace assetc;

namespace
{

// The smallest useful picture source: one pixel, with the palette letter w standing for opaque
// white.
const char* kDot = "size 1 1\npalette\nw FFFFFFFF\npixels\nw\n";

class AssetBuildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("assetc_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that ended early may have left under the same name.
        fs::remove_all(dir_);
        // The empty folder list of the second root means everything below it, while the first
        // takes only images and data.
        options_.roots = {{dir_ / "src", "assets/", {"images", "data"}}, {dir_ / "engine", "pxl/images/", {}}};
        options_.outDir = dir_ / "out";
        options_.name = "lib";
        options_.cppNamespace = "sample";
        options_.symbolPrefix = "sample_assets";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& rel, const std::string& text)
    {
        // Makes the parent folders as needed. Binary mode and the temporary stream's immediate
        // close mean the build sees exactly these bytes.
        fs::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    std::string read(const std::string& rel)
    {
        // A file that cannot be opened reads as empty text, so a missing output shows up as a
        // failed comparison.
        std::ifstream in(dir_ / rel, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool build()
    {
        // Cleared each time, so errors_ speaks of the latest build only.
        errors_.str("");
        return buildAssets(options_, errors_);
    }
    nlohmann::json manifestList()
    {
        // Parsed twice because the manifest's "assets" value is itself a string holding JSON.
        return nlohmann::json::parse(nlohmann::json::parse(read("out/manifest.json"))["assets"].get<std::string>());
    }

    fs::path dir_;
    BuildOptions options_;
    std::ostringstream errors_;
};

} // namespace

TEST(AssetNames, UrlEncodingAndHolderNames)
{
    EXPECT_EQ(urlEncode("assets/images/cauldron.png"), "assets%2Fimages%2Fcauldron.png");
    // The é is two bytes in UTF-8 and is encoded byte by byte, as C3 and A9.
    EXPECT_EQ(urlEncode("a b+c&d%é"), "a%20b%2Bc%26d%25%C3%A9");
    EXPECT_EQ(urlEncode("Az09-_.!~*'()"), "Az09-_.!~*'()");
    EXPECT_EQ(holderClassName("assets/images/cauldron.png"), "__ASSET__assets_images_cauldron_png");
    // Slash, dot and hyphen all become underscores, so different paths can end in the same name;
    // the build has to refuse such pairs.
    EXPECT_EQ(holderClassName("pxl/fonts/pxl-mono.ttf"), "__ASSET__pxl_fonts_pxl_mono_ttf");
}

TEST(AssetNames, RootSpecs)
{
    // The same object is parsed into twice on purpose: the second spec names no folders and must
    // clear the two left by the first.
    SourceRoot root;
    ASSERT_TRUE(parseRootSpec("assets=assets/:images,sounds", root));
    EXPECT_EQ(root.dir, "assets");
    EXPECT_EQ(root.idPrefix, "assets/");
    EXPECT_EQ(root.subdirs, (std::vector<std::string>{"images", "sounds"}));
    ASSERT_TRUE(parseRootSpec("pxl/fonts=pxl/fonts/", root));
    EXPECT_TRUE(root.subdirs.empty());
    // Without an equals sign there is no folder and prefix to split.
    EXPECT_FALSE(parseRootSpec("nothing", root));
}

TEST_F(AssetBuildTest, ScansRootsAndWritesManifestAndCode)
{
    write("src/images/dot.png.pxm", kDot);
    write("src/images/frames.xml", "<a><b/></a>");
    write("src/data/table.json", "[1, 2]");
    // From here to the hidden file, the sources must not turn up in the list: one lies in a folder
    // not named, the rest are build files, notes, code or hidden.
    write("src/other/skip.txt", "outside the asset folders");
    write("src/CMakeLists.txt", "# build file");
    write("src/images/README.md", "notes");
    write("src/images/Holder.cpp", "int x;");
    write("src/images/.hidden.png", "x");
    write("engine/ui/button.png.gen", R"({"generator":"solid","width":2,"height":2,"color":"FF0000"})");
    // Maps a holder name to a picture. Such a picture is embedded in the code but gets no manifest
    // entry, so the list below has four ids, not five.
    write("engine/resources.json", R"({"__ASSET__:bitmap_x_Icon": "icons/icon.png.pxm"})");
    write("engine/icons/icon.png.pxm", kDot);
    ASSERT_TRUE(build()) << errors_.str();

    auto list = manifestList();
    std::vector<std::string> ids;
    for (const auto& r : list)
        ids.push_back(r["id"]);
    // The ids are URL-encoded, sorted and without the .pxm or .gen ending; the indexes used below
    // rely on that order.
    EXPECT_EQ(ids, (std::vector<std::string>{"assets%2Fdata%2Ftable.json", "assets%2Fimages%2Fdot.png",
                                             "assets%2Fimages%2Fframes.xml", "pxl%2Fimages%2Fui%2Fbutton.png"}));
    EXPECT_EQ(list[3]["type"], "IMAGE");
    EXPECT_EQ(list[0]["type"], "TEXT");
    // "[1, 2]" is six bytes, copied unchanged.
    EXPECT_EQ(list[0]["size"], 6);
    EXPECT_EQ(read("out/files/assets/data/table.json"), "[1, 2]");

    std::string cpp = read("out/lib.cpp");
    EXPECT_NE(cpp.find("namespace sample"), std::string::npos);
    EXPECT_NE(cpp.find("\"__ASSET__:bitmap_x_Icon\""), std::string::npos);
    EXPECT_NE(cpp.find("\"__ASSET__pxl_images_ui_button_png\""), std::string::npos);
    std::string s = read("out/lib.S");
    // A mapped picture is compiled into out/resources, apart from the listed files in out/files.
    EXPECT_NE(s.find(".incbin \"" + (dir_ / "out/resources/pxl/images/icons/icon.png").string() + "\""),
              std::string::npos);
    EXPECT_NE(s.find("sample_assets_manifest:"), std::string::npos);
}

TEST_F(AssetBuildTest, RebuildsOnlyChangedSourcesAndPrunesRemovedOnes)
{
    write("src/images/a.png.pxm", kDot);
    write("src/images/b.png.pxm", kDot);
    ASSERT_TRUE(build()) << errors_.str();
    const fs::path a = dir_ / "out/files/assets/images/a.png";
    const fs::path b = dir_ / "out/files/assets/images/b.png";
    // Write times tell a file left alone from one written again with the same content.
    const auto aTime = fs::last_write_time(a);
    const auto bTime = fs::last_write_time(b);
    const auto cppTime = fs::last_write_time(dir_ / "out/lib.cpp");

    ASSERT_TRUE(build()) << errors_.str();
    EXPECT_EQ(fs::last_write_time(a), aTime);
    EXPECT_EQ(fs::last_write_time(dir_ / "out/lib.cpp"), cppTime); // unchanged code is not rewritten

    // One pixel wider, so that the compiled picture really differs.
    write("src/images/b.png.pxm", "size 2 1\npalette\nw FFFFFFFF\npixels\nww\n");
    std::string oldS = read("out/lib.S");
    ASSERT_TRUE(build()) << errors_.str();
    EXPECT_EQ(fs::last_write_time(a), aTime);
    EXPECT_NE(fs::last_write_time(b), bTime);
    // The path of b.png is the same as before, so the assembly text must carry something that
    // varies with the content.
    EXPECT_NE(read("out/lib.S"), oldS); // a changed output reassembles the embedding

    fs::remove(dir_ / "src/images/a.png.pxm");
    ASSERT_TRUE(build()) << errors_.str();
    // The output goes with its source, and the manifest keeps only b.png.
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(manifestList().size(), 1u);
}

TEST_F(AssetBuildTest, ReportsEveryFaultAndEmbedsNothing)
{
    write("src/images/good.png.pxm", kDot);
    // A good build first, so there is generated code that the failed build could damage.
    ASSERT_TRUE(build());
    const std::string cppBefore = read("out/lib.cpp");

    // Three different faults in three files: a colour missing from the palette, a comma before the
    // closing brace, and a picture source with a sound's name. One build must report them all,
    // with the line where there is one.
    write("src/images/bad.png.pxm", "size 1 1\npixels\nq\n");
    write("src/data/broken.json", "{\n\"a\": 1,\n}");
    write("src/images/x.wav.pxm", kDot);
    EXPECT_FALSE(build());
    const std::string errors = errors_.str();
    EXPECT_NE(errors.find("bad.png.pxm:3: unknown colour 'q'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("broken.json:3: invalid JSON"), std::string::npos) << errors;
    EXPECT_NE(errors.find("'.pxm' sources make .png files"), std::string::npos) << errors;
    EXPECT_NE(errors.find("3 fault(s)"), std::string::npos) << errors;
    // The failed build leaves the code of the last good one in place.
    EXPECT_EQ(read("out/lib.cpp"), cppBefore);

    // Fixed sources are compiled again although their failed outputs were never written.
    write("src/images/bad.png.pxm", kDot);
    fs::remove(dir_ / "src/data/broken.json");
    fs::remove(dir_ / "src/images/x.wav.pxm");
    EXPECT_TRUE(build()) << errors_.str();
}

TEST_F(AssetBuildTest, RejectsCollidingNamesAndUnknownTypes)
{
    // Both sources would write assets/images/a.png.
    write("src/images/a.png", "copied as it is");
    write("src/images/a.png.pxm", kDot);
    // Their outputs differ, but hyphen and underscore give one holder name.
    write("src/images/c-d.png.pxm", kDot);
    write("src/images/c_d.png.pxm", kDot);
    // The data folder is scanned, so an unknown ending there is a fault and is not skipped.
    write("src/data/notes.doc", "?");
    write("engine/resources.json", R"({"__ASSET__:bitmap_missing": "nowhere.png.pxm"})");
    EXPECT_FALSE(build());
    const std::string errors = errors_.str();
    EXPECT_NE(errors.find("makes 'assets/images/a.png'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("would share the holder name __ASSET__assets_images_c_d_png"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no asset type for 'data/notes.doc'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no source file 'nowhere.png.pxm'"), std::string::npos) << errors;
}
