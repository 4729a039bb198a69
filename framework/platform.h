// Small services that need Windows but not the objects run time.
#pragma once

#include <windows.h>

// Decimal, or hexadecimal after "0x" or "&h" in either case. 0 for a null text or a bad hexadecimal digit.
long ParseNumber(const char* text);

// False only for the 16-bit Windows before version 3.95.
BOOL IsModernWindows();

// A third of the way across and a quarter down the screen. `right` and `bottom` receive the width and the height.
BOOL DefaultWindowRect(RECT* rect);

// Pixels of the given colour are painted in the context's background colour.
void DrawTransparentBitmap(HDC context, int x, int y, HBITMAP bitmap, COLORREF transparent);
