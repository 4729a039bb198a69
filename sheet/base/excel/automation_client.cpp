/*
 * Connects the library to the automation interface of the very Excel process that loaded it, for
 * reading ranges and running macros. ResetTempAndAutomation builds the connection: it keeps the
 * library registered, reads Excel's version, then finds the Application object and its Workbooks.
 * As several Excels may be running, each candidate is told to call CheckInstance, and only a call
 * inside this process can set the flag seen here. RangeValue and RunExcelMacro use the stored
 * connection and fail with an error code when there is none.
 */
#include "sheet/base/excel/automation_client.h"

#include <algorithm>
#include <vector>

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/excel_window.h"
#include "support/com_ptr.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{

constexpr LCID ENGLISH = 9;
constexpr char CHECK_INSTANCE[] = "CheckInstance";
constexpr size_t VERSION_LENGTH = 6;
constexpr size_t MACRO_ARGUMENTS = 6;
constexpr int NEW_MACRO_WORKBOOK = 6;

// Makes an older Excel enter itself in the running object table.
constexpr UINT WM_EXCEL_REGISTER_RUNNING = WM_USER + 18;

struct Connection
{
    ComPtr<IDispatch> application;
    ComPtr<IDispatch> workbooks;
};

// Never destroyed: at the end of the process Excel's objects are gone before the library is.
union Lasting
{
    // A union leaves building and destroying its member to its own code: this builds the
    // connection, and the empty destructor leaves it alone. ReleaseAutomationClient lets go by
    // assigning an empty one.
    Lasting() : excel() {}
    ~Lasting() {}
    Connection excel;
} connection;

// True while an OleInitialize of this code awaits its OleUninitialize.
bool oleInitialized = false;
// Set around a candidate's test, so that a call of CheckInstance at another time proves nothing.
bool checkInProgress = false;
bool ownInstanceReached = false;
std::string version;

// `arguments` are in the order of the call.
HRESULT Invoke(IDispatch& object, const wchar_t* member, WORD how, std::vector<VARIANT> arguments, VARIANT* result,
               LCID locale = ENGLISH)
{
    DISPID id = 0;
    auto* name = const_cast<wchar_t*>(member);
    const HRESULT found = object.GetIDsOfNames(IID_NULL, &name, 1, locale, &id);
    if (FAILED(found))
        return found;
    // IDispatch takes arguments last first: (a, b, c) is passed as c, b, a. The vector holds plain
    // VARIANT copies that free nothing, so the caller must keep the strings alive until the call
    // returns.
    std::ranges::reverse(arguments);
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return object.Invoke(id, IID_NULL, ENGLISH, how, &parameters, result, nullptr, nullptr);
}

// Replaces `object` by the object that one of its properties holds.
HRESULT Descend(ComPtr<IDispatch>& object, const wchar_t* property, std::vector<VARIANT> arguments = {},
                LCID locale = ENGLISH)
{
    Variant value;
    // Both flags are given, so the member is reached whether the object offers it as a property or
    // as a method.
    const HRESULT status = Invoke(*object.Get(), property, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(arguments),
                                  value.Put(), locale);
    if (FAILED(status))
        return status;
    // A call may succeed and yet yield a number, a text or no object at all.
    if (value.vt != VT_DISPATCH || !value.pdispVal)
        return DISP_E_PARAMNOTFOUND;
    // Replaced only on success; after a failure the caller still holds the object it came with.
    object = ComPtr<IDispatch>::Share(value.pdispVal);
    return S_OK;
}

