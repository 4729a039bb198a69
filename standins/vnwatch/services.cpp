// IRarizaDervices and IEventServices.
#include <cstdarg>
#include <span>

#include "framework/objects.h"
#include "framework/properties.h"
#include "standins/vnfault/vnfault.h"
#include "standins/vnwatch/core/core.h"
#include "standins/vnwatch/parts.h"
#include "standins/vnwatch/run_time.h"
#include "support/text.h"

namespace
{
constexpr DWORD MAX_PROFILE_VALUE = 4096;

std::optional<std::string> ReadProfileKey(const char* file, const char* section, const char* key)
{
    // A line break cannot be part of a value, so this default tells a missing key from an empty one.
    constexpr char MISSING[] = "\n\n?";
    std::string value(MAX_PROFILE_VALUE, '\0');
    value.resize(GetPrivateProfileStringA(section, key, MISSING, value.data(), MAX_PROFILE_VALUE, file));
    return value == MISSING ? std::nullopt : std::optional(value);
}

const PropertyDefinition* DefinitionOf(IComponent* object, PropId id)
{
    const Core* core = Core::Of(object);
    const WORD index = core ? core->Definition().IndexOf(id) : INDEX_END;
    return index == INDEX_END ? nullptr : &core->Definition().Properties()[index];
}

// A missing key, or a value that does not fit the property, leaves the property as it is.
bool ReadProfileProperty(const char* file, const char* section, IComponent* object, PropId id)
{
    const PropertyDefinition* property = DefinitionOf(object, id);
    if (!property)
        return false;
    const auto text = *file ? ReadProfileKey(file, section, property->name.c_str()) : std::nullopt;
    const auto value = text ? ValueFromText(*text, property->type) : std::nullopt;
    if (!value)
        return true;
    PropValue record{0, property->valueKind, 0, *value};
    return object->SetById(ITEM_PROPERTY, id, &record);
}

bool WriteProfileProperty(const char* file, const char* section, IComponent* object, PropId id)
{
    const PropertyDefinition* property = DefinitionOf(object, id);
    PropValue* record = CompProperty(object, id);
    Variant text;
    return *file && property && record &&
           SUCCEEDED(VariantChangeTypeEx(&text, &record->value, LOCALE_INVARIANT, 0, VT_BSTR)) &&
           WritePrivateProfileStringA(section, property->name.c_str(), BstrText(text.bstrVal).c_str(), file);
}

std::string ErrorStackText()
{
    std::string text;
    EH_ENTRY entry{};
    for (short index = 0; index < EH_GetNumErrors() && EH_StackGetEntry(index, &entry) == EH_OK; ++index)
    {
        if (index > 0)
            text += '\n';
        text += entry.text;
    }
    return text;
}

class Services final : public InterfacePart<IRarizaDervices, RunTime>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE CreateCore(IComponent* outer, DWORD flags, IComponent** core) override
    {
        *core = new Core(outer, flags);
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE CreatePersistStorage(IUnknown* map, IUnknown** part) override
    {
        *part = NewPersistStoragePart(map);
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE CreatePersistStream(IUnknown* map, IUnknown** part) override
    {
        *part = NewPersistStreamPart(map);
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE CreateDispatch(IUnknown* map, DWORD, IDispatch** part) override
    {
        *part = NewDispatchPart(map);
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE LoadText(WORD id, const char** text) override { return Lend(Owner().Text(id), text); }

    BOOL STDMETHODCALLTYPE RegisterClass(IComponent* classObject, HINSTANCE resources, WORD classNumber) override
    {
        const HRSRC found = resources ? FindResourceA(resources, MAKEINTRESOURCEA(classNumber), RT_RCDATA) : nullptr;
        const void* text = found ? LockResource(LoadResource(resources, found)) : nullptr;
        return text &&
               DefineClassObject(classObject, {static_cast<const char*>(text), SizeofResource(resources, found)});
    }

    BOOL STDMETHODCALLTYPE RunDialog(IComponent* object, HWND window, LONG value, WORD dialogId, BOOL save) override
    {
        IHostObserver* observer = Owner().observer;
        return !observer || observer->OnRunDialog(object, window, value, dialogId, save);
    }

    BOOL STDMETHODCALLTYPE ReadProfileProperties(const char* file, const char* section, IComponent* object,
                                                 const PropId* ids, WORD count) override
    {
        return ForEachProperty(ReadProfileProperty, file, section, object, {ids, count});
    }

    BOOL STDMETHODCALLTYPE WriteProfileProperties(const char* file, const char* section, IComponent* object,
                                                  const PropId* ids, WORD count) override
    {
        return ForEachProperty(WriteProfileProperty, file, section, object, {ids, count});
    }

    BOOL STDMETHODCALLTYPE ShowErrors() override
    {
        if (EH_GetNumErrors() <= 0)
            return TRUE;
        const std::string text = ErrorStackText();
        const bool taken = Owner().observer && Owner().observer->OnShowErrors();

        // Cleared first: the box dispatches messages, whose handlers count the stack or show it again.
        EH_StackReset();
        if (!taken)
        {
            const HWND owner = Owner().settings.mainWindow ? Owner().settings.mainWindow : GetActiveWindow();
            MessageBoxA(owner, text.c_str(), Owner().Text(HOSTTEXT_CAPTION), MB_ICONEXCLAMATION | MB_TASKMODAL);
        }
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE IsTerminating() override { return Owner().terminating; }

private:
    template <class Transfer>
    BOOL ForEachProperty(Transfer transfer, const char* file, const char* section, IComponent* object,
                         std::span<const PropId> ids)
    {
        const std::string path = file ? file : Owner().profileFile;
        BOOL result = section != nullptr;
        for (const PropId id : ids)
        {
            if (section && !transfer(path.c_str(), section, object, id))
                result = FALSE;
        }
        return result;
    }
};

class EventServices final : public InterfacePart<IEventServices, RunTime>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE CreateEventSource(IUnknown* map, IUnknown** part) override
    {
        *part = NewEventSourcePart(map);
        return TRUE;
    }

    BOOL __cdecl FireEvent(IComponent* object, DWORD event, const char* format, ...) override
    {
        const std::string_view letters = TextOrEmpty(format);
        if (letters.find_first_not_of("\tK") != std::string_view::npos)
            return FALSE;

        IDispatch* argument = nullptr;
        short* result = nullptr;
        va_list arguments;
        va_start(arguments, format);
        for (const char letter : letters)
        {
            if (letter == 'K')
                result = va_arg(arguments, short*);
            else
                argument = va_arg(arguments, IDispatch*);
        }
        va_end(arguments);

        if (Owner().observer)
            Owner().observer->OnScriptEvent(object, event, argument, result);
        return TRUE;
    }
};
} // namespace

std::shared_ptr<IRarizaDervices> MakeServices(CInterfaceMap& map, RunTime& runTime)
{
    return std::make_shared<Services>(map, runTime);
}

std::shared_ptr<IEventServices> MakeEventServices(CInterfaceMap& map, RunTime& runTime)
{
    return std::make_shared<EventServices>(map, runTime);
}
