// CAutoAPI: the add-in's macro API and command hooks as one automation object, "VnSheet.Application". Its 48
// methods either call an export of the add-in or have Excel run the registered function of that name, so that the
// function runs inside Excel's own call into the add-in. One table holds every method; dispatch ids follow it.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <array>
#include <span>

#include "support/com_ptr.h"
#include "support/ole_values.h"

// The name under which an installation registers the class.
inline constexpr wchar_t AUTOMATION_PROGRAM_ID[] = L"VnSheet.Application";
// {8A1F3C52-6D0E-4B7A-9C21-5E4D3B2A1F60}; the dispatch interface's id is one less in its first field.
inline constexpr CLSID CLSID_AUTO_API = {0x8A1F3C52, 0x6D0E, 0x4B7A, {0x9C, 0x21, 0x5E, 0x4D, 0x3B, 0x2A, 0x1F, 0x60}};
inline constexpr IID IID_IAUTO_API = {0x8A1F3C51, 0x6D0E, 0x4B7A, {0x9C, 0x21, 0x5E, 0x4D, 0x3B, 0x2A, 0x1F, 0x60}};

enum class AutoType : char
{
    None = 0,
    Text = 'T',
    Short = 'S',
    Long = 'L',
    Bool = 'B',
};

// Arguments arrive converted to their declared types: texts as BSTR, then VT_I2, VT_I4 or VT_BOOL.
using DirectCall = Variant (*)(std::span<const Variant> arguments);

struct AutoMethod
{
    const char* name;
    const char* parameters; // one AutoType letter each
    AutoType result;
    const char* function; // the registered function that Excel runs, or the export called directly
    DirectCall direct;    // null: Excel runs `function`
};

// By dispatch id - 1.
std::span<const AutoMethod> AutomationMethods();

ComPtr<IDispatch> CreateAutomationObject();

// The class factory goes to OLE, and the object to the running object table under the class of
// AUTOMATION_PROGRAM_ID, when that name is registered. False when the object could not be registered.
bool RegisterAutomationObject(ComPtr<IUnknown>& object, DWORD& cookie);
void RevokeAutomationObject(ComPtr<IUnknown>& object, DWORD& cookie);