// The candidate's Application object, if that is the Excel that loaded this library.
ComPtr<IDispatch> OwnApplicationOf(ComPtr<IDispatch> candidate)
{
    // Candidates from the running object table may be workbooks, which lead to their Excel through
    // the same property.
    if (!candidate || FAILED(Descend(candidate, L"Application", {}, LOCALE_USER_DEFAULT)))
        return nullptr;
    // The macro calls CheckInstance by the library's full path. Another Excel would run it in its
    // own process, with variables of its own, and leave the flag here untouched.
    const Variant macro = Variant::Text("cALL(\"" + AskExcel(xlGetName).Text() + "\",\"CheckInstance\",\"j\")");
    const ScopedValue checking(checkInProgress, true);
    Variant ignored;
    // Whether the macro call reports success does not matter; the flag alone decides.
    Invoke(*candidate.Get(), L"ExecuteExcel4Macro", DISPATCH_METHOD, {macro}, ignored.Put());
    return ownInstanceReached ? candidate : nullptr;
}

ComPtr<IDispatch> ActiveExcel()
{
    CLSID classId;
    ComPtr<IUnknown> active;
    if (SUCCEEDED(CLSIDFromProgID(L"Excel.Application", &classId)))
        GetActiveObject(classId, nullptr, active.Put());
    return ComPtr<IDispatch>::Query(active.Get(), IID_IDispatch);
}

ComPtr<IDispatch> SearchRunningObjects()
{
    ComPtr<IBindCtx> context;
    ComPtr<IRunningObjectTable> table;
    ComPtr<IEnumMoniker> monikers;
    if (FAILED(CreateBindCtx(0, context.Put())) || FAILED(context->GetRunningObjectTable(table.Put())) ||
        FAILED(table->EnumRunning(monikers.Put())))
        return nullptr;

    for (ComPtr<IMoniker> moniker; monikers->Next(1, moniker.Put(), nullptr) == S_OK;)
    {
        ComPtr<IDispatch> candidate;
        // The table lists objects of other programs too; what cannot be bound is passed over.
        if (FAILED(moniker->BindToObject(context.Get(), nullptr, IID_IDispatch, candidate.PutVoid())))
            continue;
        if (ComPtr<IDispatch> application = OwnApplicationOf(candidate))
            return application;
    }
    return nullptr;
}

void AskOlderExcelToRegister()
{
    // Sent rather than posted, so Excel has handled the message before the search begins.
    if (const HWND window = FindWindowA(EXCEL_WINDOW_CLASS, nullptr))
        SendMessageA(window, WM_EXCEL_REGISTER_RUNNING, 0, 0);
    else
        MessageBoxA(GetForegroundWindow(), "No instances of Excel running?", "Error", MB_OK);
}

HRESULT FindApplication()
{
    if (version != EXCEL_97_VERSION)
        AskOlderExcelToRegister();

    // Excel runs a macro only while a workbook is open, and lists itself as running by its workbooks.
    TellExcel(xlcEcho, false);
    // The workbook is opened here, while the capture is being initialized. On every way out it is
    // closed without a question about saving, if it was opened, and the screen is switched on
    // again.
    const ScopeExit restore([opened = TellExcel(xlcNew, NEW_MACRO_WORKBOOK)] {
        if (opened)
            TellExcel(xlcClose, false);
        TellExcel(xlcEcho, true);
    });

    if (connection.excel.application)
    {
        OutputDebugStringA("NULL != g_pdispXL\n");
        return E_FAIL;
    }
    // S_FALSE, for a thread that had OLE already, passes as success and needs its OleUninitialize
    // just the same.
    if (const HRESULT status = oleInitialized ? S_OK : OleInitialize(nullptr); FAILED(status))
    {
        OutputDebugStringA("OleInitialize Failed\n");
        return status;
    }
    oleInitialized = true;

    // The active object is tried first, as it spares walking through the whole table.
    connection.excel.application = OwnApplicationOf(ActiveExcel());
    if (!connection.excel.application)
        connection.excel.application = SearchRunningObjects();
    return connection.excel.application ? S_OK : E_FAIL;
}

// Without a registration of its own, the macro's call would unload the library when it returns.
bool KeepLibraryLoaded()
{
    const ExcelValue path = AskExcel(xlGetName);
    // Registers only when Excel has no id for the function yet.
    if (NumberOf(AskExcel(xlfRegisterId, path, CHECK_INSTANCE)) ||
        NumberOf(AskExcel(xlfRegister, path, CHECK_INSTANCE, "J")))
        return true;
    OutputDebugStringA("KeepDLLLoaded Failed\n");
    return false;
}

} // namespace

