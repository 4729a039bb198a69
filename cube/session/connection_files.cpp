#include "cube/session/connection_files.h"

#include <algorithm>
#include <set>

#include "framework/framework.h"
#include "framework/product_directory.h"
#include "support/ole_values.h"
#include "support/stored_settings.h"
#include "support/text.h"

namespace
{
constexpr size_t MAX_CONNECTIONS = 127;
constexpr DWORD VALUE_SIZE = 80;
constexpr DWORD CONNECTION_PATH_SIZE = 512;

// The properties of these sections carry a prefix that their keys lack.
constexpr const char* PREFIXED_SECTIONS[] = {"Tabular Gateway", "SQL", "ZCA"};
constexpr size_t PREFIX_LENGTH = 3;

void ListDirectory(const std::string& directory, std::set<std::string>& taken, std::vector<CConnectionFileEntry>& list)
{
    WIN32_FIND_DATAA found;
    const OwnedSearch search(ValidOrNull(FindFirstFileA((directory + "\\*.zcf").c_str(), &found)));
    for (bool more = bool(search); more && list.size() < MAX_CONNECTIONS; more = FindNextFileA(search.Get(), &found))
    {
        const std::string name = ToUpper(found.cFileName);
        if (taken.contains(name))
            continue;
        const std::string path = directory + '\\' + found.cFileName;
        const auto description = ReadIniValue(path, VANTREL_SECTION, "ServerDescription", VALUE_SIZE);
        if (!description)
            return;
        list.push_back({*description, path});
        taken.insert(name);
    }
}

std::string KeyOf(std::string_view propertyName, const char* section)
{
    if (std::ranges::any_of(PREFIXED_SECTIONS, [section](const char* name) { return EqualsNoCase(name, section); }))
        propertyName.remove_prefix(std::min(PREFIX_LENGTH, propertyName.size()));
    return std::string(propertyName);
}

// An empty text stands for 0. A text that is no value of the property's type is passed over.
void StoreSetting(IComponent* session, WORD index, const std::string& text)
{
    const PropValue* stored = CompPropertyAt(session, index);
    const VARTYPE type = stored ? stored->value.vt : VARTYPE{VT_BSTR};
    Variant value = Variant::Text(text.empty() && type != VT_BSTR ? "0" : text);
    if (FAILED(VariantChangeType(&value, &value, 0, type)))
        return;
    PropValue setting{0, VALUEKIND_PLAIN, 0, value};
    session->SetAt(ITEM_PROPERTY, index, &setting);
}
} // namespace

std::optional<std::string> StoredConnectionPath()
{
    const std::string directory = GetProductDirectory("JWM", "204");
    if (directory.empty())
        return {};
    return ReadIniValue(directory + "\\VConnect.INI", "General", "ConnectionPath", CONNECTION_PATH_SIZE);
}

std::vector<CConnectionFileEntry> FindConnectionFiles(std::string_view connectionPath)
{
    std::vector<CConnectionFileEntry> list;
    std::set<std::string> taken;
    for (const std::string_view directory : Split(connectionPath, ';'))
        ListDirectory(std::string(directory), taken, list);
    return list;
}

std::string ConnectionNameFromPath(std::string_view path)
{
    if (const size_t backslash = path.rfind('\\'); backslash != path.npos)
        path.remove_prefix(backslash + 1);
    return std::string(path.substr(0, path.rfind('.')));
}

void LoadConnectionSection(IComponent* session, const char* file, const char* section, std::span<const PropId> ids)
{
    if (!file && !HostEnvironment()->GetProfileFile(&file))
        return;
    for (const PropId id : ids)
    {
        WORD index = 0;
        ItemId property{};
        if (!session->FindById(ITEM_PROPERTY, id, &index) || !session->GetIdAt(ITEM_PROPERTY, index, &property))
            continue;
        if (const auto text = ReadIniValue(file, section, KeyOf(property.name, section), VALUE_SIZE))
            StoreSetting(session, index, *text);
    }
}
