#include "tools/assetc/ContactSheet.h"
#include "tools/assetc/TinyFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace assetc;

TEST(ContactSheet, DrawsPicturesMagnifiedWithLabels)
{
    Image red(2, 1, 0xFFFF0000);
    Image clear(1, 1, 0x00000000);
    Image sheet = makeContactSheet({{"A", red}, {"LONG LABEL", clear}}, 4, 1024);
    // Pictures sit at the padding, magnified; the label starts 4 pixels below the picture.
    EXPECT_EQ(sheet.at(8, 8), 0xFFFF0000u);
    EXPECT_EQ(sheet.at(15, 11), 0xFFFF0000u);
    EXPECT_NE(sheet.at(16, 8), 0xFFFF0000u);
    EXPECT_EQ(sheet.at(8 + 2, 8 + 4 + 4), 0xFFE8E8E8u); // top middle cell of "A"
    // The second cell is as wide as its label, and the sheet holds both in one row.
    EXPECT_EQ(sheet.width, 8 + 8 + 8 + TinyFont::measure("LONG LABEL", 2) + 8);
    EXPECT_EQ(sheet.height, 8 + 4 + 5 * 2 + 4 + 8);

    Image wrapped = makeContactSheet({{"A", red}, {"B", red}}, 4, 30);
    EXPECT_GT(wrapped.height, sheet.height); // a narrow sheet starts a second row
}

TEST(ContactSheet, WritesSheetFromSourcesAndReportsBadOnes)
{
    fs::path dir = fs::temp_directory_path() / ("assetc_sheet_" + std::to_string(::getpid()));
    fs::create_directories(dir / "img");
    std::ofstream(dir / "img/dot.png.pxm") << "size 1 1\npalette\nw FFFFFFFF\npixels\nw\n";
    std::ofstream(dir / "img/notes.json") << "{}"; // not a picture: skipped inside folders
    std::ostringstream err;
    EXPECT_TRUE(writeContactSheet((dir / "sheet.png").string(), {(dir / "img").string()}, err)) << err.str();
    EXPECT_GT(fs::file_size(dir / "sheet.png"), 0u);

    std::ofstream(dir / "img/bad.png.pxm") << "size 1 1\npixels\nq\n";
    EXPECT_FALSE(writeContactSheet((dir / "sheet2.png").string(), {(dir / "img/bad.png.pxm").string()}, err));
    EXPECT_NE(err.str().find("bad.png.pxm"), std::string::npos);
    fs::remove_all(dir);
}
