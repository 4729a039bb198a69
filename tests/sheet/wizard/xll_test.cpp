// The dialogs and the automation object of VNSHEET.XLL as Excel loads it, with every library below it and the server
// with DEMO: the menu's dialogs, the options across a restart, and a script in another process.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>

#include "sheet/wizard/resource_ids.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "support/com_ptr.h"
#include "support/handles.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/harness/picture.h"
#include "tests/sheet/api/installed_add_in.h"
#include "tests/sheet/wizard/wizard_windows.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{
constexpr char MENU[] = "V&antrel";
constexpr char CLASS_ID[] = "{8A1F3C52-6D0E-4B7A-9C21-5E4D3B2A1F60}";
constexpr CLSID AUTOMATION_CLASS = {0x8A1F3C52, 0x6D0E, 0x4B7A, {0x9C, 0x21, 0x5E, 0x4D, 0x3B, 0x2A, 0x1F, 0x60}};

void ForgetProgramId()
{
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "VnSheet.Application");
}

// The add-in as Excel has just loaded it: not connected, nothing attached.
class FreshAddIn : public testing::Test
{
protected:
    FreshAddIn()
    {
        // As an installation registers the automation object's name.
        ForgetProgramId();
        RegSetKeyValueA(HKEY_CLASSES_ROOT, "VnSheet.Application\\CLSID", nullptr, REG_SZ, CLASS_ID, sizeof CLASS_ID);
        addIn.Open();
    }
    ~FreshAddIn() override { ForgetProgramId(); }

    // Runs a script with the system's script host and answers what it wrote, a line each.
    Texts RunScript(const std::string& lines)
    {
        const std::string script = addIn.FilePath("query.vbs");
        const std::string output = addIn.FilePath("output.txt");
        WriteWholeFile(script, lines);
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const OwnedHandle file(ValidOrNull(
            CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr)));
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = startup.hStdError = file.Get();
        PROCESS_INFORMATION process{};
        std::string command = "cscript.exe //NoLogo \"" + script + "\"";
        EXPECT_TRUE(
            CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
        const OwnedHandle running(process.hProcess);
        const OwnedHandle thread(process.hThread);
        // Its calls come in through this thread's messages.
        EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(running.Get(), 0) == WAIT_OBJECT_0; }, 60000));
        Texts written;
        std::ifstream text(output);
        for (std::string line; std::getline(text, line);)
            written.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
        return written;
    }

    // Through the library's own export.
    std::string ReadOption(const char* keyword)
    {
        const auto read = excel.Export<BSTR(WINAPI*)(const char*)>("VNGetOption");
        BSTR text = read(keyword);
        std::string value(reinterpret_cast<const char*>(text), SysStringByteLen(text));
        SysFreeString(text);
        return value;
    }

    InstalledAddIn addIn{InstalledAddIn::Opening::Later, {}};
    spreadsheet::Spreadsheet& excel = addIn.Excel();
    DialogScript script;
};

class LoadedAddIn : public FreshAddIn
{
protected:
    LoadedAddIn() { addIn.AttachDemo(); }
};

// The lines of the first block of that language in a page of docs/.
std::string ExampleOfPage(const char* page, const std::string& language)
{
    const std::string text = ReadWholeFile(SourcePath(std::string("docs\\") + page));
    const std::string opening = "```" + language + "\n";
    const size_t start = text.find(opening);
    if (start == std::string::npos)
        return "";
    const size_t body = start + opening.size();
    return text.substr(body, text.find("```", body) - body);
}
} // namespace

