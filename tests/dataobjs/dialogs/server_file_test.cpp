/*
 * Drives the dialog that picks a file on the server, and the questions that attaching a database
 * can raise. ServerFiles connects to a remote server, adds a small directory and runs the file
 * dialog object on its own or through the dictionary. AttachQuestions uses a connected dictionary
 * for picking a file of this machine, for a database password and for logins. Windows are modal
 * here too, so each answer or action is queued before the call that needs it.
 */
#include <dlgs.h>

#include <filesystem>
#include <fstream>

#include "dataobjs/dialogs/dialog_ids.h"
#include "include/dataobjs/file_dialog.h"
#include "support/text.h"
#include "tests/dataobjs/dictionary/dictionary_fixture.h"
#include "tests/harness/picture.h"

namespace
{
class ServerFiles : public UnconnectedDictionary
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_client.Connect(REMOTE_CONNECTION));
        std::filesystem::create_directory(Path("Sam's"));
        std::ofstream(Path("Sam's\\plan.db")).put('x');
        std::ofstream(Path("Sam's\\notes.txt")).put('x');
        m_object = CompCreate(CLASSID_FILEDIALOG);
        ASSERT_TRUE(m_object);
        // Labels and patterns alternate between the bars. The blanks around a label stay, so the
        // list offers " Notes ", while the pattern loses them and appears as *.txt.
        CompSetString(m_object.Get(), FILEDLGPROP_FILTER, "Databases | *.db | Notes | *.txt |");
    }

    std::string Path(std::string_view file) { return m_client.Server().Path(file); }

    // Answers the path that the object holds afterwards.
    std::string Run(const DialogScript::Action& action, short expectedEnd)
    {
        m_dialogs.Expect(action);
        // Succeeds on Cancel as well; how the dialog ended is read from FILEDLGPROP_RESULT.
        EXPECT_TRUE(m_object->Execute(1));
        EXPECT_EQ(CompShort(m_object.Get(), FILEDLGPROP_RESULT), expectedEnd);
        return CompString(m_object.Get(), FILEDLGPROP_FILENAME);
    }

    ComPtr<IComponent> m_object;
};

TEST_F(ServerFiles, AreFoundByDirectoryAndType)
{
    CompSetString(m_object.Get(), FILEDLGPROP_TITLE, "Pick One");
    const auto browse = [&](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Caption(), "Pick One");
        EXPECT_EQ(dialog.Items(IDC_FILES), Texts{"DEMO.DB"});
        // The pattern *.db is sent in both cases, which is how it finds both DEMO.DB and plan.db.
        EXPECT_NE(TakeSent("'*.DB, *.db'"), Texts{});
        EXPECT_EQ(dialog.ItemText(IDC_DRIVES), ToUpper(Path("").substr(0, 2)));
        SaveWindowPicture(dialog.Handle(), "server_file");

        dialog.DoubleClick(IDC_DIRECTORIES, "Sam's");
        EXPECT_EQ(dialog.Items(IDC_FILES), Texts{"plan.db"});
        dialog.Choose(IDC_FILE_TYPES, " Notes ");
        EXPECT_EQ(dialog.ItemText(IDC_FILE_NAME), "*.txt");
        dialog.DoubleClick(IDC_FILES, "notes.txt");
    };
    EXPECT_EQ(Run(browse, IDOK), ToUpper(Path("Sam's\\notes.txt")));
}

TEST_F(ServerFiles, ATypedPathEndsTheDialogButAPatternOrABadDirectoryDoesNot)
{
    const auto type = [&](const OpenDialog& dialog) {
        dialog.Type(IDC_FILE_NAME, "");
        EXPECT_FALSE(dialog.IsItemEnabled(IDOK));
        dialog.Type(IDC_FILE_NAME, Path("Sam's\\*.*"));
        dialog.Click(IDOK);
        EXPECT_EQ(dialog.Items(IDC_FILES), (Texts{"notes.txt", "plan.db"}));

        // The directory does not exist, so a message box follows and the dialog stays open. The
        // list then shows DEMO.DB again instead of the files of Sam's from the step before.
        dialog.Type(IDC_FILE_NAME, Path("missing\\*.db"));
        m_dialogs.Answer(IDOK);
        dialog.Click(IDOK);
        EXPECT_NE(m_dialogs.Shown().back().text.find("missing cannot be read"), std::string::npos);
        EXPECT_EQ(dialog.Items(IDC_FILES), Texts{"DEMO.DB"});

        dialog.Type(IDC_FILE_NAME, Path("Sam's\\plan.db"));
        dialog.Click(IDOK);
    };
    EXPECT_EQ(Run(type, IDOK), ToUpper(Path("Sam's\\plan.db")));
}

