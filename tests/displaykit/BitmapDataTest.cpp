#include "displaykit/display/BitmapData.h"
#include "runtime/Error.h"
#include "support/Png.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace displaykit;

TEST(BitmapData, CreatesFilledAndRejectsBadSizes)
{
    BitmapData b(3, 2, true, 0x80112233);
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.getPixel32(2, 1), 0x80112233u);
    BitmapData opaque(2, 2, false, 0x00112233);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF112233u);
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-5, 5}, {100000, 1}, {8000, 8000}})
        EXPECT_THROW(BitmapData(w, h), rt::Error) << w << "x" << h;
}

TEST(BitmapData, ReadsOutsideGiveZeroAndWritesOutsideAreDropped)
{
    BitmapData b(2, 2, true, 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);
    EXPECT_EQ(b.getPixel32(2, 0), 0u);
    b.setPixel32(5, 5, 0);
    b.fillRect(Rectangle(NAN, 0, 10, 10), 0);
    b.fillRect(Rectangle(1, 1, 1e12, 1e12), 0x11223344);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(b.getPixel32(1, 1), 0x11223344u);
    b.setPixel(1, 1, 0xAABBCC);
    EXPECT_EQ(b.getPixel32(1, 1), 0x11AABBCCu);
}

TEST(BitmapData, GetAndSetPixelsRoundTripAndReportShortInput)
{
    BitmapData b(2, 2, true, 0);
    b.setPixel32(1, 0, 0x01020304);
    auto bytes = b.getPixels(Rectangle(0, 0, 2, 1));
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[7], 4);
    BitmapData c(2, 2, true, 0);
    c.setPixels(Rectangle(0, 1, 2, 1), bytes);
    EXPECT_EQ(c.getPixel32(1, 1), 0x01020304u);
    EXPECT_THROW(c.setPixels(c.rect(), {1, 2, 3, 4, 5}), rt::Error);
    EXPECT_EQ(c.getPixel32(0, 0), 0x01020304u); // written before the bytes ran out
}

TEST(BitmapData, CopyPixelsReplacesOrMergesAlpha)
{
    BitmapData dst(2, 1, true, 0xFF0000FF);
    BitmapData src(2, 1, true, 0x80FF0000);
    dst.copyPixels(src, Rectangle(0, 0, 1, 1), Point(0, 0));
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FF0000u);
    dst.copyPixels(src, Rectangle(0, 0, 1, 1), Point(1, 0), nullptr, nullptr, true);
    // Half red over opaque blue.
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF80007Fu);
    // Merging onto a clear pixel keeps the source as it is.
    BitmapData clear(1, 1, true, 0);
    clear.copyPixels(src, src.rect(), Point(0, 0), nullptr, nullptr, true);
    EXPECT_EQ(clear.getPixel32(0, 0), 0x80FF0000u);
}

TEST(BitmapData, CopyPixelsClipsAtEveryEdgeAndHandlesOverlap)
{
    BitmapData src(4, 4, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.setPixel32(x, y, 0xFF000000u | uint32_t(y * 4 + x));
    BitmapData dst(3, 3, true, 0);
    dst.copyPixels(src, Rectangle(-1, -1, 10, 10), Point(-1, 0));
    // Source (0,0) lands at dest (-1+1, 0+1) = (0, 1).
    EXPECT_EQ(dst.getPixel32(0, 1), 0xFF000000u);
    EXPECT_EQ(dst.getPixel32(2, 2), 0xFF000006u);
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
    src.copyPixels(src, Rectangle(0, 0, 3, 1), Point(1, 0));
    EXPECT_EQ(src.getPixel32(1, 0), 0xFF000000u);
    EXPECT_EQ(src.getPixel32(3, 0), 0xFF000002u);
}

TEST(BitmapData, CopyPixelsWithAlphaBitmap)
{
    BitmapData src(2, 1, true, 0xFFFF0000);
    BitmapData alpha(3, 1, true, 0);
    alpha.setPixel32(1, 0, 0x80000000);
    alpha.setPixel32(2, 0, 0xFF000000);
    BitmapData dst(2, 1, true, 0);
    Point ap(1, 0);
    dst.copyPixels(src, src.rect(), Point(0, 0), &alpha, &ap, false);
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFFFF0000u);
}

TEST(BitmapData, OpaqueTargetKeepsFullAlpha)
{
    BitmapData dst(1, 1, false, 0xFFFFFFFF);
    BitmapData src(1, 1, true, 0x00000000);
    dst.copyPixels(src, src.rect(), Point(0, 0));
    EXPECT_EQ(dst.getPixel32(0, 0) >> 24, 0xFFu);
    dst.setPixel32(0, 0, 0x10203040);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF203040u);
}

