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

TEST(ContactSheet, SplitsIntoPagesThatEachFitTheLimit)
{
    Image tile(4, 4, 0xFF00FF00);
    std::vector<SheetItem> items(30, SheetItem{"T", tile});
    items.push_back({"HUGE", Image(100, 100, 0xFFFF0000)}); // larger than a page: a page of its own
    std::vector<Image> pages = makeContactSheetPages(items, 4, 120, 120);
    ASSERT_GT(pages.size(), 2u);
    for (size_t i = 0; i + 1 < pages.size(); ++i)
    {
        EXPECT_LE(pages[i].width, 120) << "page " << i;
        EXPECT_LE(pages[i].height, 120) << "page " << i;
    }
    EXPECT_EQ(pages.back().at(8, 8), 0xFFFF0000u);
    EXPECT_EQ(pages.back().width, 8 + 400 + 8);
    EXPECT_EQ(pages.front().at(8, 8), 0xFF00FF00u);
    EXPECT_EQ(makeContactSheetPages({}, 4, 120, 120).size(), 1u);

    EXPECT_EQ(contactSheetPagePath("build/assets/contact-sheet.png", 1), "build/assets/contact-sheet.png");
    EXPECT_EQ(contactSheetPagePath("build/assets/contact-sheet.png", 3), "build/assets/contact-sheet-3.png");
}

TEST(ContactSheet, WritesSheetFromSourcesAndReportsBadOnes)
{
    fs::path dir = fs::temp_directory_path() / ("assetc_sheet_" + std::to_string(::getpid()));
    fs::create_directories(dir / "img");
    std::ofstream(dir / "img/dot.png.pxm") << "size 1 1\npalette\nw FFFFFFFF\npixels\nw\n";
    std::ofstream(dir / "img/notes.json") << "{}"; // not a picture: skipped inside folders
    std::ostringstream err;
    // A page left from an earlier, longer sheet goes.
    std::ofstream(dir / "sheet-2.png") << "old";
    size_t pages = 0;
    EXPECT_TRUE(writeContactSheet((dir / "sheet.png").string(), {(dir / "img").string()}, err, &pages))
        << err.str();
    EXPECT_EQ(pages, 1u);
    EXPECT_GT(fs::file_size(dir / "sheet.png"), 0u);
    EXPECT_FALSE(fs::exists(dir / "sheet-2.png"));

    std::ofstream(dir / "img/bad.png.pxm") << "size 1 1\npixels\nq\n";
    EXPECT_FALSE(writeContactSheet((dir / "sheet2.png").string(), {(dir / "img/bad.png.pxm").string()}, err));
    EXPECT_NE(err.str().find("bad.png.pxm"), std::string::npos);
    fs::remove_all(dir);
}