TEST_F(ServerFiles, AServerWithoutDrivesKeepsTheCaseOfNames)
{
    CompWriteShort(m_client.SessionObject(), SESSPROP_PLATFORM, SERVER_PLATFORM_SLASHES);
    const auto choose = [&](const OpenDialog& dialog) {
        EXPECT_FALSE(IsWindowVisible(dialog.Item(IDC_DRIVES)));
        // Both replies are in place before the click that asks for them. With a platform of
        // slashes the path comes back as typed, whereas the tests above get it in capitals.
        m_probe.ScriptItems("DIRECTORY", Items(13, 10, 1, "/", 0, 0, 1, 2, "data", 1, 1, 2));
        m_probe.ScriptItems("Plan.db", Items(13, 5, 1, "Plan.db", 0, 0, 0));
        dialog.Type(IDC_FILE_NAME, "/data/Plan.db");
        dialog.Click(IDOK);
    };
    EXPECT_EQ(Run(choose, IDOK), "/data/Plan.db");
}

TEST_F(ServerFiles, TheFirstNameChoosesTheTypeAndCancelLeavesNoPath)
{
    // The pattern matches the second file type, which is index 1. It also gives Cancel something
    // to clear, as the path must be empty afterwards.
    CompSetString(m_object.Get(), FILEDLGPROP_FILENAME, "*.txt");
    const auto cancel = [](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.List(IDC_FILE_TYPES).Selection(), 1);
        dialog.Click(IDCANCEL);
    };
    EXPECT_EQ(Run(cancel, IDCANCEL), "");
}

TEST_F(ServerFiles, TheDictionaryAttachesTheChosenDatabaseWithTheChosenAccess)
{
    m_dialogs.Expect([](const OpenDialog& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_READ_ONLY));
        dialog.SetChecked(IDC_READ_ONLY, false);
        dialog.DoubleClick(IDC_FILES, "DEMO.DB");
    });
    short status = 0;
    IComponent* database = nullptr;
    ASSERT_TRUE(m_dictionary->BrowseDatabaseFile(&status, &database));
    EXPECT_EQ(NameOf(database), "DEMO");
    EXPECT_FALSE(CompLong(database, DBPROP_ATTACHED_READONLY));
}

using AttachQuestions = ConnectedDictionary;

// Wherever an earlier pick left the system's file dialog, a name typed into it is taken from the current folder,
// where a bare name is looked for too.
TEST_F(AttachQuestions, AFileOfThisMachineIsLookedForFromTheCurrentFolder)
{
    const std::string elsewhere = m_client.Server().Path("elsewhere\\deeper");
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directory(m_client.Server().Path("bin"));
    std::filesystem::copy_file(m_client.Server().DemoPath(), elsewhere + "\\OTHER.DB");
    char before[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof before, before);
    // The current folder belongs to the whole process, so it is put back even when an ASSERT ends
    // the test early.
    const ScopeExit back([&] { SetCurrentDirectoryA(before); });

    const auto pick = [](std::string name) {
        // Copies the name, because the returned action runs after pick and its parameter are gone.
        return [name](const OpenDialog& dialog) {
            // The system's dialog holds the file name in a combo box or in an edit field,
            // depending on its form.
            SetDlgItemTextA(dialog.Handle(), GetDlgItem(dialog.Handle(), cmb13) ? cmb13 : edt1, name.c_str());
            dialog.Click(IDOK);
        };
    };
    short status = 0;
    IComponent* database = nullptr;
    m_dialogs.Expect(pick(elsewhere + "\\OTHER.DB"));
    ASSERT_TRUE(m_dictionary->BrowseDatabaseFile(&status, &database));
    ASSERT_EQ(NameOf(database), "OTHER");

    // From bin, ..\DEMO.DB leads to the demo database. From the folder of the first pick it would
    // lead to elsewhere\DEMO.DB, which does not exist, so success shows which folder was used.
    ASSERT_TRUE(SetCurrentDirectoryA(m_client.Server().Path("bin").c_str()));
    m_dialogs.Expect(pick("..\\DEMO.DB"));
    EXPECT_TRUE(m_dictionary->BrowseDatabaseFile(&status, &database)) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(NameOf(database), "DEMO");
}

