/*
 * Lists database objects by building a script from the iterator's type, filter and sort
 * properties, sending it to the server and reading names, descriptions and types out of the
 * answer. Execute has to run before items can be read, because it creates the shared result.
 * Position and count are properties of the iterator itself, and First, Next and IsDone work on
 * these alone, without a call to the server.
 */
#include "dataobjs/objects/iterator.h"

#include "dataobjs/automation/adapters.h"
#include "dataobjs/module.h"
#include "dataobjs/server/programs.h"
#include "include/dataobjs/iterator.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{
constexpr struct
{
    WORD bit;
    const char* name;
} OBJECT_TYPES[] = {
    {ITERTYPE_DIMENSION, "DIMENSION"}, {ITERTYPE_FORMULA, "FORMULA"},     {ITERTYPE_MODEL, "MODEL"},
    {ITERTYPE_PROGRAM, "PROGRAM"},     {ITERTYPE_RELATION, "RELATION"},   {ITERTYPE_VALUESET, "VALUESET"},
    {ITERTYPE_VARIABLE, "VARIABLE"},   {ITERTYPE_WORKSHEET, "WORKSHEET"},
};

// The first line empties the list, the "add" lines widen it by one type each, and the "keep" lines
// then narrow it, so their order matters. For ITERTYPE_MODEL alone the text is "limit NAME to
// NULL" and "limit NAME add obj(type) eq 'MODEL'". Without types the list is not emptied, and the
// filters narrow what it already holds.
std::string LimitLines(WORD types, WORD filter)
{
    std::string lines = types ? "limit NAME to NULL\n" : "";
    for (const auto& [bit, name] : OBJECT_TYPES)
    {
        if (types & bit)
            lines += Format("limit NAME add obj(type) eq '%s'\n", name);
    }
    if (filter & ITERFILTER_USER_DATA)
        lines += "limit NAME keep obj(numdims) gt 0\nlimit NAME keep obj(property 'USERDATA') ne NO\n";
    if (filter & ITERFILTER_CUSTOM_MEASURES)
        lines += "limit NAME keep obj(property 'CUSTMEAS') eq YES\n";
    return lines;
}

// Each term ends in a blank, so that SortClause can join them as they are. An unknown key sorts by
// name, and an object without a long name is sorted by its name.
const char* SortTerm(short key)
{
    switch (key)
    {
    case ITERSORT_LONG_NAME:
        return "a convert( nafill( obj( property 'LONGNAME' ), NAME ), text ) ";
    case ITERSORT_DATA_TYPE:
        return "a convert( obj( data ), text ) ";
    case ITERSORT_OBJECT_TYPE:
        return "a convert( obj( type ), text ) ";
    default:
        return "a NAME ";
    }
}

std::string SortClause(const PropValue* keys)
{
    SAFEARRAY* array = keys && (keys->value.vt & VT_ARRAY) ? keys->value.parray : nullptr;
    // An empty array has the upper bound -1, so the loop does not run and no sort line results.
    LONG last = -1;
    if (!array || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetUBound(array, 1, &last)))
        return {};

    std::string terms;
    for (LONG i = 0; i <= last; ++i)
    {
        // By its address: a script may bring wider elements, which would overrun a short.
        void* key = nullptr;
        // Elements of one byte are skipped, since reading a short from them would go past their
        // end. An index that the array does not have is skipped too.
        if (SafeArrayGetElemsize(array) >= sizeof(short) && SUCCEEDED(SafeArrayPtrOfIndex(array, &i, &key)))
            terms += SortTerm(*static_cast<short*>(key));
    }
    return terms.empty() ? terms : "sort NAME " + terms;
}

// The stored script, which is first built when there is none.
std::string ScriptOf(IComponent* iterator)
{
    std::string script;
    // While a script is stored, the types, filter and sort keys are not read.
    if (!CompGetString(iterator, ITERPROP_SCRIPT, script))
    {
        script = LimitLines(CompShort(iterator, ITERPROP_TYPES), CompShort(iterator, ITERPROP_FILTER)) +
                 SortClause(CompProperty(iterator, ITERPROP_SORTKEYS));
        CompSetString(iterator, ITERPROP_SCRIPT, script);
    }
    return script;
}
} // namespace

class CObjectIterator::CIteratorResult
{
public:
    BOOL Run(const std::string& database, const std::string& script)
    {
        if (script.empty())
            return FALSE;
        const auto count =
            CmdDbGetIter(database, script, m_command) ? m_command.EnterGroup(TAG_OBJECT_LIST) : std::nullopt;
        m_count = count.value_or(0);
        // The test is whether there is a count, not whether it is above 0: an empty list is a
        // success, and a failed command or an answer without a list pushes the message.
        return count || Fail(MSG_CANNOT_LIST_OBJECTS, 6010);
    }

