// Finding what is already installed below a home directory that the installer names. Codes are upper case.
#pragma once

#include <string>

// <home>\ZOVI\<code>, whether or not it exists.
std::string PlainProductDir(const std::string& home, const std::string& code);

// The directory of the product's preferred release, or an empty text.
// The installer ranks the release letters differently from the product-directory libraries.
std::string PickProductDir(const std::string& home, const std::string& code);

// Both are empty when there is no data dictionary.
struct DictionaryLocation
{
    std::string directory;
    std::string searchPath;
};

// `code` is the product being installed, whose own earlier releases are asked first.
DictionaryLocation LocateDataDictionary(const std::string& home, const std::string& code);
