// IDatabase, and what it asks the server about the database's objects.

#include "dataobjs/database/database.h"
#include "dataobjs/database/users.h"
#include "dataobjs/host_access.h"
#include "dataobjs/server/command_text.h"
#include "dataobjs/server/object_result.h"
#include "dataobjs/server/programs.h"
#include "include/dataobjs/iterator.h"

namespace
{
// The answer to a question about names is one text, in no group. Where an empty answer will do, an empty text does.
BOOL TakeNames(bool ran, CServerCommand& command, BSTR* names, bool mayBeEmpty = false)
{
    *names = nullptr;
    std::string text;
    // Three things count as failure: the command did not run, it gave no text, or the text is
    // empty where names are required. The names are then left null.
    if (!ran || !command.NextText(text) || (text.empty() && !mayBeEmpty))
        return Fail(MSG_CANNOT_LIST_OBJECTS, 6010);
    *names = MakeBstr(text).Detach();
    return TRUE;
}
} // namespace

// The IDatabase face of a database. Questions to the server each use a command of their own, so no
// answer outlives its call; what does outlive it is the object kept in m_lastFetched.
class CDatabase::CDatabaseIface : public InterfacePart<IDatabase, CDatabase>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE GetMeasures(BSTR* names) override
    {
        CServerCommand command;
        return TakeNames(CmdDbGetMeasures(Owner().Name(), "", command), command, names);
    }

    BOOL STDMETHODCALLTYPE GetDimensions(BSTR* names) override
    {
        CServerCommand command;
        return TakeNames(CmdDbGetDims(Owner().Name(), command), command, names);
    }

    BOOL STDMETHODCALLTYPE GetDimensionsAndMeasures(BSTR* names, WORD count, const WORD* numbers) override
    {
        *names = nullptr;
        CServerCommand command;
        const bool ran = CmdDbGetDimMeas(Owner().Name(), std::vector<long>(numbers, numbers + count), command);
        // An answer without items is a success that leaves the names null, while an empty text is
        // a success that gives an empty string. Callers must be ready for both.
        return (ran && command.GetItemCount() == 0) || TakeNames(ran, command, names, true);
    }

    BOOL STDMETHODCALLTYPE GetNthMeasure(WORD n, IComponent** object) override
    {
        return GetNthObject(n, CmdObjGetNthMeas, object);
    }

    BOOL STDMETHODCALLTYPE GetRarizadByNumber(WORD count, IComponent* collection, const WORD* numbers) override
    {
        std::vector<std::string> lines;
        // One call fetches all the objects, with each number as a line of text: 3 and 7 become the
        // lines "3" and "7".
        for (const WORD number : std::span(numbers, count))
            lines.push_back(std::to_string(number));
        const std::string name = Owner().Name();
        CServerCommand command;
        if (!command.Execute("call VN_OBJGETMANY( " + QuoteServerText(name) + ", " + QuoteServerLines(lines) + " )"))
            return FailWith(MSG_CANNOT_FETCH_OBJECT, 6040, name);
        return ForEachObjectInResult(command, [&](IComponent* object) { CompAddChild(collection, object); });
    }

    BOOL STDMETHODCALLTYPE GetNthDimension(WORD n, IComponent** object) override
    {
        return GetNthObject(n, CmdObjGetNthDim, object);
    }

    BOOL STDMETHODCALLTYPE Reserved9(ULONG_PTR, ULONG_PTR) override { return FALSE; }
    BOOL STDMETHODCALLTYPE Reserved10(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return FALSE; }
    BOOL STDMETHODCALLTYPE Reserved11(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return FALSE; }

    // Searches only the children of this database and loads nothing, so a miss does not mean that
    // the object does not exist.
    BOOL STDMETHODCALLTYPE FindLoadedObject(const char* name, IComponent** object) override
    {
        return CompFindChild(&Owner(), name, object);
    }

    BOOL STDMETHODCALLTYPE CreateIterator(WORD types, WORD filter, VARIANT* sortKeys, IComponent** iterator) override
    {
        *iterator = nullptr;
        ComPtr<IComponent> created = CompCreate(CLASSID_OBJECTITERATOR);
        if (!CompSetString(created.Get(), OBJPROP_DATABASE, Owner().Name()) ||
            !CompWriteShort(created.Get(), ITERPROP_TYPES, types) ||
            !CompWriteShort(created.Get(), ITERPROP_FILTER, filter))
            return FALSE;
        if (sortKeys)
        {
            PropValue keys{.kind = VALUEKIND_PLAIN, .value = *sortKeys};
            if (!created->SetById(ITEM_PROPERTY, ITERPROP_SORTKEYS, &keys))
                return FALSE;
        }
        // The iterator is handed over only after it has run. On an earlier return the local
        // pointer releases it, and the caller keeps the null set at the start.
        if (!QueryAs<IObjectIterator>(created.Get())->Execute())
            return FALSE;
        *iterator = created.Detach();
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE GetObject(const char* name, IComponent** object) override
    {
        // A loaded child is preferred; only a miss goes to the dictionary, with the name passed on
        // as it was given.
        if (FindLoadedObject(name, object))
            return TRUE;
        const ComPtr<IDataDictionary> dictionary = HostDictionary();
        return dictionary && dictionary->GetObject(name, object);
    }

    // Works in three passes: collect the names not yet loaded, fetch those in one request, then
    // look up all the names again. With B loaded, a call for A, B, C requests A and C and links
    // all three in the caller's order.
    BOOL STDMETHODCALLTYPE LoadRarizad(WORD count, IComponent* collection, const char* const* names) override
    {
        IComponent* object = nullptr;
        std::vector<const char*> missing;
        for (const char* name : std::span(names, count))
        {
            if (!FindLoadedObject(name, &object))
                missing.push_back(name);
        }
        if (!missing.empty())
        {
            const ComPtr<IDataDictionary> dictionary = HostDictionary();
            if (!dictionary)
                return FALSE;
            // The objects are to arrive under this database, where the next pass looks for them.
            // The cast loses nothing, since there are at most as many missing names as the WORD
            // count.
            dictionary->GetRarizad(static_cast<WORD>(missing.size()), &Owner(), missing.data());
        }
        for (const char* name : std::span(names, count))
        {
            // What is found is a child of this database already, so the collection gets a link to
            // it. A name still missing is skipped, and the method returns TRUE all the same.
            if (FindLoadedObject(name, &object))
                CompAddChildLink(collection, object);
        }
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE Attach() override { return Owner().Attach(); }
    BOOL STDMETHODCALLTYPE Detach(WORD mode, short* result) override { return Owner().Detach(mode, result); }
    BOOL STDMETHODCALLTYPE OwnsObject(IComponent* object) override { return Owner().OwnsObject(object); }

    BOOL STDMETHODCALLTYPE InvalidateDependents() override
    {
        for (IComponent* object : OpenObjects())
        {
            // The same test makes CanDetach refuse; here the open object is only marked, not
            // reloaded.
            if (OwnsObject(object))
                object->SetFlags(OBJFLAG_INVALIDATED, TRUE);
        }
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE IsReferencedByContext() override { return Owner().IsReferencedByContext(); }

private:
    // Shared by GetNthMeasure and GetNthDimension, which differ only in the question asked. The
    // object pointer is read as well as written, so callers must set it: null asks for a new
    // object, anything else is the object to fill.
    BOOL GetNthObject(WORD n, BOOL (*ask)(CallText, long, CServerCommand&), IComponent** object)
    {
        CServerCommand command;
        if (!ask(Owner().Name(), n, command))
            return FailWith(MSG_CANNOT_FETCH_OBJECT, 6050, Owner().Name());

        // An object to fill stays as it is when the answer does not describe it.
        IComponent* filled = *object;
        // Noted before the answer is read, because ObjectFromResult is given the address of the
        // pointer and may set it.
        const bool isNew = !filled;
        // An answer with the object tag must yield an object. One without it is an error only if
        // the caller gave nothing to fill.
        if (command.SeekTag(TAG_OBJECT) ? !ObjectFromResult(command, &filled) : isNew)
            return Fail(MSG_CANNOT_BUILD_OBJECT, 6051);
        // A new object's reference is taken over, while a caller's object gets one more, so that
        // dropping it later does not use up the caller's own. A new object is thus only lent,
        // until the next such call or a write of the attached property.
        Owner().m_lastFetched = isNew ? ComPtr<IComponent>::Adopt(filled) : ComPtr<IComponent>::Share(filled);
        *object = filled;
        return TRUE;
    }
};

// The part's class is complete only from here on, which is why the constructor calls this method
// instead of adding the part itself.
void CDatabase::AddDatabasePart()
{
    AddPart<CDatabaseIface>(*this, IID_IDatabase);
}