HRESULT ResetTempAndAutomation()
{
    FreeAllTempMemory();
    // Must come before the rest: FindApplication refuses to run over an existing connection, the
    // flag has to start out false, and the registration dropped here is made anew by the next
    // step.
    ReleaseAutomationClient();
    if (!KeepLibraryLoaded())
        return E_FAIL;
    const ExcelValue answer = AskExcel(xlfGetWorkspace, WORKSPACE_VERSION);
    if (!answer.IsText())
        return E_FAIL;
    // Has to be known before FindApplication, which chooses by it whether to send the registration
    // message.
    version = answer.Text().substr(0, VERSION_LENGTH);

    HRESULT status = FindApplication();
    if (SUCCEEDED(status))
    {
        // Starts as the application and is then replaced by its Workbooks, while the application's
        // own pointer stays.
        connection.excel.workbooks = connection.excel.application;
        status = Descend(connection.excel.workbooks, L"Workbooks");
    }
    if (FAILED(status))
    {
        // Half a connection is not kept, so later calls fail at their first check.
        connection.excel = {};
        ownInstanceReached = false;
    }
    return status;
}

void ReleaseAutomationClient()
{
    // The interfaces go before OLE is shut down, since releasing them afterwards would call into
    // what is no longer there.
    connection.excel = {};
    ownInstanceReached = false;
    if (std::exchange(oleInitialized, false))
        OleUninitialize();
    if (const std::optional<double> id = NumberOf(AskExcel(xlfRegisterId, AskExcel(xlGetName), CHECK_INSTANCE)))
        TellExcel(xlfUnregister, *id);
}

bool IsOwnInstanceReached()
{
    return ownInstanceReached;
}

const std::string& ExcelVersion()
{
    return version;
}

HRESULT RangeValue(std::string_view workbook, std::string_view sheet, std::string_view address, VARIANT* result)
{
    // A local copy walks down from Workbooks through Item, Worksheets, Item and Range, so the
    // stored pointer stays put. The first step that fails ends the walk, and its status is
    // returned.
    ComPtr<IDispatch> object = connection.excel.workbooks;
    if (!object)
        return DISP_E_UNKNOWNINTERFACE;
    HRESULT status = Descend(object, L"Item", {Variant::Text(workbook)});
    if (SUCCEEDED(status))
        status = Descend(object, L"Worksheets");
    if (SUCCEEDED(status))
        status = Descend(object, L"Item", {Variant::Text(sheet)});
    if (SUCCEEDED(status))
        status = Descend(object, L"Range", {Variant::Text(address)});
    return SUCCEEDED(status) ? Invoke(*object.Get(), L"Value", DISPATCH_PROPERTYGET, {}, result) : status;
}

HRESULT RunExcelMacro(std::string_view name, std::span<const VARIANT> arguments, VARIANT* result)
{
    // The macro may close the add-in, which lets go of the connection.
    const ComPtr<IDispatch> application = connection.excel.application;
    if (!application)
        return DISP_E_UNKNOWNINTERFACE;
    const Variant macro = Variant::Text(name);
    std::vector<VARIANT> all{macro};
    // Stops at the first empty argument or after six: from 1, empty, 3 the macro receives just the
    // 1.
    for (size_t index = 0; index < std::min(arguments.size(), MACRO_ARGUMENTS) && arguments[index].vt != VT_EMPTY;
         ++index)
        all.push_back(arguments[index]);
    return Invoke(*application.Get(), L"Run", DISPATCH_METHOD, std::move(all), result);
}

int WINAPI CheckInstance()
{
    // Runs in the middle of OwnApplicationOf, called back by Excel while that function waits for
    // its macro.
    if (checkInProgress)
        ownInstanceReached = true;
    return 1;
}