TEST_F(AttachQuestions, APasswordIsAskedForAgainUntilItIsRightOrTheUserCancels)
{
    const std::string path = m_client.Server().AddDatabase("LOCKED", "database 'Locked'\n");
    m_client.Server().AddLogin("LOCKED", "secret", server::Realm::Database);
    const auto enter = [](const char* password) {
        return [password](const OpenDialog& dialog) {
            // OK is disabled at first, so the entry also starts empty when the dialog returns
            // after the wrong password.
            EXPECT_FALSE(dialog.IsItemEnabled(IDOK));
            dialog.Type(IDC_UPGRADE_ENTRY, password);
            SaveWindowPicture(dialog.Handle(), "database_password");
            dialog.Click(IDOK);
        };
    };
    // The first Attach uses up the Cancel and fails. The second gets the wrong password, is asked
    // again and succeeds with the right one.
    m_dialogs.Answer(IDCANCEL).Expect(enter("wrong")).Expect(enter("secret"));
    EXPECT_FALSE(Attach(path.c_str()));
    EXPECT_TRUE(Attach(path.c_str()));
}

TEST_F(AttachQuestions, LoginsNeedEveryEntryAndReachTheServer)
{
    const std::string path = m_client.Server().AddDatabase(
        "GATED", "database 'Gated'\nproperty LOGIN 'Log in to the warehouse.'\nproperty ASKSOURCE 'YES'\n"
                 "property SECONDLOGIN 'Log in to the archive.'\n");
    m_client.Server().AddLogin("ann", "one", server::Realm::Gateway);
    const auto logIn = [](const OpenDialog& dialog) {
        // One action serves both logins. Just the first has a field for the source, so the missing
        // control, a null handle, identifies the second.
        const bool asksSource = dialog.Item(IDC_ADD_SOURCE);
        EXPECT_EQ(dialog.ItemText(IDC_ADD_PROMPT), asksSource ? "Log in to the warehouse." : "Log in to the archive.");
        if (asksSource)
            dialog.Type(IDC_ADD_SOURCE, "store");
        dialog.Type(IDC_ADD_USER, "ann");
        EXPECT_FALSE(dialog.IsItemEnabled(IDOK));
        dialog.Type(IDC_ADD_PASSWORD, "one");
        SaveWindowPicture(dialog.Handle(), asksSource ? "database_source_login" : "database_login");
        dialog.Click(IDOK);
    };
    m_dialogs.Answer(IDCANCEL).Answer(IDCANCEL);
    Attach(path.c_str());
    // Cancelling both logins still reaches the server: each is reported as '2' with empty entries.
    // When both are filled in, each is reported as '0', the first with source, user and password
    // and the second with user and password.
    EXPECT_EQ(TakeSent("VN_DDADDDBPOST"), Texts{"ifcopy=n;call VN_DDADDDBPOST('GATED','2','','','','2','','')"});

    m_dialogs.Expect(logIn).Expect(logIn);
    EXPECT_TRUE(Attach(path.c_str()));
    EXPECT_EQ(TakeSent("VN_DDADDDBPOST"),
              Texts{"ifcopy=n;call VN_DDADDDBPOST('GATED','0','store','ann','one','0','ann','one')"});
}
} // namespace
