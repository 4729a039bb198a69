// Deciding what is to be upgraded, and merging the lists of connection directories.
#include "setup/upgrade/upgrade.h"

#include "include/tvcdir.h"
#include "setup/installer_input.h"
#include "support/module.h"
#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"

namespace
{
constexpr char CONNECTIONS_PRODUCT[] = "VantrelConnections";
constexpr char CONNECTIONS_INI[] = "VCONNECT.INI";
constexpr char CONNECTION_EDITOR_CODE[] = "JWM202";
constexpr char PATH_SECTION[] = "General";
constexpr char PATH_KEY[] = "ConnectionPath";
constexpr char OLD_RELEASE[] = "2.0.1";
constexpr char NEWER_RELEASE[] = "2.0.2";
constexpr WORD PRODUCT_DIR_ORDINAL = 2;

struct Product
{
    const char* name;
    const char* iniFile;
    const char* newerCode;
};

constexpr Product PRODUCTS[] = {
    {"VantrelRarizad", "VRARIZAD.INI", "wmk202"},     {"VantrelAnalyzer", "VANALYZE.INI", "wmt202"},
    {"VantrelAdministrator", "VADMIN.INI", "uhy202"}, {"ExcelAddIn", "VNSHEET.INI", "tkz202"},
    {CONNECTIONS_PRODUCT, CONNECTIONS_INI, "myg202"},
};

Product FindProduct(std::string_view name)
{
    for (const Product& product : PRODUCTS)
    {
        if (EqualsNoCase(name, product.name))
            return product;
    }
    return {"", "", ""};
}

std::optional<std::string> LookupProductIni(const std::string& product, const std::string& version)
{
    const std::optional<std::string> directory =
        RegisteredPath(product == CONNECTIONS_PRODUCT ? product : product + '\\' + version + "\\IniPath");
    if (!directory)
        return std::nullopt;
    return JoinPath(*directory, FindProduct(product).iniFile);
}

std::optional<std::string> ProductDirectory(HMODULE library, const char* code)
{
    const auto lookUp = FindExport<decltype(&TP_GetTarvicProductDir)>(library, MAKEINTRESOURCEA(PRODUCT_DIR_ORDINAL));
    char directory[MAX_PATH]{};
    if (!lookUp || !lookUp(code, directory))
        return std::nullopt;
    return directory;
}

std::optional<std::string> ReadWholeConnectionPath(const std::string& file)
{
    for (DWORD size = 1024;; size *= 2)
    {
        const std::optional<std::string> list = ReadIniValue(file, PATH_SECTION, PATH_KEY, size);
        if (!list || list->size() < size - 1)
            return list;
    }
}

void MergeConnectionPaths(HMODULE library, const std::string& directory)
{
    const std::optional<std::string> editor = ProductDirectory(library, CONNECTION_EDITOR_CODE);
    const std::optional<std::string> source =
        editor ? JoinPath(*editor, CONNECTIONS_INI) : LookupProductIni(CONNECTIONS_PRODUCT, "");
    if (!source)
        return;

    const std::string destination = JoinPath(directory, CONNECTIONS_INI);
    const std::optional<std::string> added = ReadWholeConnectionPath(*source);
    const std::optional<std::string> present = ReadWholeConnectionPath(destination);
    if (!added || !present)
        return;
    const std::string merged = *present + (present->ends_with(';') ? "" : ";") + *added;
    WritePrivateProfileStringA(PATH_SECTION, PATH_KEY, merged.c_str(), destination.c_str());
}
} // namespace

void RunUpgrade(std::string_view commandLine, HMODULE productDirectories)
{
    const std::vector<std::string> words = SplitWords(commandLine, 3);
    const std::string& product = words[0];
    const std::string& directory = words[1];
    if (directory.empty())
        return;
    if (productDirectories && EqualsNoCase(words[2], "y"))
        MergeConnectionPaths(productDirectories, directory);

    const std::optional<std::string> oldIni = LookupProductIni(product, OLD_RELEASE);
    const bool newerIsInstalled = LookupProductIni(product, NEWER_RELEASE) ||
                                  ProductDirectory(productDirectories, FindProduct(product).newerCode);
    if (oldIni && !newerIsInstalled)
        UpgradeConnections(*oldIni, "", directory);
}
