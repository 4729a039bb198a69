// The format list, "measure;format|measure;format": which variable holds the cell formats of which measure.

#include <algorithm>

#include "cube/node/node_support.h"
#include "cube/server_text.h"

namespace
{
constexpr char DEFAULT_FORMAT_VARIABLE[] = "VN_DDFORMATVAR";

using Entries = std::vector<std::string>;

Entries FormatEntriesOf(IComponent* node)
{
    const std::string list = CompString(node, NODEPROP_FORMAT_LIST);
    const std::vector<std::string_view> entries = Split(list, '|');
    return list.empty() ? Entries() : Entries(entries.begin(), entries.end());
}

std::string Joined(const Entries& entries)
{
    std::string list;
    for (const std::string& entry : entries)
        list += (&entry == &entries.front() ? "" : "|") + entry;
    return list;
}

// A key ends where its entry's ';' stands; an entry of the bare key counts only at the end of the list.
Entries::iterator FindEntry(Entries& entries, std::string_view key)
{
    return std::ranges::find_if(entries, [&](const std::string& entry) {
        return entry.starts_with(key) &&
               (entry.size() == key.size() ? &entry == &entries.back() : entry[key.size()] == ';');
    });
}

std::string ValueAfter(const std::string& entry, std::string_view key)
{
    return entry.substr(std::min(key.size() + 1, entry.size()));
}

std::string KeyOf(const std::string& entry)
{
    return entry.substr(0, entry.find(';'));
}

std::string ValueOf(const std::string& entry)
{
    return ValueAfter(entry, KeyOf(entry));
}

// 0 for a format that can be used.
UINT FaultOfFormat(IDataDictionary& dictionary, const std::string& format)
{
    IComponent* object = nullptr;
    if (!dictionary.GetObject(format.c_str(), &object) || !object)
        return MSG_FORMAT_NOT_FOUND;
    const short kind = CompShort(object, OBJPROP_CLASS_NUMBER);
    return kind == OBJKIND_MEASURE || kind == OBJKIND_FORMULA ? 0 : MSG_FORMAT_OF_WRONG_KIND;
}
} // namespace

BOOL CEdgeNode::StoreFormatList(const Entries& entries)
{
    if (!CompSetString(this, NODEPROP_FORMAT_LIST, Joined(entries)))
        return FALSE;
    ReleaseMeasureLists(Drop::All);
    return TRUE;
}

BOOL CEdgeNode::SetFormatEntry(const char* key, const char* value, BOOL* changed)
{
    *changed = FALSE;
    if (!key || !value)
        return FALSE;
    Entries entries = FormatEntriesOf(this);
    const std::string entry = std::string(key) + ";" + value;
    if (const auto found = FindEntry(entries, key); found == entries.end())
        entries.push_back(entry);
    else if (*found == entry || *found == key)
        return *found == entry;
    else
        *found = entry;
    *changed = TRUE;
    return StoreFormatList(entries);
}

BOOL CEdgeNode::RemoveFormatEntry(const char* key, BOOL* changed)
{
    Entries entries = FormatEntriesOf(this);
    const auto found = FindEntry(entries, TextOrEmpty(key));
    *changed = found != entries.end();
    if (!*changed)
        return !entries.empty();
    entries.erase(found);
    return StoreFormatList(entries);
}

std::optional<std::string> CEdgeNode::GetFormatEntry(std::string_view key)
{
    Entries entries = FormatEntriesOf(this);
    const auto found = FindEntry(entries, key);
    return found == entries.end() ? std::nullopt : std::optional(ValueAfter(*found, key));
}

BOOL CEdgeNode::ValidateFormatList(BOOL repair)
{
    const Entries entries = FormatEntriesOf(this);
    if (entries.empty())
        return TRUE;
    const ComPtr<IDataDictionary> dictionary = GetDataDictionary();
    if (!dictionary)
        return FALSE;

    Entries sound;
    for (const std::string& entry : entries)
    {
        const UINT fault = FaultOfFormat(*dictionary, ValueOf(entry));
        if (!fault)
        {
            sound.push_back(entry);
            continue;
        }
        const WORD location = (&entry == &entries.back() ? 7100 : 7104) + (fault == MSG_FORMAT_NOT_FOUND ? 2 : 0);
        PushWithNames(fault, location, CUBE_ERROR_FLAGS, ValueOf(entry));
        if (repair)
            PushWithNames(MSG_FORMAT_REMOVED, location + 1, CUBE_NOTICE_FLAGS, ValueOf(entry), KeyOf(entry));
    }
    return sound.size() == entries.size() || (repair && StoreFormatList(sound));
}

BOOL CEdgeNode::BuildFormatVariables(std::string& variables, bool keepList)
{
    variables.clear();
    if (FormatEntriesOf(this).empty())
        return FALSE;

    // A selection holds no variable twice, so a format that recurs is given as an expression over it.
    Entries used;
    const char* separator = "";
    for (const std::string& measure : NamesOf(GetVariableName()))
    {
        variables += std::exchange(separator, "\n");
        const std::optional<std::string> format = GetFormatEntry(measure);
        if (format)
            used.push_back(measure + ";" + *format);
        if (format && !FindLine(variables, *format))
            variables += *format;
        else if ((format || !keepList) && !AddFormatExpr(format.value_or(DEFAULT_FORMAT_VARIABLE), variables))
            return FALSE;
    }
    if (!keepList)
        CompSetString(this, NODEPROP_FORMAT_LIST, Joined(used));
    return !used.empty();
}

BOOL CEdgeNode::AddFormatExpr(const std::string& name, std::string& variables)
{
    const DM_HANDLE list = Handle(NODEPROP_ALT_HANDLES);
    dm::OwnedHandle expression(list ? DM_ExprCreate(ServerDatabase(), name.c_str(), 0) : 0);
    const auto shortName = expression ? WholeText(DM_ObjGetName(expression.Get(), DMSL_SHORT)) : std::nullopt;
    if (!shortName || DM_HandleListInsert(list, -1, expression.Get()) != 0)
        return FALSE;
    expression.Detach();
    variables += *shortName;
    return TRUE;
}
