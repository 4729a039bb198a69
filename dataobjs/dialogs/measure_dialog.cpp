/*
 * Lists database objects for the measure dialogs and gives these dialogs a common look and list
 * format. The listing functions obtain an iterator, and ReadIterator copies its items. A step that
 * fails pushes an error with its own location and gives no result; showing the error is left to
 * the caller. CMeasureDialog draws through Ctl3d, except for the fields that IsGreyField picks
 * out, and holds an object's name and description in one list line.
 */
#include "dataobjs/dialogs/measure_dialog.h"

#include "dataobjs/dialogs/dialog_ids.h"
#include "dataobjs/errors.h"
#include "dataobjs/module.h"
#include "dataobjs/server/command_text.h"
#include "framework/framework.h"
#include "include/dataobjs/iterator.h"
#include "include/dataobjs/server_object.h"
#include "support/ctl3d.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_CANNOT_CREATE_ITERATOR = 2153;
constexpr UINT MSG_CANNOT_READ_ITEM = 2154;
constexpr UINT MSG_CANNOT_GET_DIMENSIONS = 2155;
constexpr UINT IDS_NO_DIMENSIONS = 5632;

constexpr UINT WM_CTL3D_SUBCLASS_QUERY = 0x11F0;
constexpr WORD CTL3D_ALL_CONTROLS = 0xFFFF;
constexpr COLORREF GREY_FIELD_COLOR = 0xC2C2C2;
constexpr int DESCRIPTION_TAB_STOP = 90;

// nullopt_t converts to any optional, so this serves functions that return lists and those that
// return a text.
std::nullopt_t NoResult(UINT message, WORD location)
{
    PushError(message, location);
    return std::nullopt;
}

// One item that cannot be read or has no name discards those read before it. A null description
// becomes an empty text. An iterator without items gives an empty list, which is distinct from no
// result.
ListedObjects ReadIterator(IComponent* object, const ListingLocations& locations)
{
    const ComPtr<IObjectIterator> iterator = QueryAs<IObjectIterator>(object);
    if (!iterator)
        return NoResult(MSG_MISSING_INTERFACE, locations.iteratorInterface);
    std::vector<ListedObject> objects;
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
    {
        const char* name = nullptr;
        const char* description = nullptr;
        if (!iterator->GetCurrent(&name, &description, nullptr) || !name)
            return NoResult(MSG_CANNOT_READ_ITEM, locations.item);
        objects.push_back({name, std::string(TextOrEmpty(description))});
    }
    return objects;
}

ListedObjects ListObjects(IDatabase* database, WORD types, WORD filter, VARIANT* sortKeys,
                          const ListingLocations& locations)
{
    if (!database)
        return NoResult(MSG_MISSING_ITEM, locations.source);
    ComPtr<IComponent> iterator;
    if (!database->CreateIterator(types, filter, sortKeys, iterator.Put()))
        return NoResult(MSG_CANNOT_CREATE_ITERATOR, locations.iterator);
    return ReadIterator(iterator.Get(), locations);
}
} // namespace

ListedObjects ListUserObjects(IDatabase* database, WORD types, const ListingLocations& locations)
{
    return ListObjects(database, types, ITERFILTER_USER_DATA, nullptr, locations);
}

ListedObjects ListCustomMeasures(IDatabase* database, const ListingLocations& locations)
{
    Variant sortKeys;
    sortKeys.vt = VT_ARRAY | VT_I2;
    // The element type here, the one in vt and the type of key must agree, because
    // SafeArrayPutElement copies a short from the address it is given.
    sortKeys.parray = SafeArrayCreateVector(VT_I2, 0, 1);
    LONG first = 0;
    short key = ITERSORT_LONG_NAME;
    // This also catches a failed SafeArrayCreateVector, since putting an element into a null array
    // fails.
    if (FAILED(SafeArrayPutElement(sortKeys.parray, &first, &key)))
        return NoResult(MSG_CANNOT_CREATE_ITERATOR, locations.iterator);
    return ListObjects(database, ITERTYPE_FORMULA, ITERFILTER_USER_DATA | ITERFILTER_CUSTOM_MEASURES, &sortKeys,
                       locations);
}

