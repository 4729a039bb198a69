// Excel through OLE automation. Automation may reach another running Excel, so the client keeps only the Application
// object that proves, by calling back into this library, to be the one that loaded it.
#pragma once

#include <ole2.h>

#include <span>
#include <string>

// Empties the scratch block and connects anew. S_OK when the own instance was found.
HRESULT ResetTempAndAutomation();
void ReleaseAutomationClient();

bool IsOwnInstanceReached();

// Empty before the first connect.
const std::string& ExcelVersion();

// The value of a range such as "b3:c4": a plain VARIANT, or a two-dimensional array of them.
HRESULT RangeValue(std::string_view workbook, std::string_view sheet, std::string_view address, VARIANT* result);

// Application.Run. The arguments end at the first empty one, and after six.
HRESULT RunExcelMacro(std::string_view name, std::span<const VARIANT> arguments, VARIANT* result);

extern "C" int WINAPI CheckInstance();
