// A program that owns bars: a window of 600 x 300 with a bar at the top, which records what it hears.
#pragma once

#include <gtest/gtest.h>

#include "include/vnbars.h"
#include "support/handles.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"
#include "toolbar/geometry.h"

using namespace bars;

// Left, top, right, bottom: a rectangle that compares and prints.
using Box = std::array<LONG, 4>;
using Codes = std::vector<int>;

Box BoxOf(const RECT& rect);

void Mouse(HWND window, UINT message, POINT point, WPARAM keys = 0);
void Click(HWND window, POINT point);
void Drag(HWND window, POINT from, std::initializer_list<POINT> path);
COLORREF PixelAt(HWND window, POINT point);

// The thread's top-level windows of that class.
std::vector<HWND> WindowsOfClass(const char* className);

class Owner : public testing::Test
{
protected:
    Owner();
    ~Owner() override;

    HWND MakeBar(WORD placement, POINT position = {}, int width = 0);
    void AddButtons(std::initializer_list<DWORD> ids, WORD group = TBGROUP_START);
    HWND Current() const { return TBGETWINHANDLE(bar, TBWINDOW_CURRENT); }
    Box BarBox() const; // in the owner's client area

    // Where a control is, as far as its neighbours before it leave it uncovered; all zeros when it is nowhere.
    Box Place(DWORD id) const;
    POINT Middle(DWORD id) const;
    std::vector<DWORD> Order() const;
    Codes TakeCodes();

    OwnedWindow window;
    HWND bar = nullptr;
    std::vector<TBEVENT> events;
    std::function<LRESULT(const TBEVENT&)> answer;

private:
    static LRESULT WINAPI Hear(UINT code, void* record);
};