TEST(BitmapData, CopyChannelColorTransformAndThreshold)
{
    BitmapData src(2, 1, true, 0xFF102030);
    BitmapData dst(2, 1, true, 0xFF000000);
    dst.copyChannel(src, src.rect(), Point(0, 0), BitmapDataChannel::RED, BitmapDataChannel::BLUE);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF000010u);

    BitmapData c(2, 1, true, 0xFF808080);
    ColorTransform ct(0.5, 1, 1, 1, 0, 10, 200, 0);
    c.colorTransform(Rectangle(0, 0, 1, 1), ct);
    EXPECT_EQ(c.getPixel32(0, 0), 0xFF408AFFu);
    EXPECT_EQ(c.getPixel32(1, 0), 0xFF808080u);

    BitmapData t(2, 1, true, 0);
    t.setPixel32(1, 0, 0xFF00FF00);
    BitmapData out(2, 1, true, 0x12345678);
    EXPECT_EQ(out.threshold(t, t.rect(), Point(0, 0), "==", 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, true), 1u);
    EXPECT_EQ(out.getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(0, 0), 0u);
    EXPECT_THROW(out.threshold(t, t.rect(), Point(0, 0), "<>", 0), rt::Error);
}

TEST(BitmapData, LockCountsChangesOnceAndDisposeInvalidates)
{
    BitmapData b(2, 2);
    auto v = b.version();
    b.lock();
    b.setPixel32(0, 0, 1);
    b.setPixel32(1, 0, 1);
    EXPECT_EQ(b.version(), v);
    b.unlock();
    EXPECT_EQ(b.version(), v + 1);
    auto copy = b.clone();
    b.dispose();
    EXPECT_EQ(b.width(), 0);
    EXPECT_THROW(b.getPixel32(0, 0), rt::Error);
    EXPECT_THROW(copy->copyPixels(b, Rectangle(0, 0, 1, 1), Point()), rt::Error);
    EXPECT_EQ(copy->getPixel32(0, 0), 1u);
}

// A watched bitmap moves the shared epoch at each change of its own, locked or not, and at its
// dispose; a change of a bitmap nobody watches leaves the epoch alone.
TEST(BitmapData, WatchedBitmapsMoveTheWatchEpoch)
{
    auto watched = BitmapData::create(8, 8, true, 0);
    auto other = BitmapData::create(8, 8, true, 0);
    watched->watch();
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const Case cases[] = {
        {"pixel of an unwatched bitmap", [&] { other->setPixel32(0, 0, 1); }, false},
        {"merge into an unwatched bitmap", [&] { other->mergePixels(*watched, 0, 0, 8, 8, 0, 0); }, false},
        {"pixel", [&] { watched->setPixel32(0, 0, 1); }, true},
        {"fill", [&] { watched->fillRect(displaykit::Rectangle(0, 0, 2, 2), 0xFF00FF00); }, true},
        {"change while locked",
         [&]
         {
             watched->lock();
             watched->setPixel32(1, 1, 2);
         },
         true},
        {"unlock after a change", [&] { watched->unlock(); }, true},
        {"dispose", [&] { watched->dispose(); }, true},
    };
    for (const Case& c : cases)
    {
        const uint64_t before = BitmapData::watchEpoch();
        c.change();
        EXPECT_EQ(BitmapData::watchEpoch() != before, c.moves) << c.what;
    }
}

TEST(BitmapData, DrawBitmapThroughMatrixClipAndBlend)
{
    BitmapData src(2, 2, false, 0xFF00FF00);
    src.setPixel32(1, 1, 0xFFFF0000);
    BitmapData dst(8, 8, true, 0);
    Matrix m;
    m.scale(2, 2);
    m.translate(1, 1);
    Rectangle clip(0, 0, 4, 8);
    dst.draw(src, &m, nullptr, BlendMode::NORMAL, &clip);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(4, 4), 0u); // clipped
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);

    BitmapData base(1, 1, true, 0xFF808080);
    BitmapData white(1, 1, true, 0xFFFFFFFF);
    BitmapData grey(1, 1, true, 0xFF808080);
    struct Case
    {
        BlendMode mode;
        uint32_t src;
        uint32_t expected;
    };
    for (auto c :
         {Case{BlendMode::MULTIPLY, 0xFF808080, 0xFF404040}, Case{BlendMode::SCREEN, 0xFF808080, 0xFFC0C0C0},
          Case{BlendMode::ADD, 0xFF808080, 0xFFFFFFFF}, Case{BlendMode::OVERLAY, 0xFFFFFFFF, 0xFFFFFFFF},
          Case{BlendMode::OVERLAY, 0xFF000000, 0xFF010101}, Case{BlendMode::ERASE, 0x80000000, 0x7F808080},
          Case{BlendMode::ALPHA, 0x80000000, 0x80808080},
          Case{BlendMode::DIFFERENCE, 0xFFFFFFFF, 0xFF7F7F7F}})
    {
        BitmapData d(1, 1, true, 0xFF808080);
        BitmapData s(1, 1, true, c.src);
        d.draw(s, nullptr, nullptr, c.mode);
        EXPECT_EQ(d.getPixel32(0, 0), c.expected) << toString(c.mode);
    }
}

TEST(BitmapData, DrawWithColorTransformAndNaNMatrix)
{
    BitmapData src(1, 1, true, 0xFFFFFFFF);
    BitmapData dst(2, 2, true, 0);
    ColorTransform half(1, 0, 0, 0.5);
    dst.draw(src, nullptr, &half);
    EXPECT_EQ(dst.getPixel32(0, 0), 0x7FFF0000u); // 127.5 truncates
    Matrix bad(NAN, 0, 0, 1, 0, 0);
    dst.draw(src, &bad);
    EXPECT_EQ(dst.getPixel32(1, 1), 0u);
}

