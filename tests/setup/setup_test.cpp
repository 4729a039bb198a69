/*
 * Tests the helper programs of the setup: commands that answer an installer through an INI file,
 * and the upgrade that turns an old settings file into connection files. Installer runs the real
 * programs and collects the signals they broadcast; Answer and RunUpgrade run the same kind of
 * work inside the test process. State passes through the registry tree Tarvic, INI files in a
 * made-up home directory and C:\VNSETUP.INI. The registry tree is deleted around each test, since
 * a path left there would change what the next one finds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/support_commands/commands.h"
#include "setup/upgrade/upgrade.h"
#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"
#include "support/window.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/dialogs.h"
#include "tests/proddirs/installation.h"

namespace
{
using Signals = std::vector<LPARAM>;

// The entries of a section in their order, each followed by '|'.
std::string Section(const std::string& file, const char* name)
{
    std::string entries(8192, '\0');
    // Windows returns the entries each ended by a null character and leaves the final extra null
    // out of the length. "a=1\0b=2\0" thus becomes "a=1|b=2|", and an absent section becomes an
    // empty string.
    entries.resize(GetPrivateProfileSectionA(name, entries.data(), 8192, file.c_str()));
    std::ranges::replace(entries, '\0', '|');
    return entries;
}

std::string Registered(const std::string& key)
{
    // "missing" tells an absent key from one registered with an empty path.
    return ReadRegistryPath(HKEY_CLASSES_ROOT, "Tarvic\\ZOVI\\" + key).value_or("missing");
}

void Register(const std::string& key, const std::string& path)
{
    // Sets the default value of the key and creates the key if need be; the size argument is
    // ignored for this call.
    RegSetValueA(HKEY_CLASSES_ROOT, ("Tarvic\\ZOVI\\" + key).c_str(), REG_SZ, path.c_str(), 0);
}

UINT WINAPI FakeDriveType(const char* root)
{
    // Compares capitals only, so the command has to pass the root in upper case even for
    // "r:\apps".
    if (root[0] == 'R')
        return DRIVE_REMOTE;
    return root[0] == 'Z' ? DRIVE_CDROM : DRIVE_FIXED;
}

// Stands where the setup program would. It is a top-level window because broadcasts do not reach
// child windows.
class Installer : public Window
{
public:
    Installer()
    {
        RegisterWindowClass("Installer");
        Create("Installer", {.style = WS_OVERLAPPEDWINDOW});
    }

    // The program's exit code and the signals it broadcast.
    std::pair<int, Signals> Start(const char* program, const std::string& arguments)
    {
        std::string line = '"' + BinaryPath(program) + "\" " + arguments;
        STARTUPINFOA startup{sizeof startup};
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(
            CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
        const OwnedHandle process(started.hProcess), thread(started.hThread);
        // Messages are dispatched while waiting, for a broadcast sent to this window could not
        // return if the thread merely slept until the process ended.
        EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(process.Get(), 10) != WAIT_TIMEOUT; }, 60000));
        // Picks up signals that were posted just before the program ended.
        PumpMessages();
        DWORD exitCode = 0;
        GetExitCodeProcess(process.Get(), &exitCode);
        // Empties the list as well, so the next Start reports only its own signals.
        return {exitCode, std::exchange(m_signals, {})};
    }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The system gives the same number for this name in every process, which is how the two
        // programs agree on the message.
        if (message == RegisterWindowMessageA("WM_TARVIC_SPAWN"))
            m_signals.push_back(lParam);
        return Window::OnMessage(message, wParam, lParam);
    }

    Signals m_signals;
};

class SetupHelpers : public testing::Test
{
protected:
    SetupHelpers() { RegDeleteTreeA(HKEY_CLASSES_ROOT, "Tarvic"); }
    ~SetupHelpers() override { RegDeleteTreeA(HKEY_CLASSES_ROOT, "Tarvic"); }

    // "<exit code> <results>", with '~' for the home directory on the way in and out.
    std::string Answer(std::string line) const
    {
        const std::string upperHome = ToUpper(home);
        // The search starts again from the front each time, which relies on the home path holding
        // no '~' itself.
        for (size_t at; (at = line.find('~')) != line.npos;)
            line.replace(at, 1, home);
        ResultFile results(home + "\\results.ini");
        const std::optional<int> exitCode = RunSupportCommand(line, results, Drives(FakeDriveType));
        // Steps out of whatever directory the command moved to, since a directory that is current
        // for a process cannot be removed.
        SetCurrentDirectoryA("C:\\");

        std::string answer = (exitCode ? std::to_string(*exitCode) : "none") + ' ';
        answer += Section(home + "\\results.ini", "VRARIZAD");
        // Results give paths in upper case, so it is the upper-case home that is turned back into
        // '~'.
        for (size_t at; (at = answer.find(upperHome)) != answer.npos;)
            answer.replace(at, upperHome.size(), "~");
        return answer;
    }

    std::string WriteOldSettings(const std::string& entries) const
    {
        // The upgrade finds the old settings through this registered path, so a test without it
        // would have nothing to convert.
        Register("ExcelAddIn\\2.0.1\\IniPath", home);
        WriteWholeFile(home + "\\VNSHEET.INI", "[Vantrel]\r\n" + entries);
        return home + "\\VNSHEET.INI";
    }

    // Must be declared before home, which is initialised from it.
    FakeInstallation installation;
    const std::string home = installation.Home();
};

TEST_F(SetupHelpers, ProgramsAnswerTheInstallerAndSignal)
{
    Installer installer;
    EXPECT_EQ(installer.Start("VNAIDEW.EXE", ""), std::pair(0, Signals{0}));
    EXPECT_EQ(installer.Start("LNKMIG16.EXE", ""), std::pair(1, Signals{0, 1}));

    const struct
    {
        // The first line has lower-case letters and a double space, both accepted. Without its
        // dash, SETREG is no command: the program reports an error and broadcasts no signal.
        const char* line;
        int exitCode;
        Signals signals;
        const char* file;
    } cases[] = {
        {"-setreg  2.0.4 c:\\exe c:\\ini", 0, {0}, "State=1|RetCode=1|"},
        {"-ISREMDRIVE", 1, {0}, "State=1|Error=2|"},
        {"SETREG", 0, {}, "State=0|Error=1|"},
    };
    for (const auto& [line, exitCode, signals, file] : cases)
    {
        EXPECT_EQ(installer.Start("VNAIDE16.EXE", line), std::pair(exitCode, signals)) << line;
        EXPECT_EQ(Section("C:\\VNSETUP.INI", "Done") + Section("C:\\VNSETUP.INI", "VRARIZAD"), file);
    }
    EXPECT_EQ(Registered("VantrelRarizad\\2.0.4\\ExePath"), "C:\\EXE");
    EXPECT_EQ(Registered("VantrelRarizad\\2.0.4\\IniPath"), "C:\\INI");
}

TEST_F(SetupHelpers, EveryCommandGivesItsResults)
{
    // Names with competing endings. For aaa100 the exact directory wins over R2, for bbb100 R2
    // wins over R1 and RESERVE is passed over, and for ccc100 I1 is taken rather than Q9.
    for (const char* name : {"AAA100", "AAA100R2", "BBB100R1", "bbb100r2", "BBB100RESERVE", "CCC100Q9", "CCC100I1"})
        installation.ProductDirectory(name);
    WriteWholeFile(home + "\\zovi\\AAA100\\install.ini", "[AAA]\r\nType=Remote\r\nRemPath=R:\\Apps\r\n");
    WriteWholeFile(home + "\\zovi\\HKW202\\VNDDDATA.DB", "");
    for (const char* name : {"version_old.dll", "version_new.dll", "version_next.dll"})
        installation.Install("V", name);

    DialogScript dialogs;
    dialogs.Answer(IDOK);
    // The order matters for the registry commands: -ISVCONREGISTERED answers 0 before
    // -SETVCONFILEREG and 1 after it. With "relative", RetCode2 is merely the first letter, R,
    // while RetCode=0 shows that it was not taken for the remote drive. -ISVALIDWDIR accepts a
    // directory yet to be made if its parent exists: ~\new passes, ~\new\deeper does not.
    const std::pair<std::string, const char*> cases[] = {
        {"", "none Error=1|"},
        {"-v", "none "},
        {"-UNKNOWN", "1 "},
        {"-RESETTEMP", "0 "},
        {"-SYSFILEVER", "0 "},
        {"-ISREMDRIVE r:\\apps", "0 RetCode=1|RetCode2=R|"},
        {"-ISREMDRIVE relative", "0 RetCode=0|RetCode2=R|"},
        {"-GETPRODDIRS ~ aaa100 none00", "1 RetCode=~\\ZOVI\\AAA100|RetCode2=|"},
        {"-GETPRODDIRS ~\\ bbb100 ccc100", "2 RetCode=~\\ZOVI\\BBB100R2|RetCode2=~\\ZOVI\\CCC100I1|"},
        {"-GETOBJANALDIRS ~ none00 aaa100", "1 RetCode2=~\\ZOVI\\AAA100|"},
        {"-GETBASEDATA", "1 Error=2|"},
        {"-GETBASEDATA ~ aaa100 bbb100", "0 RetCode6=Remo|RetCode7=R:\\Apps|RetCode=R|RetCode2=~\\ZOVI\\BBB100R2|"
                                         "RetCode3=|RetCode4=~\\ZOVI\\HKW202|RetCode5=~\\ZOVI\\HKW202|"},
        {"-ISVALIDDIR ~", "0 RetCode=1|"},
        {"-ISVALIDDIR ~\\new", "0 RetCode=0|"},
        {"-ISVALIDDIR z:\\", "0 RetCode=0|"},
        {"-ISVALIDDIR c:", "0 RetCode=0|"},
        {"-ISVALIDWDIR ~", "0 RetCode=1|"},
        {"-ISVALIDWDIR ~\\new", "0 RetCode=1|"},
        {"-ISVALIDWDIR ~\\new\\deeper", "0 RetCode=0|"},
        {"-ISVALIDWDIR ~\\TARVIC.INI", "0 RetCode=0|"},
        {"-ISPVNVEROK ~\\zovi\\V\\version_old.dll", "0 RetCode=0|"},
        {"-ISPVNVEROK ~\\zovi\\V\\version_new.dll", "0 RetCode=1|"},
        {"-ISPVNVEROK ~\\zovi\\V\\version_next.dll", "0 RetCode=1|"},
        {"-ISPVNVEROK ~\\TARVIC.INI", "0 RetCode=0|"},
        {"-ISVCONREGISTERED", "0 RetCode=0|"},
        {"-SETVCONFILEREG c:\\links", "0 RetCode=1|"},
        {"-ISVCONREGISTERED", "0 RetCode=1|"},
        {"-SETCEREG c:\\editor 2.0.4", "0 RetCode=1|"},
        {"-SETREG " + std::string(300, '9'), "0 Error=3|RetCode=1|"},
    };
    for (const auto& [line, answer] : cases)
        EXPECT_EQ(Answer(line), answer) << line;
    // Just one dialog was shown, the version box of "-v"; the faulty lines report through their
    // results alone.
    EXPECT_EQ(dialogs.ShownTexts(), std::vector<std::string>{"Version 1.7 (16-bit)"});
    EXPECT_EQ(Registered("VantrelConnections"), "C:\\LINKS");
    EXPECT_EQ(Registered("VantrelConnection Editor\\2.0.4\\ExePath"), "C:\\EDITOR");
}

TEST_F(SetupHelpers, TheDictionaryIsSoughtWithTheProductsOwnProgramFirst)
{
    const std::string upperHome = ToUpper(home);
    WriteWholeFile(home + "\\A\\vndddata.db", "");
    WriteWholeFile(home + "\\B\\vndddata.db", "");
    // The list begins with a directory that has no dictionary and ends with a backslash, so both
    // skipping and trimming are exercised.
    WriteWholeFile(home + "\\vanalyze.ini", "[Options]\r\nDatabasePath=C:\\none;" + upperHome + "\\B\\\r\n");
    Register("VantrelRarizad\\2.0.1\\ExePath", upperHome + "\\A\\");
    Register("VantrelAnalyzer\\2.0.2\\IniPath", home);
    // wmk204 looks beside its program first and finds A. wmt204 takes the analyzer's list first:
    // RetCode4 is the directory where the file was found, RetCode5 the entire list, including
    // C:\none.
    EXPECT_TRUE(Answer("-GETBASEDATA ~ wmk204").ends_with("RetCode4=~\\A|RetCode5=~\\A|"));
    EXPECT_TRUE(Answer("-GETBASEDATA ~ wmt204").ends_with("RetCode4=~\\B|RetCode5=C:\\none;~\\B|"));
}

TEST_F(SetupHelpers, OnlyMissingAndOlderFilesStayOnTheList)
{
    const std::string older = installation.Install("V", "version_old.dll");
    const std::string newer = installation.Install("V", "version_next.dll");
    const std::string list = home + "\\list.ini";
    // Each value names two files, and the entry stays if the first is missing, has no version or
    // is older than the second. A04 stays although its pair is that of A01, which is removed: the
    // A keys break off at A03, while B00 and C00 begin runs of their own.
    const std::tuple<const char*, std::string, bool> entries[] = {
        {"A00", older + "  " + newer, true}, {"A01", newer + ' ' + older, false}, {"A02", older + ' ' + older, false},
        {"A04", newer + ' ' + older, true},  {"B00", "C:\\none " + older, true},  {"B01", older + " C:\\none", false},
        {"C00", list + ' ' + older, true},   {"C01", older + ' ' + list, false},
    };
    for (const auto& [key, value, stays] : entries)
        WritePrivateProfileStringA("Ver", key, value.c_str(), list.c_str());
    Installer().Start("VNAIDE16.EXE", "-SYSFILEVER " + list);
    for (const auto& [key, value, stays] : entries)
        EXPECT_EQ(ReadIniValue(list, "Ver", key, 1024), stays ? value : "") << key;
    // With a list given, its own file gets the finished state, and C:\VNSETUP.INI keeps State=0.
    EXPECT_EQ(Section(list, "Done"), "State=1|");
    EXPECT_EQ(Section("C:\\VNSETUP.INI", "Done"), "State=0|");
}

TEST_F(SetupHelpers, TheUpgradeWritesNewFilesOnlyAndOnlyOnce)
{
    WriteOldSettings("ServerDescription1=Sales\r\nServerString1=host\r\nServerLogin1=2\r\nServerVersion1=\r\n"
                     "ServerDescription2=\r\nServerDescription3=" +
                     std::string(200, 'x') + "\r\n");
    // Leaves 2 and 10 as the lowest free numbers. Server 1 goes to CONNECT2, server 2 has an empty
    // description and is skipped, and server 3 goes to CONNEC10.
    for (const char digit : std::string_view("13456789"))
        WriteWholeFile(home + "\\CONNECT" + digit + ".ZCF", "mine");
    // The second run must add nothing; otherwise CONNEC11 would appear.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(Installer().Start("LNKMIG16.EXE", "exceladdin " + home), std::pair(1, Signals{0, 1}));

    EXPECT_EQ(ReadWholeFile(home + "\\CONNECT1.ZCF"), "mine");
    EXPECT_EQ(Section(home + "\\CONNECT2.ZCF", "Vantrel"),
              "ConnectionType=0|ServerDescription=Sales|ServerString=host|ServerLogin=2|ServerVersion=|ServerType=1|");
    EXPECT_EQ(Section(home + "\\CONNECT2.ZCF", "General"), "ConnectionVersion=2.0.4|");
    // The 200 characters are cut to 127. Entries absent from the old settings are absent here too,
    // whereas the empty ServerVersion1 above was carried over as empty.
    EXPECT_EQ(Section(home + "\\CONNEC10.ZCF", "Vantrel"),
              "ConnectionType=0|ServerDescription=" + std::string(127, 'x') + "|ServerType=1|");
    EXPECT_FALSE(FileExists(home + "\\CONNEC11.ZCF"));
}

TEST(Upgrade, WritesConnectionFilesThatConnect)
{
    SessionHost client;
    // This test does not use the SetupHelpers fixture, so it has to clear the registry tree
    // itself.
    const ScopeExit forget([] { RegDeleteTreeA(HKEY_CLASSES_ROOT, "Tarvic"); });
    const std::string old = client.Installation().Home();
    Register("ExcelAddIn\\2.0.1\\IniPath", old);
    // One server by its name, one by a string binding.
    WriteWholeFile(old + "\\VNSHEET.INI",
                   Format("[Vantrel]\r\nServerDescription1=By name\r\nServerString1=%s\r\nServerLogin1=0\r\n"
                          "ServerVersion1=0\r\nServerDescription2=By binding\r\nServerString2=%s\r\nServerLogin2=0\r\n"
                          "ServerVersion2=1\r\n",
                          client.Server().Name().c_str(), client.Server().Binding().c_str()));
    EXPECT_EQ(Installer().Start("LNKMIG16.EXE", "ExcelAddIn " + client.ConnectionDirectory()).first, 1);

    for (const char* connection : {"CONNECT1", "CONNECT2"})
    {
        ASSERT_TRUE(client.Connect(connection)) << connection << testing::PrintToString(TakeErrors());
        EXPECT_EQ(client.Run("show 6 * 7"), "42") << connection;
        // The session must be closed before the next pass can try the other connection file.
        ASSERT_TRUE(client.Session().Close(FALSE));
    }
}

TEST_F(SetupHelpers, FileNamesKeepEightCharactersAndRunOutAt999)
{
    // Takes the numbers 1 to 998, so a single name is left for two servers. The stem loses a
    // letter for each further digit: CONNECT9, CONNEC10, CONNE100.
    for (int number = 1; number < 999; ++number)
    {
        const char* stem = number < 10 ? "CONNECT" : number < 100 ? "CONNEC" : "CONNE";
        WriteWholeFile(Format("%s\\%s%d.ZCF", home.c_str(), stem, number), "mine");
    }
    const std::string settings = WriteOldSettings("ServerDescription1=Last\r\nServerDescription2=Left over\r\n");
    RunUpgrade("ExcelAddIn " + home, nullptr);
    EXPECT_EQ(Section(home + "\\CONNE999.ZCF", "Vantrel"), "ConnectionType=0|ServerDescription=Last|ServerType=1|");
    EXPECT_FALSE(FileExists(home + "\\CONN1000.ZCF"));
    // The settings are marked as upgraded although the second server found no free name.
    EXPECT_TRUE(Section(settings, "Vantrel").ends_with("ConnectionUpgraded=-1|"));
}

TEST_F(SetupHelpers, AnUpgradeThatIsBarredOrCannotWriteLeavesNoMark)
{
    const OwnedModule library(LoadLibraryA("TVCDIRS.DLL"));
    const std::string settings = WriteOldSettings("ServerDescription1=Sales\r\n");
    // Three runs that must leave the settings unmarked: a destination that does not exist, a
    // product directory that bars the upgrade, and a later add-in already registered.
    RunUpgrade("ExcelAddIn " + home + "\\missing", library.Get());
    installation.ProductDirectory("TKZ202");
    RunUpgrade("ExcelAddIn " + home, library.Get());
    Register("ExcelAddIn\\2.0.2\\IniPath", home);
    RunUpgrade("ExcelAddIn " + home, nullptr);
    EXPECT_EQ(Section(settings, "Vantrel"), "ServerDescription1=Sales|");

    // An emptied path counts as not registered. TKZ202 is still there, but it does not bar a run
    // that is given no library.
    Register("ExcelAddIn\\2.0.2\\IniPath", "");
    RunUpgrade("ExcelAddIn " + home, nullptr);
    EXPECT_EQ(Section(settings, "Vantrel"), "ServerDescription1=Sales|ConnectionUpgraded=-1|");
}

TEST_F(SetupHelpers, ConnectionPathsAreMergedWhole)
{
    const OwnedModule library(LoadLibraryA("TVCDIRS.DLL"));
    const std::string destination = home + "\\VCONNECT.INI";
    const std::string longList(1500, 'd');
    WriteWholeFile(home + "\\old\\VCONNECT.INI", "[General]\r\nConnectionPath=registered;\r\n");
    Register("VantrelConnections", home + "\\old");
    // Merging adds to an existing file only; it does not create one.
    RunUpgrade("ExcelAddIn " + home + " y", library.Get());
    EXPECT_FALSE(FileExists(destination));

    WriteWholeFile(destination, "[General]\r\nConnectionPath=" + longList + "\r\n");
    RunUpgrade("ExcelAddIn " + home, library.Get());
    RunUpgrade("ExcelAddIn " + home + " Y", library.Get());
    WriteWholeFile(home + "\\zovi\\JWM202\\VCONNECT.INI", "[General]\r\nConnectionPath=editor\r\n");
    RunUpgrade("ExcelAddIn " + home + " y", library.Get());
    // The 1500 characters come through uncut. Each source is added once, after a single ';',
    // although the registered list ended with one of its own and several runs came before.
    EXPECT_EQ(Section(destination, "General"), "ConnectionPath=" + longList + ";registered;editor|");
}
} // namespace
