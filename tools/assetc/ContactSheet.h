#pragma once
#include "tools/assetc/Image.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace assetc
{

struct SheetItem
{
    std::string label;
    Image image;
};

// Lays the pictures out in rows, each magnified `scale` times over a checkerboard (so
// transparency shows) with its label underneath.
Image makeContactSheet(const std::vector<SheetItem>& items, int scale = 4, int maxWidth = 1024);

// The same laid out on pages of at most maxWidth × maxHeight pixels, so each page can be viewed
// whole; a picture larger than a page gets a page of its own, as large as it needs. No items give
// one empty page.
std::vector<Image> makeContactSheetPages(const std::vector<SheetItem>& items, int scale = 4,
                                         int maxWidth = 1024, int maxHeight = 1024);

// The file of page `page` (from 1) of a sheet written to outPath: outPath itself for the first,
// "<stem>-<page><extension>" beside it for the others ("sheet.png", "sheet-2.png", ...).
std::string contactSheetPagePath(const std::string& outPath, size_t page);

// Compiles every picture source among `inputs` (files, or folders searched recursively: pixel
// maps, generated pictures and plain PNGs) and writes their contact sheet as PNG pages (see
// contactSheetPagePath), removing pages left from a longer sheet. Faults go to `err`; returns false
// when any input failed. `pages` receives the number of pages written.
bool writeContactSheet(const std::string& outPath, const std::vector<std::string>& inputs, std::ostream& err,
                       size_t* pages = nullptr);

} // namespace assetc