namespace
{
// A picture compiled into the program: an empty bitmap that decodes its own pixels.
class TwoPixelPicture : public BitmapData
{
public:
    TwoPixelPicture(int32_t /*width*/ = 0, int32_t /*height*/ = 0, bool transparent = true,
                    uint32_t fill = 0xFFFFFFFF)
        : BitmapData(Empty{}, transparent, fill)
    {
        decodeImage(png());
    }
    static std::string png()
    {
        // Red, opaque; blue at half alpha (RGBA bytes).
        return testsupport::encodePng(2, 1, 4, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128});
    }
};
} // namespace

TEST(BitmapData, PictureClassesDecodeTheirPixelsAndKeepTheirTransparency)
{
    TwoPixelPicture picture;
    EXPECT_EQ(picture.width(), 2);
    EXPECT_EQ(picture.height(), 1);
    EXPECT_EQ(picture.getPixel32(1, 0), 0x800000FFu);
    TwoPixelPicture opaque(0, 0, false);
    EXPECT_EQ(opaque.getPixel32(1, 0), 0xFF0000FFu);
    EXPECT_EQ(picture.clone()->getPixel32(0, 0), 0xFFFF0000u);

    auto loaded = BitmapData::fromBytes(TwoPixelPicture::png());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->transparent());
    EXPECT_EQ(loaded->getPixel32(1, 0), 0x800000FFu);
    EXPECT_EQ(BitmapData::fromBytes("not a picture"), nullptr);
    uint64_t before = loaded->version();
    EXPECT_FALSE(loaded->decodeImage(TwoPixelPicture::png().substr(0, 20)));
    EXPECT_EQ(loaded->version(), before);
    EXPECT_EQ(loaded->width(), 2);
}

TEST(BitmapData, EmptyPictureReadsZeroAndIgnoresWrites)
{
    class Broken : public BitmapData
    {
    public:
        Broken() : BitmapData(Empty{}) { decodeImage("garbage"); }
    } broken;
    EXPECT_EQ(broken.width(), 0);
    EXPECT_EQ(broken.getPixel32(0, 0), 0u);
    broken.fillRect(Rectangle(0, 0, 5, 5), 0xFFFFFFFF);
    broken.setPixel32(0, 0, 1);
    BitmapData target(2, 2, true, 0);
    target.copyPixels(broken, Rectangle(0, 0, 5, 5), Point(0, 0));
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
    EXPECT_EQ(broken.clone()->width(), 0);
}

// Whole-pixel merges give exactly the pixels of the copyPixels calls they stand for, from several sources
// mixed: tiles on and off the 8-pixel grid of a sheet with clear, opaque and mixed rows,
// whole clear and opaque tiles, copies hanging off every edge, an opaque source and the target itself.
// Each list runs twice, so the second pass finds the sources' kinds made.
TEST(BitmapData, MergePixelsMatchesCopyPixels)
{
    auto sheet = BitmapData::create(21, 12, true, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 21; ++x)
        {
            uint32_t a = y < 3 ? 0 : y < 6 ? 0xFF : (x * 37 + y * 11) % 5 == 0 ? 0 : (x * 53 + y) % 256;
            if (y == 8 && x < 8)
                a = 0xFF; // one opaque block in a mixed row
            sheet->setPixel32(x, y, (a << 24) | uint32_t(x * 12 + y * 7) << 8 | uint32_t(y * 20));
        }
    auto clearTile = BitmapData::create(8, 8, true, 0x00FFFFFF);
    auto opaqueTile = BitmapData::create(8, 8, true, 0xFF3366AA);
    auto opaqueSource = BitmapData::create(9, 9, false, 0xFF102030);
    opaqueSource->mutableData()[40] = 0x00405060; // a stored alpha the opaque source must not pass on
    struct Copy
    {
        const BitmapData* source;
        int sx, sy, w, h, dx, dy;
    };
    for (bool opaqueTarget : {false, true})
    {
        auto expected = BitmapData::create(32, 32, !opaqueTarget, 0xFF808080);
        for (int i = 0; i < 32; i += 3)
            expected->setPixel32(i, 31 - i, 0x40FFFFFF); // translucent pixels under some copies
        auto actual = expected->clone();
        const Copy copies[] = {
            {sheet.get(), 0, 0, 8, 8, 3, 3},        {sheet.get(), 8, 0, 8, 8, 16, 8},
            {sheet.get(), 5, 4, 8, 8, 24, 0},       {sheet.get(), 0, 3, 8, 3, 10, 1},
            {sheet.get(), 3, 2, 9, 7, -4, 5},       {sheet.get(), 0, 0, 21, 12, 25, -3},
            {sheet.get(), -2, -2, 6, 6, 1, 1},      {sheet.get(), 8, 4, 8, 8, 28, 26},
            {sheet.get(), 0, 0, 0, 5, 1, 1},        {sheet.get(), 2, 4, 8, 8, 40, 30},
            {sheet.get(), 5, 8, 3, 4, 0, 0},        {sheet.get(), 0, 7, 8, 1, 7, 7},
            {sheet.get(), 8, 6, 8, 6, 20, 20},      {sheet.get(), 16, 9, 8, 8, 28, 26},
            {clearTile.get(), 0, 0, 8, 8, 8, 8},    {opaqueTile.get(), 0, 0, 8, 8, 0, 16},
            {opaqueTile.get(), 0, 0, 8, 8, -3, 29}, {opaqueSource.get(), 1, 1, 8, 8, 12, 2},
            {actual.get(), 0, 0, 10, 10, 4, 4},
        };
        for (int pass = 0; pass < 2; ++pass)
            for (const Copy& c : copies)
            {
                const BitmapData& from = c.source == actual.get() ? *expected : *c.source;
                expected->copyPixels(from, Rectangle(c.sx, c.sy, c.w, c.h), Point(c.dx, c.dy), nullptr,
                                     nullptr, true);
                actual->mergePixels(*c.source, c.sx, c.sy, c.w, c.h, c.dx, c.dy);
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        ASSERT_EQ(actual->getPixel32(x, y), expected->getPixel32(x, y))
                            << x << ", " << y << " after " << c.sx << "," << c.sy << " " << c.w << "x" << c.h
                            << " to " << c.dx << "," << c.dy << " pass " << pass
                            << (opaqueTarget ? " opaque target" : "");
            }
    }
}

