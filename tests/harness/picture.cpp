#include "tests/harness/picture.h"

#include <gtest/gtest.h>
#include <wincodec.h>

#include "support/com_ptr.h"
#include "support/handles.h"
#include "support/text.h"
#include "tests/harness/files.h"

namespace
{
OwnedBitmap CopyScreen(const RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const ClientDC screen(nullptr);
    const OwnedDC memory(CreateCompatibleDC(screen.Get()));
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    const SelectedObject selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
    return bitmap;
}

bool WritePng(HBITMAP bitmap, const std::string& path)
{
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmap> source;
    ComPtr<IWICStream> file;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      factory.PutVoid())) &&
           SUCCEEDED(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, source.Put())) &&
           SUCCEEDED(factory->CreateStream(file.Put())) &&
           SUCCEEDED(file->InitializeFromFilename(ToWide(path).c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put())) &&
           SUCCEEDED(encoder->Initialize(file.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.Put(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) && SUCCEEDED(frame->WriteSource(source.Get(), nullptr)) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// Wine copies a window's drawing to the screen only while its thread looks for messages.
void LetItPaint(HWND window)
{
    for (int round = 0; round < 3; ++round)
    {
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Sleep(60);
        MSG message;
        PeekMessageA(&message, nullptr, WM_NULL + 1, WM_NULL + 1, PM_NOREMOVE);
    }
}
} // namespace

void SaveWindowPicture(HWND window, const std::string& name)
{
    const bool oleStarted = SUCCEEDED(CoInitialize(nullptr));
    const ScopeExit endOle([oleStarted] {
        if (oleStarted)
            CoUninitialize();
    });

    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    LetItPaint(window);
    RECT area{};
    GetWindowRect(window, &area);
    CreateDirectoryA(BinaryPath("pictures").c_str(), nullptr);
    EXPECT_TRUE(WritePng(CopyScreen(area).Get(), BinaryPath("pictures\\" + name + ".png"))) << name;
}