std::optional<std::string> DescribeDimensions(IComponent* object, const ListingLocations& locations)
{
    const ComPtr<IHasDimensions> dimensioned = QueryAs<IHasDimensions>(object);
    if (!dimensioned)
        return NoResult(MSG_MISSING_INTERFACE, locations.source);
    ComPtr<IComponent> iterator;
    if (!dimensioned->GetDimensions(iterator.Put()))
        return NoResult(MSG_CANNOT_GET_DIMENSIONS, locations.iterator);
    const ListedObjects dimensions = ReadIterator(iterator.Get(), locations);
    if (!dimensions)
        return std::nullopt;

    std::vector<std::string> labels;
    // A dimension without a description goes by its name: one described as "Time" and a bare "GEO"
    // give "Time, GEO".
    for (const ListedObject& dimension : *dimensions)
        labels.push_back(dimension.description.empty() ? dimension.name : dimension.description);
    return labels.empty() ? ResourceText(IDS_NO_DIMENSIONS) : JoinTexts(labels, ", ");
}

void ReportError(UINT message, WORD location)
{
    // The error is pushed first so that it is on the stack when the stack is shown.
    PushError(message, location);
    ShowErrorStack();
}

CMeasureDialog::CMeasureDialog(UINT templateId, HWND parent) : CComponentDialog(templateId, parent)
{
    SetTemplate(ResourceLibraryHandle(), MAKEINTRESOURCEA(templateId));
}

bool CMeasureDialog::OnInitDialog()
{
    Ctl3dSubclassDlg(Handle(), CTL3D_ALL_CONTROLS);
    return CComponentDialog::OnInitDialog();
}

std::optional<LRESULT> CMeasureDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // Both messages are needed, because a read-only or disabled edit control asks for its colours
    // with WM_CTLCOLORSTATIC.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (IsGreyField(GetDlgCtrlID(reinterpret_cast<HWND>(lParam))))
        {
            // This colour goes behind the text, while the returned brush fills the rest of the
            // field. A stock brush need not be deleted.
            SetBkColor(reinterpret_cast<HDC>(wParam), GREY_FIELD_COLOR);
            return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
        }
        return reinterpret_cast<LRESULT>(Ctl3dCtlColorEx(message, wParam, lParam));
    case WM_NCPAINT:
    case WM_NCACTIVATE:
        return Ctl3dDlgFramePaint(Handle(), message, wParam, lParam);
    case WM_CTL3D_SUBCLASS_QUERY:
        // The answer is also written through lParam, which may be null; the base class does not
        // see this message.
        if (lParam)
            *reinterpret_cast<int*>(lParam) = 0;
        return 0;
    default:
        return CComponentDialog::OnMessage(message, wParam, lParam);
    }
}

void CMeasureDialog::SetItemFont(int id, HFONT font) const
{
    // The control does not own the font, so the caller must keep it for as long as the control
    // uses it. FALSE means no immediate redraw.
    if (font)
        SendMessageA(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void CMeasureDialog::SetUpObjectList(int id) const
{
    // A single stop sets the distance between all tabs, in dialog units and not pixels. The list
    // box needs the LBS_USETABSTOPS style.
    SendMessageA(Item(id), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&DESCRIPTION_TAB_STOP));
}

bool CMeasureDialog::AddObjects(int listId, const std::vector<ListedObject>& objects, WORD location) const
{
    const ListControl list = List(listId);
    for (const ListedObject& object : objects)
    {
        // After a failure the objects added so far stay in the list.
        if (list.Add(object.name + '\t' + object.description) < 0)
            return Fail(MSG_CANNOT_ADD_TO_LIST, location);
    }
    return true;
}

ListedObject CMeasureDialog::ObjectAt(int listId, int index) const
{
    const std::string text = List(listId).Text(index);
    // Undoes the joining in AddObjects at the first tab: "SALES", a tab and "Net sales" give back
    // both parts. A tab inside a description survives, but a name must not contain one. Without a
    // tab the whole text is the name.
    const size_t tab = text.find('\t');
    return {text.substr(0, tab), tab == text.npos ? "" : text.substr(tab + 1)};
}

int CMeasureDialog::FormulaLineCount() const
{
    // An edit control answers at least 1, even when it is empty.
    return static_cast<int>(SendMessageA(Item(IDC_FORMULA), EM_GETLINECOUNT, 0, 0));
}

void CMeasureDialog::ShowFormulaScrollBar(bool shown) const
{
    // A visible bar narrows the text area, so a formula that wraps may then take more lines than
    // FormulaLineCount gave before.
    ShowScrollBar(Item(IDC_FORMULA), SB_VERT, shown);
}