// A source changed between merges is read as it is now, however it changed: through its own
// operations, or by a merge into it after its kinds were made.
TEST(BitmapData, MergePixelsSeesSourcesChangedBetweenCopies)
{
    auto target = BitmapData::create(16, 8, true, 0xFF000000);
    auto tile = BitmapData::create(8, 8, true, 0);
    auto paint = BitmapData::create(8, 8, true, 0xFFFF0000);
    target->mergePixels(*tile, 0, 0, 8, 8, 0, 0);
    target->mergePixels(*tile, 0, 0, 8, 8, 0, 0); // kinds made: all clear
    tile->fillRect(tile->rect(), 0xFF00FF00);
    target->mergePixels(*tile, 0, 0, 8, 8, 0, 0);
    EXPECT_EQ(target->getPixel32(7, 7), 0xFF00FF00u);

    // Kinds made while the source was all clear must not survive a merge into it.
    auto blank = BitmapData::create(8, 8, true, 0);
    target->mergePixels(*blank, 0, 0, 8, 8, 8, 0);
    target->mergePixels(*blank, 0, 0, 8, 8, 8, 0);
    blank->mergePixels(*paint, 0, 0, 8, 4, 0, 0);
    target->mergePixels(*blank, 0, 0, 8, 8, 8, 0);
    EXPECT_EQ(target->getPixel32(8, 0), 0xFFFF0000u);
    EXPECT_EQ(target->getPixel32(15, 7), 0xFF000000u);
}

// Each merge that changes pixels moves the version, as copyPixels does, and one clipped away does not;
// kinds made of a target (read as a source) are not used after a merge into it. Inside lock() the
// version moves at unlock. Disposed bitmaps throw.
TEST(BitmapData, MergePixelsMovesTheVersionAsCopyPixelsDoes)
{
    auto target = BitmapData::create(16, 16, true, 0);
    auto tile = BitmapData::create(8, 8, true, 0x80FF0000);
    const uint64_t v0 = target->version();
    for (int i = 0; i < 5; ++i)
        target->mergePixels(*tile, 0, 0, 8, 8, i, i);
    const uint64_t v1 = target->version();
    EXPECT_EQ(v1, v0 + 5);
    target->mergePixels(*tile, 0, 0, 8, 8, 20, 20); // clipped away: nothing changed
    EXPECT_EQ(target->version(), v1);

    auto blank = BitmapData::create(8, 8, true, 0);
    auto reader = BitmapData::create(8, 8, true, 0);
    reader->copyPixels(*blank, blank->rect(), Point(), nullptr, nullptr, true);
    reader->copyPixels(*blank, blank->rect(), Point(), nullptr, nullptr, true);
    blank->mergePixels(*BitmapData::create(8, 8, true, 0xFF0000FF), 0, 0, 8, 8, 0, 0);
    reader->copyPixels(*blank, blank->rect(), Point(), nullptr, nullptr, true);
    EXPECT_EQ(reader->getPixel32(3, 3), 0xFF0000FFu);

    target->lock();
    const uint64_t locked = target->version();
    target->mergePixels(*tile, 0, 0, 8, 8, 2, 2);
    EXPECT_EQ(target->version(), locked);
    target->unlock();
    EXPECT_EQ(target->version(), locked + 1);

    tile->dispose();
    EXPECT_THROW(target->mergePixels(*tile, 0, 0, 8, 8, 0, 0), rt::Error);
    target->dispose();
    EXPECT_THROW(target->mergePixels(*reader, 0, 0, 8, 8, 0, 0), rt::Error);
}

