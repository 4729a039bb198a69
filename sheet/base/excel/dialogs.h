// The add-in's message boxes, in front of Excel with its screen showing, and Excel's own dialog for a number format.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// A text of the language library takes the arguments in the place of its %s and %d.
void ReportText(const std::string& text);
void ReportError(UINT textId);
void ReportErrorStr(UINT textId, std::string_view text);
void ReportErrorNum(UINT textId, int number);
void ReportErrorNum2(UINT textId, int first, int second);
bool AskYesNo(UINT textId, std::string_view text = {});

// True when the user chose another format.
bool EditNumberFormat(std::string& format);
