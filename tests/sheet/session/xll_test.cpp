// VNSHEET.XLL as Excel sees it: loaded, opened, connected and attached through its exports, and closed again.
#include <gtest/gtest.h>

#include "sheet/base/settings/profile.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "tests/cube/session_fixture/installed_client.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{

// What the add-in loads through the run time.
constexpr const char* COMPONENT_LIBRARIES[] = {"VNWATCH.DLL", "VNPRISM.DLL", "VNSOURCE.DLL"};

void ForgetSettings()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin");
}

class AddIn : public testing::Test
{
protected:
    AddIn()
    {
        ForgetSettings();
        networkLayer = client.Installation().InstallNetworkLayer();
        for (const char* file : {"VNSHEET.XLL", "VNSHEETL.enu"})
            EXPECT_TRUE(CopyFileA(BinaryPath(file).c_str(), directory.Path(file).c_str(), FALSE)) << file;
        // The least that a machine needs: a connection file that names the personal server, and no prompt.
        client.AddConnection("LOCAL", "Local", "ServerType=0\n");
        WriteWholeFile(directory.Path("VNSHEET.INI"), "[Vantrel]\r\nConnectionName=LOCAL\r\n");
    }
    ~AddIn() override { ForgetSettings(); }

    void Open() { excel.OpenAddIn(directory.Path("VNSHEET.XLL")); }
    Value Connect() { return excel.CallExport("MakeConnection", "AA", false); }

    // The test itself has a network layer of its own; the add-in loads the installed one.
    Texts LoadedLibraries() const
    {
        Texts loaded;
        for (const char* library :
             {COMPONENT_LIBRARIES[0], COMPONENT_LIBRARIES[1], COMPONENT_LIBRARIES[2], networkLayer.c_str()})
            if (GetModuleHandleA(library))
                loaded.emplace_back(library);
        return loaded;
    }

    InstalledClient client;
    std::string networkLayer;
    TemporaryDirectory directory;
    spreadsheet::Spreadsheet excel;
};

} // namespace

TEST_F(AddIn, ConnectsAttachesAndLeavesNothingOfTheSuiteLoadedOnceClosed)
{
    ASSERT_EQ(LoadedLibraries(), Texts{});
    Open();
    EXPECT_EQ(LoadedLibraries(), Texts{}) << "nothing before the first command that needs the server";
    EXPECT_EQ(excel.Run("VNSetOption", "DEFAULTATTACHMODE", "RW"), Value(true));
    ASSERT_EQ(Connect(), Value(true));
    EXPECT_EQ(ReadProfileText("Vantrel", "ServerPrompt", "absent"), "0");
    EXPECT_EQ(excel.Run("VNDatabaseAttach", "DEMO"), Value(true));
    EXPECT_EQ(excel.Run("VNDatabaseAttach", "DEMO"), Value(false)) << "a second attach";
    EXPECT_EQ(LoadedLibraries(), (Texts{"VNWATCH.DLL", "VNPRISM.DLL", "VNSOURCE.DLL", networkLayer}));
    EXPECT_EQ(excel.Problems(), Texts{});

    EXPECT_EQ(excel.CallExport("xlAutoClose", "J"), Value(1.0));
    EXPECT_EQ(LoadedLibraries(), Texts{});
    EXPECT_EQ(excel.App().addIn.Names(), std::vector<std::string>{});

    // A command after the close starts a new session from the beginning, and the next close ends it too.
    EXPECT_EQ(excel.CallExport("xlAutoOpen", "J"), Value(0.0));
    ASSERT_EQ(Connect(), Value(true));
    EXPECT_EQ(excel.CallExport("VNDatabaseAttach", "AC", "DEMO"), Value(true));
    excel.CloseAddIn();
    EXPECT_EQ(LoadedLibraries(), Texts{});
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(AddIn, ASecondClientOfTheRunTimeIsRefusedWithItsMessage)
{
    Open();
    const OwnedModule other(LoadLibraryA("VNWATCH.DLL"));
    ASSERT_TRUE(other);
    DialogScript dialogs;
    dialogs.Answer(IDOK);
    EXPECT_EQ(Connect(), Value(false));
    EXPECT_EQ(dialogs.ShownTexts(),
              Texts{"An Vantrel client already exists.  There can only be one Vantrel client at a "
                    "time, so the desired action cannot be performed."});
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(AddIn, EndsWithTheProcessWhileConnected)
{
    // At the end of the process the run time and the libraries may have gone before the add-in. The server must not
    // outlive the child process, which would keep the test's output open.
    EXPECT_EXIT(
        {
            Open();
            const bool connected = Connect() == Value(true) && excel.Run("VNDatabaseAttach", "DEMO") == Value(true);
            client.Server().Kill();
            ExitProcess(connected ? 7 : 1);
        },
        testing::ExitedWithCode(7), "");
}

TEST_F(AddIn, RefusesToLoadWhereTheRunTimeIsNotInstalled)
{
    // Libraries named without a path are then sought in the system's folder only, where the run time is not. Those
    // that the add-in imports are loaded already.
    EXPECT_EXIT(
        {
            for (const char* imported : {"TvcDir32.DLL", "VNFAULT.DLL", "VNLOCALE.DLL"})
                LoadLibraryA(imported);
            SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
            DialogScript dialogs;
            dialogs.Answer(IDOK);
            const bool loaded = excel.App().addIn.Load(directory.Path("VNSHEET.XLL"));
            const bool told = dialogs.ShownTexts() == Texts{"Error:  Message not found in language DLL, call support."};
            client.Server().Kill();
            ExitProcess(!loaded && told && excel.App().addIn.Names().empty() ? 7 : 1);
        },
        testing::ExitedWithCode(7), "");
}