// knownOpaque() may only be true while every alpha is 0xFF: each change that can lower one ends it,
// and the changes that keep alpha (merging, drawing over in the normal mode) keep it.
TEST(BitmapData, KnowsWhenEveryPixelIsOpaque)
{
    auto translucent = BitmapData::create(4, 4, true, 0x80FF0000);
    auto opaqueSource = BitmapData::create(4, 4, true, 0xFF00FF00);
    struct Case
    {
        const char* name;
        std::function<void(BitmapData&)> change;
        bool known;
    };
    const Case cases[] = {
        {"nothing", [](BitmapData&) {}, true},
        {"opaque pixel", [](BitmapData& b) { b.setPixel32(1, 1, 0xFF123456); }, true},
        {"translucent pixel", [](BitmapData& b) { b.setPixel32(1, 1, 0xFE123456); }, false},
        {"colour only", [](BitmapData& b) { b.setPixel(1, 1, 0x123456); }, true},
        {"translucent fill of a part", [](BitmapData& b) { b.fillRect(Rectangle(0, 0, 1, 1), 0x10FFFFFF); },
         false},
        {"merge of a translucent source",
         [&](BitmapData& b)
         { b.copyPixels(*translucent, translucent->rect(), Point(1, 1), nullptr, nullptr, true); },
         true},
        {"merge through an alpha bitmap",
         [&](BitmapData& b)
         { b.copyPixels(*opaqueSource, opaqueSource->rect(), Point(), translucent.get(), nullptr, true); },
         true},
        {"whole-pixel merge", [&](BitmapData& b) { b.mergePixels(*translucent, 0, 0, 4, 4, 0, 0); }, true},
        {"copy of a translucent source",
         [&](BitmapData& b) { b.copyPixels(*translucent, Rectangle(0, 0, 1, 1), Point(2, 2)); }, false},
        {"copy of an opaque source",
         [&](BitmapData& b) { b.copyPixels(*opaqueSource, opaqueSource->rect(), Point(2, 2)); }, true},
        {"copy through an alpha bitmap",
         [&](BitmapData& b)
         { b.copyPixels(*opaqueSource, opaqueSource->rect(), Point(), translucent.get(), nullptr, false); },
         false},
        {"copy within itself", [](BitmapData& b) { b.copyPixels(b, Rectangle(0, 0, 2, 2), Point(1, 1)); },
         true},
        {"red channel",
         [&](BitmapData& b)
         {
             b.copyChannel(*translucent, translucent->rect(), Point(), BitmapDataChannel::ALPHA,
                           BitmapDataChannel::RED);
         },
         true},
        {"alpha channel",
         [&](BitmapData& b)
         {
             b.copyChannel(*translucent, translucent->rect(), Point(), BitmapDataChannel::RED,
                           BitmapDataChannel::ALPHA);
         },
         false},
        {"colour transform keeping alpha",
         [](BitmapData& b)
         {
             ColorTransform t;
             t.redMultiplier = 0.5;
             t.alphaOffset = 20;
             b.colorTransform(b.rect(), t);
         },
         true},
        {"colour transform lowering alpha",
         [](BitmapData& b)
         {
             ColorTransform t;
             t.alphaMultiplier = 0.99;
             b.colorTransform(Rectangle(0, 0, 1, 1), t);
         },
         false},
        {"drawn over", [&](BitmapData& b) { b.draw(*translucent); }, true},
        {"erased", [&](BitmapData& b) { b.draw(*translucent, nullptr, nullptr, BlendMode::ERASE); }, false},
        {"threshold to a clear colour",
         [&](BitmapData& b) { b.threshold(*translucent, translucent->rect(), Point(), "!=", 0, 0); }, false},
        {"threshold copying a translucent source",
         [&](BitmapData& b)
         { b.threshold(*translucent, translucent->rect(), Point(), "==", 0, 0xFF000000, 0xFFFFFFFF, true); },
         false},
        {"translucent bytes",
         [](BitmapData& b) {
             b.setPixels(Rectangle(0, 0, 1, 1), {0x7F, 1, 2, 3});
         },
         false},
        {"written directly", [](BitmapData& b) { b.mutableData(); }, false},
    };
    for (const Case& c : cases)
    {
        // Known opaque from its creation, or from an opaque fill over every pixel.
        auto created = BitmapData::create(4, 4, true, 0xFF000000);
        auto filled = BitmapData::create(4, 4, true, 0x00000000);
        EXPECT_FALSE(filled->knownOpaque());
        filled->fillRect(Rectangle(-1, -1, 10, 10), 0xFF336699);
        for (auto& b : {created, filled})
        {
            c.change(*b);
            EXPECT_EQ(b->knownOpaque(), c.known) << c.name;
            EXPECT_EQ(b->clone()->knownOpaque(), c.known) << c.name;
            bool allOpaque = true;
            for (int i = 0; i < 16; ++i)
                allOpaque = allOpaque && (b->data()[i] >> 24) == 0xFF;
            EXPECT_TRUE(allOpaque || !b->knownOpaque()) << c.name;
        }
    }
    // An opaque fill of a part does not make the rest opaque; a bitmap that is not transparent always is.
    auto partly = BitmapData::create(4, 4, true, 0);
    partly->fillRect(Rectangle(0, 0, 4, 3), 0xFFFFFFFF);
    EXPECT_FALSE(partly->knownOpaque());
    auto solid = BitmapData::create(4, 4, false, 0);
    solid->mutableData()[0] = 0;
    EXPECT_TRUE(solid->knownOpaque());
}

