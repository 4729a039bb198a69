// The automation object's table of methods, and its place in the running object table.
#include <gtest/gtest.h>

#include "sheet/api/automation_object.h"
#include "sheet/app/singletons.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/session/session.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "support/text.h"

namespace
{
// Every method as a client sees it: name, dispatch id, parameter types (Text, Short, Long, Bool) and result type; and
// the function that it runs.
struct Expected
{
    // The parameter letters are T for text, S for short, L for long and B for a flag, in the order
    // a client passes them; the result uses the same letters.
    const char* name;
    DISPID id;
    const char* parameters;
    char result;
    const char* function;
};

// Sorted by id without gaps, because the test finds a method at index id - 1. A method with a text
// result runs a VNM function, except GetOption. A changed id would break clients that have bound
// to the number.
constexpr Expected METHODS[] = {
    {"SetCustomWriteCommand", 1, "T", 'B', "VNSetCustomWriteCommand"},
    {"SetPreUpdateCommand", 2, "T", 'B', "VNSetPreUpdateCommand"},
    {"SetPostUpdateCommand", 3, "T", 'B', "VNSetPostUpdateCommand"},
    {"SetPreCommitCommand", 4, "T", 'B', "VNSetPreCommitCommand"},
    {"SetPostAttachCommand", 5, "T", 'B', "VNSetPostAttachCommand"},
    {"SetOption", 6, "TT", 'B', "VNSetOption"},
    {"GetOption", 7, "T", 'T', "ReadOption"},
    {"Connect", 8, "B", 'B', "MakeConnection"},
    {"Disconnect", 9, "", 'B', "VNDisconnect"},
    {"Refresh", 10, "SST", 'B', "VNRefresh"},
    {"GetDimCount", 11, "SST", 'S', "VNGetDimCount"},
    {"CreateQuery", 12, "", 'T', "VNMCreateQuery"},
    {"DatabaseAttach", 13, "T", 'B', "VNDatabaseAttach"},
    {"DatabaseDetach", 14, "T", 'B', "VNDatabaseDetach"},
    {"AddMeasure", 15, "TTT", 'B', "VNAddMeasure"},
    {"CreateCube", 16, "T", 'B', "VNCreateCube"},
    {"RunQuery", 17, "T", 'B', "VNRunQuery"},
    {"GetQueryID", 18, "SST", 'T', "VNMGetQueryID"},
    {"SetDimensionEdge", 19, "TTSSB", 'B', "VNSetDimensionEdge"},
    {"StartWizard", 20, "TS", 'B', "VNStartWizard"},
    {"SetScript", 21, "TTTT", 'B', "VNSetScript"},
    {"GetSelectionScript", 22, "SSTSS", 'T', "VNMGetSelectionScript"},
    {"GetSelectionSortScript", 23, "SSTSS", 'T', "VNMGetSelectionSortScript"},
    {"GetFirstDataCellRow", 24, "T", 'S', "VNGetFirstDataCellRow"},
    {"GetFirstDataCellColumn", 25, "T", 'S', "VNGetFirstDataCellColumn"},
    {"GetFirstDataCellSheet", 26, "T", 'T', "VNMGetFirstDataCellSheet"},
    {"ChangePage", 27, "SSTSL", 'B', "VNChangePage"},
    {"RemoveMeasure", 28, "TT", 'B', "VNRemoveMeasure"},
    {"Commit", 29, "SST", 'B', "VNCommit"},
    {"GetDimEdgeCount", 30, "SSTS", 'S', "VNGetDimEdgeCount"},
    {"IsMeasureDimension", 31, "SSTSS", 'B', "VNIsMeasureDimension"},
    {"Rollback", 32, "SST", 'B', "VNRollback"},
    {"Drill", 33, "SST", 'B', "VNDrill"},
    {"Write", 34, "SST", 'B', "VNWrite"},
    {"Selector", 35, "SST", 'B', "VNSelector"},
    {"Rotate", 36, "SST", 'B', "VNRotate"},
    {"GetCellQDR", 37, "SST", 'T', "VNMGetCellQDR"},
    {"SetStartingCell", 38, "TSST", 'B', "VNSetStartingCell"},
    {"GetDimensionDesc", 39, "SSTSS", 'T', "VNMGetDimensionDesc"},
    {"GetDimensionName", 40, "SSTSS", 'T', "VNMGetDimensionName"},
    {"GetDimStatus", 41, "SSTSS", 'L', "VNGetDimStatus"},
    {"GetMeasureCount", 42, "SST", 'S', "VNGetMeasureCount"},
    {"GetPage", 43, "SSTS", 'L', "VNGetPage"},
    {"GetMeasureName", 44, "SSTS", 'T', "VNMGetMeasureName"},
    {"GetQueryStartCell", 45, "T", 'T', "VNMGetQueryStartCell"},
    {"DeleteQuery", 46, "SST", 'B', "VNDeleteQuery"},
    {"GetChangeScript", 47, "SSTS", 'T', "VNMGetChangeScript"},
    {"GetMeasureDatabase", 48, "SSTSB", 'T', "VNMGetMeasureDatabase"},
};

// The twelve that call an export themselves; the others have Excel run the function.
constexpr const char* DIRECT[] = {"SetCustomWriteCommand",
                                  "SetPreUpdateCommand",
                                  "SetPostUpdateCommand",
                                  "SetPreCommitCommand",
                                  "SetPostAttachCommand",
                                  "GetOption",
                                  "Disconnect",
                                  "AddMeasure",
                                  "CreateCube",
                                  "SetDimensionEdge",
                                  "SetScript",
                                  "RemoveMeasure"};

VARTYPE TypeOf(char letter)
{
    // Whatever is not T, S or L counts as a flag, which in the table can only be B.
    return letter == 'T' ? VT_BSTR : letter == 'S' ? VT_I2 : letter == 'L' ? VT_I4 : VT_BOOL;
}

// A harmless argument of each type, written as a client might: numbers as doubles, flags as numbers.
Variant SampleOf(char letter)
{
    // The text names no existing query. A double 1 for a short, or a short 0 for a flag, makes the
    // object convert the argument before the call.
    return letter == 'T' ? Variant::Text("NOSUCHQUERY") : letter == 'B' ? Variant::Short(0) : Variant::Double(1);
}

DISPID IdOf(IDispatch& object, const char* name)
{
    // Kept in a variable because the array below only points into it, and the text must last until
    // the call returns.
    const std::wstring wide = ToWide(name);
    LPOLESTR names[] = {const_cast<LPOLESTR>(wide.c_str())};
    // Stays unknown if the object does not recognise the name; the call's own result is not looked
    // at, so the id alone tells success.
    DISPID id = DISPID_UNKNOWN;
    object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}

HRESULT Call(IDispatch& object, const char* name, std::vector<Variant> arguments, Variant& result)
{
    // Invoke expects the last argument first. The tests write them in the natural order, and the
    // vector is taken by value so that it can be turned round here.
    std::ranges::reverse(arguments);
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return object.Invoke(IdOf(object, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result.Put(),
                         nullptr, nullptr);
}

class AutomationObject : public testing::Test
{
protected:
    ~AutomationObject() override
    {
        // The singletons and the session are global and would otherwise carry over into the next
        // test. Both go while excel and object still exist, since members are destroyed after this
        // body has run.
        DestroySingletons();
        DestroySession();
    }

    // With automation off, the object cannot have Excel run a function, which is what brings out
    // the failure values tested below. The exports that are called directly do not depend on it.
    spreadsheet::Spreadsheet excel{{.automation = false}};
    ComPtr<IDispatch> object = CreateAutomationObject();
};
} // namespace

TEST_F(AutomationObject, HasFortyEightMethodsWithTheirIdsAndTypes)
{
    // Stops the test on a different count, for the loop would otherwise index past the end of the
    // table.
    ASSERT_EQ(AutomationMethods().size(), std::size(METHODS));
    for (const Expected& expected : METHODS)
    {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(IdOf(*object, expected.name), expected.id);
        // Names are found whatever their case, as COM clients expect.
        EXPECT_EQ(IdOf(*object, ToUpper(expected.name).c_str()), expected.id);
        // Ids start at 1 and the table at 0, so GetDimCount with id 11 is entry 10.
        const AutoMethod& method = AutomationMethods()[expected.id - 1];
        EXPECT_STREQ(method.parameters, expected.parameters);
        EXPECT_EQ(static_cast<char>(method.result), expected.result);
        EXPECT_STREQ(method.function, expected.function);
        // The pointer is set for precisely the names in DIRECT; an entry missing on either side
        // fails here.
        EXPECT_EQ(method.direct != nullptr, std::ranges::count(DIRECT, std::string_view(expected.name)) == 1);
    }
    EXPECT_EQ(IdOf(*object, "Colour"), DISPID_UNKNOWN);
}

TEST_F(AutomationObject, AnswersInTheResultTypeAndFailsQuietlyWithoutExcel)
{
    // The direct methods really run their exports in this test, and those work on the singletons.
    CreateSingletons();
    for (const Expected& expected : METHODS)
    {
        SCOPED_TRACE(expected.name);
        std::vector<Variant> arguments;
        for (const char* letter = expected.parameters; *letter; ++letter)
            arguments.push_back(SampleOf(*letter));
        Variant result;
        // A function that fails is not a COM error: the call still returns S_OK, and the client
        // learns of the failure from the value.
        ASSERT_EQ(Call(*object, expected.name, arguments, result), S_OK);
        EXPECT_EQ(result.vt, TypeOf(expected.result));
        // Direct methods are left out because they do run and their values differ; for them the
        // result type is all that is checked.
        if (std::ranges::count(DIRECT, std::string_view(expected.name)) == 0)
        {
            // Excel could not run the function: the failure value of the type.
            const std::string shown = result.vt == VT_BSTR   ? BstrText(result.bstrVal)
                                      : result.vt == VT_BOOL ? std::to_string(result.boolVal)
                                      : result.vt == VT_I2   ? std::to_string(result.iVal)
                                                             : std::to_string(result.lVal);
            // Zero serves as failure for flags and shorts. The long results use -1 instead, so
            // that a 0, such as the first page, remains a proper answer.
            const char* failure = expected.result == 'B'   ? "0"
                                  : expected.result == 'S' ? "0"
                                  : expected.result == 'L' ? "-1"
                                                           : "";
            EXPECT_EQ(shown, failure);
        }
    }
}

TEST_F(AutomationObject, ChecksItsArgumentsAndCallsTheExportsDirectly)
{
    Variant result;
    // An option that does not exist gives an empty text and no error, while a known one is found
    // in lower case too.
    EXPECT_EQ(Call(*object, "GetOption", {Variant::Text("COLOR")}, result), S_OK);
    EXPECT_EQ(BstrText(result.bstrVal), "");
    EXPECT_EQ(Call(*object, "GetOption", {Variant::Text("dateformat")}, result), S_OK);
    EXPECT_EQ(BstrText(result.bstrVal), "m/d/yy");

    EXPECT_EQ(Call(*object, "SetCustomWriteCommand", {Variant::Text("MYWRITE")}, result), S_OK);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    EXPECT_EQ(CCommandHooks::GetCustomWriteCommand(), "MYWRITE");
    EXPECT_EQ(Call(*object, "SetCustomWriteCommand", {Variant::Text("")}, result), S_OK);

    // A missing argument is reported as a wrong count, before any question of types.
    EXPECT_EQ(Call(*object, "GetOption", {}, result), DISP_E_BADPARAMCOUNT);
    // "x" stands where a short is expected and cannot be read as a number, so the call is refused.
    EXPECT_EQ(Call(*object, "GetDimCount", {Variant::Text("x"), Variant::Short(1), Variant::Text("S")}, result),
              DISP_E_TYPEMISMATCH);
    // A short holds no 70000; the page's member, a long, does.
    EXPECT_EQ(Call(*object, "GetPage", {Variant::Long(70000), Variant::Short(1), Variant::Text("S"), Variant::Short(0)},
                   result),
              DISP_E_TYPEMISMATCH);
    // The call succeeds because 70000 fits the last parameter, a long; no query is needed for
    // that, as the arguments are all that is judged here.
    EXPECT_EQ(Call(*object, "ChangePage",
                   {Variant::Short(5), Variant::Short(1), Variant::Text("S"), Variant::Short(0), Variant::Long(70000)},
                   result),
              S_OK);
}

TEST_F(AutomationObject, StandsInTheRunningObjectTableWhileItsNameIsRegistered)
{
    // Writes the default value of the CLSID key. The length 39 is the 38 characters of the
    // bracketed id and the closing null.
    ASSERT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, "VnSheet.Application\\CLSID", nullptr, REG_SZ,
                              "{8A1F3C52-6D0E-4B7A-9C21-5E4D3B2A1F60}", 39),
              ERROR_SUCCESS);
    // Removes the name even if an assertion ends the test early; the test after this one depends
    // on its absence.
    const ScopeExit forget([] { RegDeleteTreeA(HKEY_CLASSES_ROOT, "VnSheet.Application"); });

    ComPtr<IUnknown> registered;
    DWORD cookie = 0;
    ASSERT_TRUE(RegisterAutomationObject(registered, cookie));
    ComPtr<IUnknown> active;
    ASSERT_EQ(GetActiveObject(CLSID_AUTO_API, nullptr, active.Put()), S_OK);
    // The table hands out a plain IUnknown, so the dispatch interface has to be asked for before a
    // method can be called.
    const ComPtr<IDispatch> found = ComPtr<IDispatch>::Query(active.Get(), IID_IDispatch);
    ASSERT_TRUE(found);
    Variant result;
    EXPECT_EQ(Call(*found.Get(), "GetOption", {Variant::Text("DECIMALFORMAT")}, result), S_OK);
    EXPECT_EQ(BstrText(result.bstrVal), "0.00");

    // The class factory hands out objects too.
    ComPtr<IDispatch> made;
    EXPECT_EQ(CoCreateInstance(CLSID_AUTO_API, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(made.Put())),
              S_OK);

    // Gives back the reference got from the table, so the pointer is empty when it is filled again
    // below.
    active.Reset();
    RevokeAutomationObject(registered, cookie);
    EXPECT_EQ(cookie, 0u);
    // The variable found still holds the object at this point, so it is the entry in the table
    // that has gone, not necessarily the object.
    EXPECT_NE(GetActiveObject(CLSID_AUTO_API, nullptr, active.Put()), S_OK);
}

TEST_F(AutomationObject, StaysOutOfTheTableWithoutItsName)
{
    ComPtr<IUnknown> registered;
    DWORD cookie = 0;
    // Without the name in the registry nothing is entered in the table, and the cookie keeps its
    // 0.
    EXPECT_FALSE(RegisterAutomationObject(registered, cookie));
    EXPECT_EQ(cookie, 0u);
    // Revoking with a zero cookie is allowed, so a caller need not remember whether the
    // registration succeeded.
    RevokeAutomationObject(registered, cookie);
}
