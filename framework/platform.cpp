#include "framework/platform.h"

#include <charconv>
#include <cstdlib>

#include "support/handles.h"
#include "support/text.h"

namespace
{
constexpr size_t HEX_PREFIX_LENGTH = 2;
constexpr DWORD VERSION_NOT_NT = 0x80000000;

// The brush where the source is white, the destination unchanged where it is black.
constexpr DWORD ROP_BRUSH_THROUGH_MASK = 0xE20746;

bool HasHexPrefix(std::string_view text)
{
    const std::string_view prefix = text.substr(0, HEX_PREFIX_LENGTH);
    return text.size() > HEX_PREFIX_LENGTH && (EqualsNoCase(prefix, "0x") || EqualsNoCase(prefix, "&h"));
}

// Digits in front of the last eight are shifted out.
long ParseHexDigits(std::string_view digits)
{
    DWORD value = 0;
    for (const char& character : digits)
    {
        DWORD digit = 0;
        if (std::from_chars(&character, &character + 1, digit, 16).ec != std::errc())
            return 0;
        value = value << 4 | digit;
    }
    return static_cast<long>(value);
}

// A memory context with a bitmap selected into it.
class BitmapDC
{
public:
    BitmapDC(HDC like, HBITMAP bitmap) : m_context(CreateCompatibleDC(like)), m_selection(m_context.Get(), bitmap) {}
    HDC Get() const { return m_context.Get(); }

private:
    OwnedDC m_context;
    SelectedObject m_selection;
};
} // namespace

long ParseNumber(const char* text)
{
    if (!text)
        return 0;
    return HasHexPrefix(text) ? ParseHexDigits(text + HEX_PREFIX_LENGTH) : atoi(text);
}

BOOL IsModernWindows()
{
    const DWORD version = GetVersion();
    const int major = LOBYTE(version);
    const int minor = HIBYTE(version);
    return !(version & VERSION_NOT_NT) || major > 3 || (major == 3 && minor >= 95);
}

BOOL DefaultWindowRect(RECT* rect)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    *rect = {width / 3, height / 4, width / 2, height / 3 * 2};
    return TRUE;
}

void DrawTransparentBitmap(HDC context, int x, int y, HBITMAP bitmap, COLORREF transparent)
{
    BITMAP size{};
    if (!bitmap || !GetObjectA(bitmap, sizeof size, &size))
        return;
    const int width = size.bmWidth;
    const int height = size.bmHeight;

    const OwnedBitmap maskBitmap(CreateBitmap(width, height, 1, 1, nullptr));
    const OwnedBitmap resultBitmap(CreateCompatibleBitmap(context, width, height));
    const OwnedBrush background(CreateSolidBrush(GetBkColor(context)));
    const BitmapDC source(context, bitmap);
    const BitmapDC mask(context, maskBitmap.Get());
    const BitmapDC result(context, resultBitmap.Get());

    // Copying to monochrome turns the source's background colour white and all else black.
    SetBkColor(source.Get(), transparent);
    BitBlt(mask.Get(), 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
    BitBlt(result.Get(), 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);

    const SelectedObject brush(result.Get(), background.Get());
    SetTextColor(result.Get(), RGB(0, 0, 0));
    SetBkColor(result.Get(), RGB(255, 255, 255));
    BitBlt(result.Get(), 0, 0, width, height, mask.Get(), 0, 0, ROP_BRUSH_THROUGH_MASK);

    BitBlt(context, x, y, width, height, result.Get(), 0, 0, SRCCOPY);
}