// A clone shares its original's pixels until one of them writes. Every kind of write, made to the
// original or to the clone (a second clone standing by), must give the writer exactly what the same
// write gives a bitmap that never shared, and leave the other two as they were.
TEST(BitmapData, ACloneAndItsOriginalChangeApartWhicheverWritesFirst)
{
    auto picture = [](BitmapData& b)
    {
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x)
                b.setPixel32(x, y,
                             uint32_t((x * 7 + y * 13) % 4) * 0x40000000u + uint32_t(x * 16 + y) * 0x010203u);
    };
    auto tile = BitmapData::create(8, 8, true, 0x80FF0000);
    tile->fillRect(Rectangle(0, 0, 4, 8), 0xFF00FF00);
    BitmapData warm(8, 8);
    warm.mergePixels(*tile, 0, 0, 8, 8, 0, 0); // the second merge at one version classifies the tile
    warm.mergePixels(*tile, 0, 0, 8, 8, 0, 0);
    Matrix half(0.5, 0, 0, 0.5, 1, 1);
    ColorTransform tint(0.5, 1, 1, 1, 10, 0, 0, 0);
    struct Case
    {
        const char* name;
        std::function<void(BitmapData&)> write;
    };
    const Case cases[] = {
        {"setPixel", [](BitmapData& b) { b.setPixel(3, 2, 0x123456); }},
        {"setPixel32", [](BitmapData& b) { b.setPixel32(3, 2, 0x80123456); }},
        {"setPixels",
         [](BitmapData& b) {
             b.setPixels(Rectangle(1, 1, 2, 1), {1, 2, 3, 4, 5, 6, 7, 8});
         }},
        {"fillRect", [](BitmapData& b) { b.fillRect(Rectangle(2, 2, 5, 3), 0xFF0000FF); }},
        {"copyPixels from another",
         [&](BitmapData& b) { b.copyPixels(*tile, Rectangle(0, 0, 6, 6), Point(3, 1)); }},
        {"merged from another",
         [&](BitmapData& b) { b.copyPixels(*tile, tile->rect(), Point(1, 1), nullptr, nullptr, true); }},
        {"merged tile", [&](BitmapData& b) { b.mergePixels(*tile, 0, 0, 8, 8, 8, 1); }},
        {"copied within itself", [](BitmapData& b) { b.copyPixels(b, Rectangle(0, 0, 8, 4), Point(3, 2)); }},
        {"copyChannel within itself", [](BitmapData& b)
         { b.copyChannel(b, b.rect(), Point(1, 0), BitmapDataChannel::RED, BitmapDataChannel::ALPHA); }},
        {"colorTransform", [&](BitmapData& b) { b.colorTransform(b.rect(), tint); }},
        {"threshold within itself", [](BitmapData& b)
         { b.threshold(b, b.rect(), Point(0, 1), ">", 0x80000000u, 0xFF00FFFF, 0xFF000000u, true); }},
        {"drawn into itself",
         [&](BitmapData& b) { b.draw(b, &half, nullptr, BlendMode::NORMAL, nullptr, true); }},
        {"written through mutableData", [](BitmapData& b) { b.mutableData()[17] = 0x11223344; }},
    };
    for (const Case& c : cases)
        for (const bool writeTheClone : {false, true})
        {
            BitmapData alone(16, 9), before(16, 9);
            picture(alone);
            picture(before);
            c.write(alone);
            auto original = BitmapData::create(16, 9);
            picture(*original);
            auto clone = original->clone();
            auto bystander = original->clone();
            BitmapData& written = writeTheClone ? *clone : *original;
            const BitmapData& other = writeTheClone ? *original : *clone;
            c.write(written);
            for (int32_t y = 0; y < 9; ++y)
                for (int32_t x = 0; x < 16; ++x)
                {
                    ASSERT_EQ(written.getPixel32(x, y), alone.getPixel32(x, y))
                        << c.name << (writeTheClone ? " (clone)" : " (original)") << " at " << x << "," << y;
                    ASSERT_EQ(other.getPixel32(x, y), before.getPixel32(x, y))
                        << c.name << " at " << x << "," << y;
                    ASSERT_EQ(bystander->getPixel32(x, y), before.getPixel32(x, y)) << c.name;
                }
        }
}

