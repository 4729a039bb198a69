/*
 * Loads texts, bitmaps and palettes from the SAMPLER library and draws a bitmap with one colour
 * replaced. Bitmaps are judged by single pixels, read through a memory device context, and the
 * owning wrappers free each handle at the end of its scope.
 */
#include <gtest/gtest.h>

#include "framework/platform.h"
#include "framework/resource_library.h"

namespace
{
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GREEN = RGB(0, 255, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);

COLORREF PixelAt(const OwnedBitmap& bitmap, int x)
{
    const OwnedDC context(CreateCompatibleDC(nullptr));
    // Declared after the context, so the bitmap is deselected before the context is deleted. A
    // bitmap can be selected into only one context at a time.
    const SelectedObject selection(context.Get(), bitmap.Get());
    return GetPixel(context.Get(), x, 0);
}

UINT CountEntries(const OwnedPalette& palette)
{
    // With a null buffer GetPaletteEntries returns the number of entries.
    return GetPaletteEntries(palette.Get(), 0, 0, nullptr);
}
} // namespace

TEST(ResourceLibrary, LoadsTextsAndBitmapsOnlyWhileOpen)
{
    CResourceLibrary library("SAMPLER");
    EXPECT_STREQ(library.LoadString(1), "First");
    EXPECT_EQ(library.LoadString(3), nullptr);
    EXPECT_EQ(PixelAt(OwnedBitmap(library.LoadBitmap(11)), 0), GREEN);
    // Here the number is that of a text which in turn names the bitmap. Text 1 is "First", which
    // names none, so the result is null.
    EXPECT_EQ(PixelAt(OwnedBitmap(library.LoadBitmapByText(2)), 0), GREEN);
    EXPECT_EQ(library.LoadBitmapByText(1), nullptr);

    EXPECT_TRUE(library.Free());
    EXPECT_TRUE(library.Free());
    EXPECT_EQ(GetModuleHandleA("SAMPLER.DLL"), nullptr);
    EXPECT_FALSE(library.Load("NOWHERE"));
    EXPECT_EQ(library.LoadString(1), nullptr);
    EXPECT_EQ(library.LoadDIBitmap(10, nullptr), nullptr);
    // Without a module Windows would hand out its own cursor and icon of this number.
    EXPECT_EQ(library.LoadCursor(32512), nullptr);
    EXPECT_EQ(library.LoadIcon(32512), nullptr);
}

TEST(ResourceLibrary, ABitmapComesWithAPaletteAsLongAsItsColourTable)
{
    const CResourceLibrary library("SAMPLER");
    OwnedPalette palette;

    const OwnedBitmap shortTable(library.LoadDIBitmap(10, palette.Put()));
    EXPECT_EQ(CountEntries(palette), 2u);
    EXPECT_EQ(PixelAt(shortTable, 0), BLUE);
    EXPECT_EQ(PixelAt(shortTable, 1), RED);

    const OwnedBitmap trueColour(library.LoadDIBitmap(11, palette.Put()));
    // A bitmap without a colour table clears the palette left by the load before it.
    EXPECT_FALSE(palette);
    EXPECT_EQ(PixelAt(trueColour, 0), GREEN);

    struct
    {
        BITMAPINFO info;
        // BITMAPINFO already holds one colour, so 255 more make up the 256 of an 8-bit bitmap. The
        // count in the header stays 0, which stands for the full table.
        RGBQUAD rest[255];
    } fullTable{{{sizeof(BITMAPINFOHEADER), 1, 1, 1, 8}}};
    int colours = 0;
    palette.Reset(CResourceLibrary::CreateDIBPalette(&fullTable.info, &colours));
    EXPECT_EQ(colours, 256);
    EXPECT_EQ(CountEntries(palette), 256u);
}

TEST(TransparentBitmap, ShowsTheBackgroundColourInPlaceOfTheChosenOne)
{
    const OwnedBitmap blueAndRed(CResourceLibrary("SAMPLER").LoadDIBitmap(10, nullptr));
    const ClientDC screen(nullptr);
    const OwnedBitmap canvas(CreateCompatibleBitmap(screen.Get(), 4, 1));
    const OwnedDC context(CreateCompatibleDC(screen.Get()));
    const SelectedObject selection(context.Get(), canvas.Get());
    SetBkColor(context.Get(), GREEN);

    // The two pixels land at 2 and 3: blue is copied, and red gives way to the green background
    // colour.
    DrawTransparentBitmap(context.Get(), 2, 0, blueAndRed.Get(), RED);

    EXPECT_EQ(GetPixel(context.Get(), 2, 0), BLUE);
    EXPECT_EQ(GetPixel(context.Get(), 3, 0), GREEN);
}
