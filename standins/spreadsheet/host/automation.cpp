#include "standins/spreadsheet/host/automation.h"

#include "standins/spreadsheet/host/dispatch_object.h"
#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr wchar_t PROGRAM_ID[] = L"Excel.Application";
constexpr char CLASS_KEY[] = "Excel.Application\\CLSID";
constexpr char OWN_CLASS_ID[] = "{7C1E52B4-3D0A-4F69-9B27-5E84A6C0D913}";
constexpr SCODE FIRST_CELL_ERROR = static_cast<SCODE>(0x800A07D0);
constexpr size_t MAX_RUN_ARGUMENTS = 7;

using Link = std::weak_ptr<Application*>;

Variant ToVariant(const Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return Variant::Double(*number);
    if (const auto* flag = std::get_if<bool>(&value))
        return Variant::Bool(*flag);
    if (const auto* text = std::get_if<std::string>(&value))
        return Variant::Text(*text);

    Variant variant;
    if (const auto* error = std::get_if<Error>(&value))
    {
        variant.vt = VT_ERROR;
        variant.scode = FIRST_CELL_ERROR + error->code;
    }
    return variant;
}

Value FromVariant(const Variant& variant)
{
    if (variant.vt == VT_BSTR)
        return BstrText(variant.bstrVal);
    if (variant.vt == VT_BOOL)
        return variant.boolVal != VARIANT_FALSE;
    if (variant.vt == VT_EMPTY || variant.vt == VT_ERROR)
        return {};

    Variant number(variant);
    if (FAILED(VariantChangeType(&number, &number, 0, VT_R8)))
        throw Refusal("an argument has the wrong type");
    return number.dblVal;
}

std::string TextOf(const Variant& variant)
{
    return ToText(FromVariant(variant));
}

Variant ObjectVariant(ComPtr<IDispatch> object)
{
    Variant variant;
    variant.vt = VT_DISPATCH;
    variant.pdispVal = object.Detach();
    return variant;
}

Variant ObjectWith(const Link& link, Member member)
{
    return ObjectVariant(MakeDispatchObject(link, {std::move(member)}));
}

// A property that gives a collection, or with an argument one of its items.
Member Collection(const Link& link, const char* name, const std::function<Variant(Member::Arguments)>& item)
{
    return {name, 0, 1, [link, item](Member::Arguments arguments) {
                return arguments.empty() ? ObjectWith(link, {"Item", 1, 1, item}) : item(arguments);
            }};
}

Variant AreaValue(const Sheet& sheet, const Area& area)
{
    if (area.IsCell())
        return ToVariant(sheet.At(area.first).value);

    SAFEARRAYBOUND bounds[] = {{static_cast<ULONG>(area.Rows()), 1}, {static_cast<ULONG>(area.Columns()), 1}};
    Variant array;
    array.vt = VT_ARRAY | VT_VARIANT;
    array.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
    area.ForEach([&](Position position) {
        LONG indices[] = {position.row - area.first.row + 1, position.column - area.first.column + 1};
        Variant element = ToVariant(sheet.At(position).value);
        SafeArrayPutElement(array.parray, indices, &element);
    });
    return array;
}

// Objects keep names and ids, so that one whose sheet has gone fails instead of dangling.
Variant SheetObject(const Link& link, IDSHEET id)
{
    const auto range = [link, id](Member::Arguments arguments) {
        const auto value = [link, id, area = ParseArea(TextOf(arguments[0]))](Member::Arguments) {
            return AreaValue((*link.lock())->SheetWithId(id), area);
        };
        return ObjectWith(link, {"Value", 0, 0, value});
    };
    return ObjectWith(link, {"Range", 1, 1, range});
}

Workbook& BookNamed(const Link& link, const std::string& name)
{
    for (const auto& book : (*link.lock())->Books())
        if (EqualsNoCase(book->name, name))
            return *book;
    throw Refusal("there is no workbook " + name);
}