// A picture cloned anew each frame from the same pixels (as an effect's result is) merges through
// block kinds that its clones share. Whatever changes the pixels between frames, each merge must
// give exactly what merging a bitmap that never shared anything gives.
TEST(BitmapData, ClonesMergeLikeFreshBitmapsWhateverChangesBetweenFrames)
{
    constexpr int32_t W = 24, H = 16;
    auto buffer = BitmapData::create(W, H, true, 0);
    buffer->fillRect(Rectangle(8, 0, 8, 16), 0xFF20A040); // an opaque column of blocks
    buffer->fillRect(Rectangle(16, 4, 8, 8), 0x80102030); // a partly transparent one
    auto other = BitmapData::create(W, H, true, 0xFF0000FF);
    struct Step
    {
        const char* name;
        std::function<void(BitmapData&)> change;
    };
    const Step steps[] = {
        {"nothing", nullptr},
        {"nothing again", nullptr},
        {"nothing a third time", nullptr},
        {"a clear block made opaque", [](BitmapData& b) { b.fillRect(Rectangle(0, 0, 8, 8), 0xFFFFFFFF); }},
        {"nothing after the fill", nullptr},
        {"nothing after the fill again", nullptr},
        {"one pixel", [](BitmapData& b) { b.setPixel32(2, 12, 0xFF00FF00); }},
        {"nothing after the pixel", nullptr},
        {"nothing after the pixel again", nullptr},
        {"pixels changed inside lock",
         [](BitmapData& b)
         {
             b.lock();
             b.fillRect(Rectangle(8, 8, 8, 8), 0);
             b.unlock();
         }},
        {"nothing after the lock", nullptr},
        {"nothing after the lock again", nullptr},
        {"a whole plain copy of another picture",
         [&](BitmapData& b) { b.copyPixels(*other, other->rect(), Point(0, 0)); }},
        {"nothing after the copy", nullptr},
        {"nothing after the copy again", nullptr},
    };
    auto expectSame = [](const BitmapData& got, const BitmapData& want, const std::string& what)
    {
        for (int32_t y = 0; y < got.height(); ++y)
            for (int32_t x = 0; x < got.width(); ++x)
                ASSERT_EQ(got.getPixel32(x, y), want.getPixel32(x, y)) << what << " at " << x << "," << y;
    };
    for (const Step& step : steps)
    {
        if (step.change)
            step.change(*buffer);
        auto clone = buffer->clone();
        auto fresh = BitmapData::create(W, H, true, 0);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                fresh->setPixel32(x, y, buffer->getPixel32(x, y));
        BitmapData got(W + 4, H + 4, true, 0xFF404040), want(W + 4, H + 4, true, 0xFF404040);
        // A whole-picture merge, then 8 x 8 tiles of it (the tile path reads kinds made for the version).
        got.mergePixels(*clone, 0, 0, W, H, 2, 3);
        want.mergePixels(*fresh, 0, 0, W, H, 2, 3);
        for (int32_t x = 0; x < W; x += 8)
        {
            got.mergePixels(*clone, x, 8, 8, 8, x + 1, 0);
            want.mergePixels(*fresh, x, 8, 8, 8, x + 1, 0);
        }
        expectSame(got, want, step.name);
        // The clone written after its merges keeps merging as its own pixels say.
        clone->fillRect(Rectangle(0, 8, 8, 8), 0xFF808080);
        fresh->fillRect(Rectangle(0, 8, 8, 8), 0xFF808080);
        got.mergePixels(*clone, 0, 0, W, H, 0, 0);
        want.mergePixels(*fresh, 0, 0, W, H, 0, 0);
        expectSame(got, want, std::string(step.name) + ", clone written");
    }
}

// Disposing either side leaves the other whole; a disposed bitmap's clone is refused as before.
TEST(BitmapData, DisposingOneSideOfAShareLeavesTheOther)
{
    auto original = BitmapData::create(4, 4, true, 0xFF336699);
    auto clone = original->clone();
    original->dispose();
    EXPECT_EQ(clone->getPixel32(3, 3), 0xFF336699u);
    clone->fillRect(Rectangle(0, 0, 1, 1), 0);
    EXPECT_EQ(clone->getPixel32(0, 0), 0u);
    EXPECT_THROW(original->clone(), rt::Error);
    auto again = clone->clone();
    clone->dispose();
    EXPECT_EQ(again->getPixel32(0, 0), 0u);
    EXPECT_EQ(again->getPixel32(1, 0), 0xFF336699u);
}

// Equal known content keys promise equal pixels: a clone and a whole plain copy keep their source's
// key until either side changes; anything else names its own pixels, and a change inside lock() is
// known only at unlock.
TEST(BitmapData, ContentKeysFollowThePixels)
{
    auto source = BitmapData::create(6, 4, true, 0x80102030);
    const auto key = source->contentKey();
    EXPECT_NE(key.id, 0u);
    auto clone = source->clone();
    EXPECT_EQ(clone->contentKey(), key);
    auto copy = BitmapData::create(6, 4, true, 0);
    const auto versionBefore = copy->version();
    copy->copyPixels(*source, source->rect(), Point(0, 0));
    EXPECT_EQ(copy->contentKey(), key);
    EXPECT_NE(copy->version(), versionBefore);
    EXPECT_EQ(copy->getPixel32(5, 3), 0x80102030u);

    auto part = BitmapData::create(6, 4, true, 0);
    part->copyPixels(*source, Rectangle(0, 0, 5, 4), Point(0, 0));
    EXPECT_NE(part->contentKey(), key);
    auto opaque = BitmapData::create(6, 4, false, 0);
    opaque->copyPixels(*source, source->rect(), Point(0, 0));
    EXPECT_NE(opaque->contentKey(), key);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF102030u);

    clone->setPixel32(0, 0, 1);
    EXPECT_NE(clone->contentKey(), key);
    EXPECT_EQ(source->contentKey(), key);
    EXPECT_EQ(copy->getPixel32(0, 0), 0x80102030u);
    copy->lock();
    copy->setPixel32(1, 1, 2);
    EXPECT_EQ(copy->contentKey().id, 0u);
    copy->unlock();
    EXPECT_NE(copy->contentKey().id, 0u);
    EXPECT_NE(copy->contentKey(), key);
    source->fillRect(Rectangle(0, 0, 1, 1), 0);
    EXPECT_NE(source->contentKey(), key);
    EXPECT_NE(BitmapData::create(6, 4, true, 0x80102030)->contentKey(), key);
}

