// IDataDictionary.

#include "dataobjs/dictionary/dialog_calls.h"
#include "dataobjs/dictionary/dictionary.h"
#include "dataobjs/dictionary/messages.h"
#include "dataobjs/dictionary/used_databases.h"
#include "dataobjs/server/programs.h"
#include "include/dataobjs/database_list.h"
#include "support/module.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_CANNOT_UPDATE_BRIDGE_CACHE = 2157;

constexpr char CUSTOM_MEASURES_EXPORT[] = "_ShowCustomMeasures@8";

// Connects first when the host's settings allow that.
bool EnsureConnected()
{
    IHostApplication* application = HostApplication();
    if (!application)
        return false;
    if (application->HasDataDictionary())
        return true;
    IComponent* object = nullptr;
    if (CompShort(HostContext(), CTXPROP_CONNECT_MODE) != CONNECT_ON_DEMAND ||
        !application->GetDatabaseSession(&object))
        return false;
    const ComPtr<IDatabaseSession> session = QueryAs<IDatabaseSession>(object);
    return session && session->Connect(SESSION_STORED_CHOICE);
}

BOOL Lend(IComponent* object, IComponent** out)
{
    *out = object;
    return object != nullptr;
}

Access AccessOf(bool readOnly)
{
    return readOnly ? Access::ReadOnly : Access::ReadWrite;
}

// Callers part the lines of a list by a backslash and an "n".
std::vector<std::string> LinesOf(std::string_view list)
{
    constexpr std::string_view SEPARATOR = "\\n";
    std::vector<std::string> lines;
    for (size_t end = 0; (end = list.find(SEPARATOR)) != list.npos; list.remove_prefix(end + SEPARATOR.size()))
        lines.emplace_back(list.substr(0, end));
    lines.emplace_back(list);
    return lines;
}
} // namespace