    long Count() const { return m_count; }

    BOOL GetItem(WORD index, const char** name, const char** description, long* type)
    {
        // An object's name, description and type lie side by side: for index 0 they are items 2, 3
        // and 4. A null pointer means that the caller does not want that item.
        const long first = FIRST_OBJECT_ITEM + index * ITEMS_PER_LISTED_OBJECT;
        return index < m_count && (!name || m_command.GetItemText(first, name)) &&
               (!description || m_command.GetItemText(first + 1, description)) &&
               (!type || m_command.GetItemLong(first + 2, type));
    }

private:
    static constexpr long FIRST_OBJECT_ITEM = 2;

    CServerCommand m_command;
    long m_count = 0;
};

class CObjectIterator::CObjectIteratorIface : public InterfacePart<IObjectIterator, CObjectIterator>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE First() override { return CompWriteLong(&Owner(), ITERPROP_POSITION, 0); }

    BOOL STDMETHODCALLTYPE GetItem(WORD index, const char** name, const char** description, long* type) override
    {
        return Owner().m_result && Owner().m_result->GetItem(index, name, description, type);
    }

    BOOL STDMETHODCALLTYPE GetCurrent(const char** name, const char** description, long* type) override
    {
        return !IsDone() && GetItem(static_cast<WORD>(Position()), name, description, type);
    }

    BOOL STDMETHODCALLTYPE IsDone() override { return Position() >= CompLong(&Owner(), ITERPROP_COUNT); }
    // Does not stop at the end; IsDone stays true for a position beyond the count.
    BOOL STDMETHODCALLTYPE Next() override { return CompWriteLong(&Owner(), ITERPROP_POSITION, Position() + 1); }

    BOOL STDMETHODCALLTYPE Execute() override
    {
        const std::string database = CompString(&Owner(), OBJPROP_DATABASE);
        if (database.empty())
            return FALSE;
        // A new result is made instead of refilling the old one, because copies of this iterator
        // may still be reading that.
        const CIteratorResultRef result = Owner().m_result = std::make_shared<CIteratorResult>();
        return result->Run(database, ScriptOf(&Owner())) &&
               CompWriteLong(&Owner(), ITERPROP_COUNT, static_cast<WORD>(result->Count()));
    }

    BOOL STDMETHODCALLTYPE JoinNames(WORD which, BSTR* text, const char* separator) override
    {
        const std::string_view between = separator && *separator ? separator : "\r\n";
        const long count = CompLong(&Owner(), ITERPROP_COUNT);
        std::string joined;
        for (long index = 0; index < count; ++index)
        {
            // Null to begin with, so that an item that cannot be read adds an empty text.
            const char* name = nullptr;
            const char* description = nullptr;
            GetItem(static_cast<WORD>(index), &name, &description, nullptr);
            // Empty texts at the start get no separator, later ones do: "", "A", "", "B" joined
            // with "," gives "A,,B".
            if (!joined.empty())
                joined += between;
            joined += TextOrEmpty(which == ITERJOIN_DESCRIPTIONS ? description : name);
        }
        // The old string is taken over to be freed, so *text must be null or a valid BSTR on
        // entry.
        const Bstr previous(std::exchange(*text, MakeBstr(joined).Detach()));
        return TRUE;
    }

private:
    long Position() { return CompLong(&Owner(), ITERPROP_POSITION); }
};

CObjectIterator::CObjectIterator(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CComponent(outer, mapOut, flags)
{
    AddPart<CObjectIteratorIface>(*this, IID_IObjectIterator);
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(ResourceLibraryHandle(), RES_OBJECTITERATOR);
        CreateEventSourcePart();
        AddPart<CObjectIteratorAuto>(*this, CLSID_ObjectIterator, IID_IAutomationMethods);
    }
    CreateDispatchPart();
}

BOOL CObjectIterator::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CObjectIterator>(INSTANCE_FLAGS, flags, object);
}

BOOL CObjectIterator::Copy(DWORD* flags, IComponent** object)
{
    if (!CopyAs<CObjectIterator>(INSTANCE_FLAGS, flags, object))
        return FALSE;
    // A copy made after Execute can read the items at once, without asking the server again.
    static_cast<CObjectIterator*>(*object)->m_result = m_result;
    return TRUE;
}

BOOL CObjectIterator::GetResourceHandle(HINSTANCE* instance)
{
    return GetResourceLibraryHandle(instance);
}

BOOL CObjectIterator::GetClassID(GUID* id)
{
    *id = CLSID_ObjectIterator;
    return TRUE;
}