// A bitmap over lent pixels (a window's surface) draws into them, keeps them opaque, and never
// shares them: a clone keeps the pixels of its moment, and a whole copy of it takes its own.
TEST(BitmapData, ABitmapOverLentPixelsDrawsIntoThemAndSharesThemWithNoOne)
{
    std::vector<uint32_t> lent(4 * 3, 0xDEADBEEFu);
    auto over = BitmapData::over(lent.data(), 4, 3);
    EXPECT_TRUE(over->drawsIntoLentPixels());
    EXPECT_FALSE(over->transparent());
    over->fillRect(over->rect(), 0x00102030);
    over->setPixel32(1, 1, 0x80FF0000);
    EXPECT_EQ(lent[0], 0xFF102030u);
    EXPECT_EQ(lent[5], 0xFFFF0000u);

    auto moment = over->clone();
    EXPECT_FALSE(moment->drawsIntoLentPixels());
    auto copy = BitmapData::create(4, 3, false, 0);
    copy->copyPixels(*over, over->rect(), Point(0, 0));
    over->fillRect(over->rect(), 0xFF0000FF);
    EXPECT_EQ(lent[5], 0xFF0000FFu);
    for (const auto& held : {moment, copy})
    {
        EXPECT_EQ(held->getPixel32(1, 1), 0xFFFF0000u);
        EXPECT_EQ(held->getPixel32(0, 0), 0xFF102030u);
    }
    moment->setPixel32(0, 0, 0xFF00FF00); // the clone writes its own pixels, not the lent ones
    EXPECT_EQ(lent[0], 0xFF0000FFu);

    for (auto [pixels, w, h] : {std::tuple{lent.data(), 0, 3}, {lent.data(), 4, -1}, {nullptr, 4, 3}})
        EXPECT_THROW(BitmapData::over(pixels, w, h), rt::Error) << w << "x" << h;
}

// A picture known to be opaque (an opaque bitmap, or a transparent one filled opaque as the engine's
// camera picture is) drawn at a scale, whole-numbered or not and cut by the edges, lands on the same
// pixels as the same pixels in a bitmap not known to be opaque (which takes the general way).
TEST(BitmapData, AnOpaquePictureScaledLandsWhereTheGeneralWayPutsIt)
{
    auto opaque = BitmapData::create(7, 5, false, 0);
    auto filled = BitmapData::create(7, 5, true, 0xFF000000u);
    auto unknown = BitmapData::create(7, 5, true, 0);
    uint32_t* written = unknown->mutableData();
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x)
        {
            const uint32_t p = 0xFF000000u | uint32_t(x * 0x2301 + y * 0x450000 + 0x11);
            opaque->setPixel32(x, y, p);
            filled->copyPixels(*opaque, Rectangle(x, y, 1, 1), Point(x, y), nullptr, nullptr, true);
            written[y * 7 + x] = p;
        }
    unknown->markChanged();
    ASSERT_TRUE(filled->knownOpaque());
    ASSERT_FALSE(unknown->knownOpaque());
    // The same into a window's surface (lent pixels), whose rows an odd width puts on every alignment.
    constexpr int32_t W = 47, H = 40;
    std::vector<uint32_t> surface(size_t(W) * H);
    auto lent = BitmapData::over(surface.data(), W, H);
    for (double scale : {1.0, 2.0, 3.0, 5.0, 8.0, 9.0, 2.5, 4.75})
        for (double offset : {0.0, -3.0, 1.5, 6.0})
        {
            const Matrix m(scale, 0, 0, scale, offset, -offset);
            BitmapData expected(W, H, false, 0xFF00FF00);
            expected.draw(*unknown, &m);
            for (const auto& known : {opaque, filled})
                for (bool intoLent : {false, true})
                {
                    BitmapData owned(W, H, false, 0xFF00FF00);
                    BitmapData& drawn = intoLent ? *lent : owned;
                    drawn.fillRect(Rectangle(0, 0, W, H), 0xFF00FF00);
                    drawn.draw(*known, &m);
                    for (int32_t y = 0; y < H; ++y)
                        for (int32_t x = 0; x < W; ++x)
                            ASSERT_EQ(drawn.getPixel32(x, y), expected.getPixel32(x, y))
                                << (known == opaque ? "opaque" : "filled")
                                << (intoLent ? " into lent pixels" : "") << " scale " << scale << " offset "
                                << offset << " at " << x << ", " << y;
                }
        }
}