TEST_F(FreshAddIn, TheScriptOfTheDocumentsRunsAsWritten)
{
    const std::string example = ExampleOfPage("wizard.md", "vbscript");
    ASSERT_NE(example, "");
    EXPECT_EQ(RunScript(example), Texts{"PRODUCT"});
    EXPECT_EQ(excel.Get("B5"), Value(294932.5));
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(LoadedAddIn, AScriptInAnotherProcessBuildsRunsAndReadsAQuery)
{
    ComPtr<IUnknown> active;
    EXPECT_EQ(GetActiveObject(AUTOMATION_CLASS, nullptr, active.Put()), S_OK);
    active.Reset();

    const Texts written = RunScript("Set vn = CreateObject(\"VnSheet.Application\")\n"
                                    "id = vn.CreateQuery()\n"
                                    "WScript.Echo id\n"
                                    "WScript.Echo vn.AddMeasure(id, \"SALES\", \"DEMO\")\n"
                                    "WScript.Echo vn.CreateCube(id)\n"
                                    "WScript.Echo vn.RunQuery(id)\n"
                                    "WScript.Echo vn.GetQueryID(5, 2, \"Sheet1\")\n"
                                    "WScript.Echo vn.GetDimCount(5, 2, \"Sheet1\")\n"
                                    "WScript.Echo vn.GetDimEdgeCount(5, 2, \"Sheet1\", 0)\n"
                                    "WScript.Echo vn.GetDimensionName(5, 2, \"Sheet1\", 1, 0)\n"
                                    "WScript.Echo vn.GetDimensionDesc(5, 2, \"Sheet1\", 2, 0)\n"
                                    "WScript.Echo vn.GetMeasureCount(5, 2, \"Sheet1\")\n"
                                    "WScript.Echo vn.GetPage(5, 2, \"Sheet1\", 0)\n"
                                    "WScript.Echo vn.ChangePage(5, 2, \"Sheet1\", 0, 1)\n"
                                    "WScript.Echo vn.GetQueryStartCell(id)\n"
                                    "WScript.Echo \"[\" & vn.GetQueryID(40, 40, \"Sheet1\") & \"]\"\n"
                                    "WScript.Echo vn.GetDimCount(40, 40, \"Sheet1\")\n"
                                    "WScript.Echo \"[\" & vn.GetOption(\"COLOR\") & \"]\"\n"
                                    "WScript.Echo vn.SetOption(\"COLOR\", \"x\")\n"
                                    "WScript.Echo vn.GetOption(\"DEFAULTATTACHMODE\")\n");
    EXPECT_EQ(written, (Texts{"VNQUERYDOC", "-1", "-1", "-1", "VNQUERYDOC", "4", "2", "PRODUCT", "Geography", "1", "0",
                              "-1", "[Book1]Sheet1!A1", "[]", "-1", "[]", "0", "RW"}));
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"259995.00|49667.50", "196556.50|36108.50"}));
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(LoadedAddIn, TheMenusDialogsComeFromTheLibrary)
{
    script.Expect([](const OpenDialog& about) {
        EXPECT_EQ(about.Caption(), "About Vantrel Spreadsheet Add-In");
        EXPECT_EQ(about.ItemText(IDC_ABOUT_TEXT),
                  "Vantrel Spreadsheet Add-In\nVersion 2.1.0.0  (11)\nCopyright Tarvic.  All rights reserved.");
        about.Click(IDOK);
    });
    excel.ChooseMenuItem(MENU, "&About Vantrel Spreadsheet Add-In...");

    script.Expect([](const OpenDialog& databases) {
        EXPECT_EQ(databases.Caption(), "Attach or  Remove Databases");
        EXPECT_EQ(databases.Items(IDC_DATABASE_BOX), Texts{"DEMO"});
        databases.Click(IDOK);
    });
    excel.ChooseMenuItem(MENU, "Da&tabase...");

    // A query of Sales in three steps, with the layout the cube proposes.
    script.Expect([](const OpenDialog& step) {
        SelectItems(step, IDC_AVAILABLE_MEASURES, {"Sales"});
        step.Click(IDC_ADD_MEASURE);
        step.Click(IDC_NEXT_1);
    });
    script.Expect([](const OpenDialog& step) {
        EXPECT_EQ(TileTexts(step.Handle(), "Page"), Texts{"Geography ( 2 )"});
        step.Click(IDC_NEXT_2);
    });
    script.Expect([](const OpenDialog& step) { step.Click(IDOK); });
    excel.ChooseMenuItem(MENU, "&Run Vantrel Wizard...");
    EXPECT_EQ(excel.Rows("A3:C6"), (Texts{"|Sales|", "|Year 1996|Year 1997", "Camping equipment|294932.50|57524.50",
                                          "Sporting goods|168212.00|30926.00"}));

    // A macro opens a step of the wizard on a query by its identifier.
    script.Expect([](const OpenDialog& step) {
        EXPECT_EQ(step.Caption(), "Vantrel Wizard - Step 3 of 3");
        step.Click(IDCANCEL);
    });
    EXPECT_EQ(excel.Run("VNStartWizard", "VNQUERYDOC", 2), Value(true));

    // Rotate opens the layout step on the query under the cell; Product and Time change places.
    excel.Select("B5");
    script.Expect([](const OpenDialog& step) {
        RECT time;
        GetWindowRect(FindTile(step.Handle(), "Time ( 2 )"), &time);
        DragTile(FindTile(step.Handle(), "Product ( 2 )"),
                 {(time.left + time.right) / 2, (time.top + time.bottom) / 2});
        step.Click(IDOK);
    });
    excel.ChooseMenuItem(MENU, "R&otate...");
    const Texts rotated{"|Sales|", "|Camping equipment|Sporting goods", "Year 1996|294932.50|168212.00",
                        "Year 1997|57524.50|30926.00"};
    EXPECT_EQ(excel.Rows("A3:C6"), rotated);

    // A layout handed to the cube and then cancelled is taken back: a refresh shows the query as it was.
    script.Expect([](const OpenDialog& step) {
        const RECT down = BoxArea(step.Handle(), "Down");
        DragTile(FindTile(step.Handle(), "Geography ( 2 )"), {down.left + 2, down.bottom - 2});
        step.Click(IDC_NEXT_2);
    });
    script.Expect([](const OpenDialog& step) { step.Click(IDCANCEL); });
    excel.ChooseMenuItem(MENU, "R&otate...");
    EXPECT_EQ(excel.ChooseMenuItem(MENU, "R&efresh"), Value(true));
    EXPECT_EQ(excel.Rows("A3:C6"), rotated);
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(LoadedAddIn, OptionsTakeEffectAndOutliveARestart)
{
    const std::string id = addIn.CreateSalesQuery();
    ASSERT_EQ(excel.Run("VNRunQuery", id), Value(true));
    ASSERT_EQ(excel.ControlNamed("VNQUERYDOC_3").type, spreadsheet::Control::Type::DropDown);

    script.Expect([](const OpenDialog& sheet) {
        SendMessageA(sheet.Handle(), PSM_SETCURSEL, 1, 0);
        const OpenDialog format(reinterpret_cast<HWND>(SendMessageA(sheet.Handle(), PSM_GETCURRENTPAGEHWND, 0, 0)));
        format.Click(IDC_SHOW_PAGE_CONTROLS);
        format.Type(IDC_DECIMAL_FORMAT, "0.0");
        sheet.Click(IDOK);
    });
    excel.ChooseMenuItem(MENU, "O&ptions...");
    // The page is shown as a label now.
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_3").type, spreadsheet::Control::Type::Label);
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_3").label, "Eastern region");

    excel.CloseAddIn();
    addIn.Open();
    EXPECT_EQ(ReadOption("SHOWDROPDOWN"), "0");
    EXPECT_EQ(ReadOption("DECIMALFORMAT"), "0.0");
    script.Expect([](const OpenDialog& sheet) {
        SendMessageA(sheet.Handle(), PSM_SETCURSEL, 1, 0);
        const OpenDialog format(reinterpret_cast<HWND>(SendMessageA(sheet.Handle(), PSM_GETCURRENTPAGEHWND, 0, 0)));
        EXPECT_FALSE(format.IsChecked(IDC_SHOW_PAGE_CONTROLS));
        EXPECT_EQ(format.ItemText(IDC_DECIMAL_FORMAT), "0.0");
        sheet.Click(IDCANCEL);
    });
    excel.ChooseMenuItem(MENU, "O&ptions...");
}

TEST_F(LoadedAddIn, TheDropDownSwitchFitsTheColumnsAndGoesToA1AlsoWithoutAQuery)
{
    excel.Set("Sheet1!B3", std::string("a text far wider than a column of the standard width"));
    excel.Select("Sheet1!D5");
    const double standard = excel.ActiveSheet().widths[1];

    ASSERT_EQ(excel.Run("VNSetOption", "SHOWDROPDOWN", "0"), Value(true));
    EXPECT_EQ(excel.ActiveCell(), "Sheet1!A1");
    EXPECT_GT(excel.ActiveSheet().widths[1], standard);
    EXPECT_EQ(excel.Run("VNSetOption", "SHOWDROPDOWN", "1"), Value(true));
}
