/*
 * Keeps the server's databases as children and, beside them, an order of use whose first entry is
 * the current database. The interface part moves entries within that order, while InsertAt and
 * RemoveAt keep it in step with the children, so each pointer in it must belong to a child. Two
 * numberings result: a position in the order and a child index, with ChildIndexOf leading from the
 * first to the second. Changes of the current database go out through FireCurrentChanged, which
 * reports the child index.
 */
#include "dataobjs/database/database_list.h"

#include <algorithm>

#include "dataobjs/dictionary/messages.h"
#include "dataobjs/host_access.h"
#include "dataobjs/module.h"
#include "include/dataobjs/database_list.h"

class CDatabaseList::CDatabaseListIface : public InterfacePart<IDatabaseList, CDatabaseList>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE Reserved3(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return FALSE; }
    BOOL STDMETHODCALLTYPE GetCurrentIndex(short* index) override { return GetIndexOf(0, index); }

    // Takes a position in the order and gives back a child index. A missing entry is told by -1,
    // which INDEX_END has to become when narrowed to short.
    BOOL STDMETHODCALLTYPE GetIndexOf(WORD n, short* index) override
    {
        *index = static_cast<short>(Owner().ChildIndexOf(n));
        return *index != -1;
    }

    BOOL STDMETHODCALLTYPE GetCurrent(IComponent** database) override { return GetItem(0, database); }

    BOOL STDMETHODCALLTYPE GetItem(WORD n, IComponent** database) override
    {
        *database = n < Order().size() ? Order()[n] : nullptr;
        return *database != nullptr;
    }

    // The index counts children, not positions in the order. A child that is not listed is found
    // here but refused by SetCurrent.
    BOOL STDMETHODCALLTYPE SetCurrentByIndex(WORD index) override
    {
        IComponent* database = nullptr;
        return CompGetChildAt(&Owner(), index, &database) && SetCurrent(database);
    }

    BOOL STDMETHODCALLTYPE SetCurrent(IComponent* database) override
    {
        const auto entry = std::ranges::find(Order(), database);
        if (entry == Order().end())
            return FALSE;
        if (entry != Order().begin())
        {
            // Moves the one entry to the front and keeps the others in sequence: from A, B, C, D,
            // choosing C gives C, A, B, D. If it is in front already, no event is sent.
            std::rotate(Order().begin(), entry, entry + 1);
            Owner().FireCurrentChanged(Owner().ChildIndexOf(0));
        }
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE Rotate(int flags) override
    {
        if (Order().size() <= 1)
            return TRUE;
        // From A, B, C, head to tail gives B, C, A, and tail to head gives C, A, B. If both flags
        // are set, the first one wins; with neither, the order stays but the event is still sent.
        if (flags & ROTATE_HEAD_TO_TAIL)
            std::ranges::rotate(Order(), Order().begin() + 1);
        else if (flags & ROTATE_TAIL_TO_HEAD)
            std::ranges::rotate(Order(), Order().end() - 1);
        Owner().FireCurrentChanged(Owner().ChildIndexOf(0));
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE FindByName(const char* name, IComponent** database) override
    {
        return CompFindChild(&Owner(), name, database);
    }

    BOOL STDMETHODCALLTYPE AddDatabase(const char* name, const char* path, const char* fileName, BOOL readOnly,
                                       const char* description, IComponent** database) override
    {
        // A name already in the list counts as success: the existing database is returned, and the
        // other arguments are ignored.
        if (FindByName(name, database))
            return TRUE;
        const ComPtr<IComponent> added = CompCreate(CLASSID_DATABASE, name);
        if (description)
            CompSetString(added.Get(), OBJPROP_DESCRIPTION, description);
        CompWriteBool(added.Get(), DBPROP_READONLY, readOnly);
        if (path)
            CompSetString(added.Get(), DBPROP_PATH, path);
        if (fileName)
            CompSetString(added.Get(), DBPROP_FILENAME, fileName);
        // Adding comes after the properties are written, because InsertAt announces the new
        // database at once and listeners should find it filled in. The pointer returned is lent;
        // the list holds the object.
        if (!added || !CompAddChild(&Owner(), added.Get()))
            return FALSE;
        *database = added.Get();
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE RemoveDatabase(IComponent* database) override
    {
        if (!database)
            return Fail(MSG_NO_DATABASE, 2040);
        const char* name = nullptr;
        if (!database->GetString(STRING_NAME, &name) || !name || !*name)
            return Fail(MSG_DATABASE_WITHOUT_NAME, 2041);
        WORD index = 0;
        // The child is looked up by the name of the object passed in, not by its pointer. A name
        // that is not in the list counts as removed.
        return !Owner().FindByName(ITEM_CHILD, name, &index) || Owner().RemoveAt(ITEM_CHILD, index);
    }

    // The dictionary is not kept between calls: it owns a list, and the two would hold each other for ever.
    BOOL STDMETHODCALLTYPE AttachAll() override
    {
        if (const ComPtr<IDataDictionary> dictionary = HostDictionary())
        {
            IComponent* attached = nullptr;
            // The outcome for one database does not stop the rest and is not reported; the method
            // returns TRUE even without a dictionary.
            for (IComponent* database : CompChildren(&Owner()))
                dictionary->AttachDatabaseObject(database, &attached);
        }
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE DetachAll(WORD mode) override
    {
        short result = 0;
        // The dictionary chooses what to detach; the children of this list are not walked, and the
        // result word is dropped.
        if (const ComPtr<IDataDictionary> dictionary = HostDictionary())
            dictionary->DetachAllDatabases(mode, &result);
        return TRUE;
    }

private:
    std::vector<IComponent*>& Order() { return Owner().m_order; }
};

CDatabaseList::CDatabaseList(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
    AddPart<CDatabaseListIface>(*this, IID_IDatabaseList, IID_IFolder);
    if (flags & OBJFLAG_CLASS)
        RegisterClass(ResourceLibraryHandle(), RES_DATABASE_LIST);
}

BOOL CDatabaseList::Edit()
{
    MessageBoxA(nullptr, "Called the Edit method", "DatabaseList Object", MB_ICONWARNING);
    return TRUE;
}

BOOL CDatabaseList::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CDatabaseList>(INSTANCE_FLAGS, flags, object);
}

BOOL CDatabaseList::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CDatabaseList>(INSTANCE_FLAGS, flags, object);
}

BOOL CDatabaseList::GetCapabilities(DWORD mask, int* capabilities)
{
    *capabilities = CommonCapabilities(mask);
    return TRUE;
}

BOOL CDatabaseList::InsertAt(UINT kind, WORD index, ULONG_PTR reserved, void* item)
{
    if (!CComponent::InsertAt(kind, index, reserved, item))
        return FALSE;
    IComponent* database = kind & ITEM_CHILD ? static_cast<ChildItem*>(item)->object : nullptr;
    // A listed database becomes the current one as soon as it is inserted. One that is not listed
    // becomes a child but stays out of the order.
    if (database && CompLong(database, DBPROP_LISTED, TRUE))
    {
        m_order.insert(m_order.begin(), database);
        FireCurrentChanged(index);
    }
    return TRUE;
}

BOOL CDatabaseList::RemoveAt(UINT kind, WORD index)
{
    IComponent* database = nullptr;
    // The pointer must be fetched before the base class removes the child, since afterwards the
    // index no longer leads to it.
    if (kind & ITEM_CHILD)
        CompGetChildAt(this, index, &database);
    if (!CComponent::RemoveAt(kind, index))
        return FALSE;

    // From here on the pointer is only compared, never followed, as the object may be gone. For
    // other kinds of item it is null, which matches no entry.
    const bool wasCurrent = !m_order.empty() && m_order.front() == database;
    std::erase(m_order, database);
    // When the last listed database goes, the event carries INDEX_END.
    if (wasCurrent)
        FireCurrentChanged(ChildIndexOf(0));
    return TRUE;
}

WORD CDatabaseList::ChildIndexOf(size_t n)
{
    WORD index = INDEX_END;
    // Children are found by their address, used as the id. The index is given out only on success,
    // whatever a failed search may have left in it.
    const bool found = n < m_order.size() && FindById(ITEM_CHILD, reinterpret_cast<ULONG_PTR>(m_order[n]), &index);
    return found ? index : INDEX_END;
}

BOOL CDatabaseList::FireCurrentChanged(WORD childIndex)
{
    EventRecord event{.event = EVT_CURRENT_DATABASE_CHANGED, .sender = this, .value = childIndex};
    // A handler that returns FALSE keeps the event from the host. Without a host, or with its
    // event hook off, the event counts as delivered.
    if (!HandleEvent(&event))
        return FALSE;
    IHostApplication* application = HostApplication();
    return !application || !application->IsEventHookOn() || application->Notify(&event);
}