Variant BookObject(const Link& link, Member::Arguments arguments)
{
    const auto sheet = [link, book = BookNamed(link, TextOf(arguments[0])).name](Member::Arguments name) {
        return SheetObject(link, BookNamed(link, book).SheetNamed(TextOf(name[0])).Id());
    };
    return ObjectWith(link, Collection(link, "Worksheets", sheet));
}

Variant Run(Application& app, Member::Arguments arguments)
{
    std::vector<Value> values;
    for (const Variant& argument : arguments.subspan(1))
        values.push_back(FromVariant(argument));
    return ToVariant(app.Run(TextOf(arguments[0]), values));
}

// The one macro function that is known is CALL(library, export, type text, arguments...).
Variant ExecuteMacro(Application& app, Member::Arguments macro)
{
    const auto call = [&app](const std::string& name, std::span<const Value> arguments, Sheet&, Position) -> Value {
        if (name != "CALL" || arguments.size() < 3)
            throw NotModelled("the macro function " + name);
        if (!app.addIn.IsAt(ToText(arguments[0])))
            return Error{xlerrValue};
        return app.addIn.Invoke(app.addIn.Exported(ToText(arguments[1]), ToText(arguments[2])), arguments.subspan(3));
    };

    // Whatever Excel's language, automation speaks English.
    Sheet& sheet = app.ActiveSheet();
    const Formula formula = ParseFormula(TextOf(macro[0]), app.Book(), {.r1c1 = true}, sheet.Id(), {});
    return ToVariant(Evaluate(formula, app.Book(), sheet, {}, call));
}

// Where Excel is installed, its entry is left alone and its class id is used.
std::optional<CLSID> ApplicationClassId()
{
    const std::pair<HKEY, std::string> places[] = {{HKEY_CLASSES_ROOT, ""}, {HKEY_CURRENT_USER, "Software\\Classes\\"}};
    CLSID id{};
    for (const auto& [root, folder] : places)
        if (FAILED(CLSIDFromProgID(PROGRAM_ID, &id)))
            RegSetValueA(root, (folder + CLASS_KEY).c_str(), REG_SZ, OWN_CLASS_ID, 0);
    return SUCCEEDED(CLSIDFromProgID(PROGRAM_ID, &id)) ? std::optional(id) : std::nullopt;
}
} // namespace

Automation::Automation(Application& application) : m_link(std::make_shared<Application*>(&application))
{
    const Link link = m_link;
    std::vector<Member> members = {
        {"Application", 0, 0, [this](Member::Arguments) { return ObjectVariant(m_object); }},
        {"Run", 1, MAX_RUN_ARGUMENTS, std::bind_front(Run, std::ref(application))},
        {"ExecuteExcel4Macro", 1, 1, std::bind_front(ExecuteMacro, std::ref(application))},
        Collection(link, "Workbooks", std::bind_front(BookObject, link)),
    };
    m_object = MakeDispatchObject(link, std::move(members));
    if (application.options.automation)
        Publish();
}

Automation::~Automation()
{
    for (const DWORD entry : m_entries)
        m_table->Revoke(entry);
    CoDisconnectObject(m_object.Get(), 0);
}

void Automation::Publish()
{
    const std::optional<CLSID> classId = ApplicationClassId();
    DWORD entry = 0;
    if (!classId || FAILED(GetRunningObjectTable(0, m_table.Put())) ||
        FAILED(RegisterActiveObject(m_object.Get(), *classId, ACTIVEOBJECT_STRONG, &entry)))
        throw Refusal("cannot register the automation object");
    m_entries.push_back(entry);

    // Only the first instance is found as the active object. Like Excel's, the others are found by their documents.
    ComPtr<IMoniker> document;
    if (SUCCEEDED(CreateFileMoniker(ToWide(Format("Book1 of %lu", GetCurrentProcessId())).c_str(), document.Put())) &&
        SUCCEEDED(m_table->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, m_object.Get(), document.Get(), &entry)))
        m_entries.push_back(entry);
}
} // namespace spreadsheet