class CDataDictionary::CDataDictionaryIface : public InterfacePart<IDataDictionary, CDataDictionary>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE GetObject(const char* name, IComponent** object) override
    {
        return Lend(Owner().FetchObject(name), object);
    }

    BOOL STDMETHODCALLTYPE GetRarizad(WORD count, IComponent* target, const char* const* names) override
    {
        return Owner().FetchObjects(count, target, names);
    }

    BOOL STDMETHODCALLTYPE AttachDatabase(const char* path, int flags, IComponent** database) override
    {
        *database = nullptr;
        if (!EnsureConnected())
            return FALSE;
        const std::string file(TextOrEmpty(path));
        const bool chosen = flags & (ATTACH_READ_ONLY | ATTACH_READ_WRITE);
        const Access access = chosen ? AccessOf(flags & ATTACH_READ_ONLY) : Access::ServerDefault;
        const bool bare = file.find_first_of("\\/") == file.npos;
        return Lend(Owner().AttachDatabaseByPath(file, access, bare, !(flags & ATTACH_UNLISTED)), database);
    }

    BOOL STDMETHODCALLTYPE AttachDatabaseObject(IComponent* description, IComponent** database) override
    {
        *database = nullptr;
        if (!description)
            return Fail(MSG_NO_DATABASE, 210);
        const std::string path = CompString(description, DBPROP_PATH);
        if (!EnsureConnected() || path.empty())
            return FALSE;
        long readOnly = 0;
        const Access access =
            CompGetLong(description, DBPROP_READONLY, &readOnly) ? AccessOf(readOnly) : Access::ServerDefault;
        return Lend(Owner().AttachDatabaseByPath(path, access, true, CompLong(description, DBPROP_LISTED)), database);
    }

    BOOL STDMETHODCALLTYPE BrowseDatabaseFileEx(short* status, IComponent** database, int flags) override
    {
        *status = IDOK;
        *database = nullptr;
        if (!EnsureConnected())
            return FALSE;
        const DatabaseFileChoice choice = ChooseDatabaseFile(flags & ATTACH_READ_ONLY);
        *status = static_cast<short>(choice.status);
        return choice.status == IDOK &&
               Lend(Owner().AttachDatabaseByPath(choice.path, AccessOf(choice.readOnly), false, true), database);
    }

    BOOL STDMETHODCALLTYPE BrowseDatabaseFile(short* status, IComponent** database) override
    {
        return BrowseDatabaseFileEx(status, database, ATTACH_READ_ONLY);
    }

    BOOL STDMETHODCALLTYPE DetachDatabase(IComponent* database, WORD mode, short* result) override
    {
        return CDataDictionary::DetachDatabase(database, mode, result);
    }

    BOOL STDMETHODCALLTYPE DetachAllDatabases(WORD mode, short* result) override
    {
        return Owner().DetachAllDatabases(mode, result);
    }

    BOOL STDMETHODCALLTYPE GetDatabaseList(IComponent** list) override { return Lend(Owner().DatabaseList(), list); }

    BOOL STDMETHODCALLTYPE FindDatabaseListOf(IComponent* owner, IComponent** list) override
    {
        *list = nullptr;
        return owner ? CompFindChild(owner, CLASSID_DATABASE_LIST, list) : Fail(MSG_NO_OBJECT_GIVEN, 260);
    }

    BOOL STDMETHODCALLTYPE CreateDatabaseListFor(IComponent* owner, IComponent** list) override
    {
        return ::CreateDatabaseListFor(Owner(), owner, list);
    }

    BOOL STDMETHODCALLTYPE GetCurrentDatabase(IComponent** database) override
    {
        const ComPtr<IDatabaseList> list = QueryAs<IDatabaseList>(Owner().DatabaseList());
        IComponent* head = nullptr;
        const bool fit =
            list && list->GetCurrent(&head) && CompLong(head, DBPROP_ATTACHED) && CompLong(head, DBPROP_LISTED);
        return Lend(fit ? head : nullptr, database);
    }

    BOOL STDMETHODCALLTYPE SelectAttachedDatabase() override
    {
        if (IComponent* list = Owner().DatabaseList())
        {
            IComponent* current = nullptr;
            for (WORD left = list->GetCount(ITEM_CHILD); left > 0 && !GetCurrentDatabase(&current); --left)
                QueryAs<IDatabaseList>(list)->Rotate(ROTATE_HEAD_TO_TAIL);
        }
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE FindDatabase(const char* name, IComponent** database) override
    {
        return Lend(Owner().FindDatabase(name), database);
    }

    BOOL STDMETHODCALLTYPE ShowCustomMeasures(BOOL noDelete, const char* database) override
    {
        const auto show = FindExport<int(WINAPI*)(int, const char*)>(ThisModule(), CUSTOM_MEASURES_EXPORT);
        return show && show(noDelete, database);
    }

    BOOL STDMETHODCALLTYPE NotifyHost(short code) override
    {
        IHostApplication* application = HostApplication();
        IComponent* object = nullptr;
        if (!application || !application->GetViewObject(&object))
            return FALSE;
        const ComPtr<IHostView> view = QueryAs<IHostView>(object);
        HWND window = nullptr;
        if (!view || !view->GetWindow(&window))
            return FALSE;
        IComponent* dictionary = &Owner();
        SendMessageA(window, WM_DICTIONARY_NOTIFY, static_cast<WORD>(code), reinterpret_cast<LPARAM>(dictionary));
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE GetObjectDescription(const char* name, BSTR* description) override
    {
        const std::string object(TextOrEmpty(name));
        CServerCommand command;
        if (!CmdObjGetDesc(object, command))
            return FailWith(MSG_CANNOT_FETCH_OBJECT, 180, object);
        const std::optional<std::string> text = GroupText(command, TAG_DESCRIPTION);
        return text ? SysReAllocString(description, ToWide(*text).c_str()) : Fail(MSG_UNREADABLE_ANSWER, 181);
    }

    BOOL STDMETHODCALLTYPE BridgeCache(const char* first, const char* second) override
    {
        CServerCommand command;
        return CmdBridgeCache(LinesOf(TextOrEmpty(first)), LinesOf(TextOrEmpty(second)), command) ||
               Fail(MSG_CANNOT_UPDATE_BRIDGE_CACHE, 431);
    }

    BOOL STDMETHODCALLTYPE GetDatabaseNamesFor(IComponent* owner, BSTR* names) override
    {
        const std::optional<std::string> text = DatabaseNamesFor(Owner(), owner);
        *names = text ? MakeBstr(*text).Detach() : nullptr;
        return text.has_value();
    }
};

void CDataDictionary::AddDictionaryPart()
{
    AddPart<CDataDictionaryIface>(*this, IID_IDataDictionary);
}
