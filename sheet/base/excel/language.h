// The texts that the add-in shows. They come from the language library for the user's country; each place of use has
// an English text of its own for when that is missing.
#pragma once

#include <string>

#include "include/sheet_texts.h"
#include "support/handles.h"

constexpr size_t LONGEST_TEXT = 255;

class CLangLib
{
public:
    // For C:\ZOVI\VNSHEET.XLL and English the library is C:\ZOVI\VNSHEETL.enu.
    explicit CLangLib(const std::string& addInPath);

    // The library's text, cut to `longest`, or else the whole built-in one.
    std::string LoadText(UINT id, const char* builtIn, size_t longest) const;

    // The add-in's path without its extension; empty when it has none.
    const std::string& AddInPathStem() const { return m_stem; }

private:
    std::string m_stem;
    OwnedModule m_library;
};

// Null until OpenLanguageLibrary, which asks Excel for the add-in's path and does its work once.
const CLangLib* LanguageLibrary();
void OpenLanguageLibrary();
void CloseLanguageLibrary();

// Also works without a library.
std::string LoadText(UINT id, const char* builtIn, size_t longest = LONGEST_TEXT);
