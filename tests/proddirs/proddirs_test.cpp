#include <gtest/gtest.h>

#include "include/tvcdir.h"
#include "support/handles.h"
#include "support/module.h"
#include "tests/proddirs/installation.h"

namespace
{
const std::string UNTOUCHED = "untouched";

// What an entry leaves in its buffer; its result must be the length of what it wrote.
template <class Entry, class... Arguments>
std::string Answer(Entry entry, Arguments... arguments)
{
    char output[MAX_PATH] = "untouched";
    const size_t length = entry(arguments..., output);
    EXPECT_EQ(length, output == UNTOUCHED ? 0 : strlen(output));
    return output;
}

TEST(ProductDirectories, PicksThePreferredRelease)
{
    const struct
    {
        std::vector<std::string> installed;
        const char* picked;
    } cases[] = {
        {{"R2", "", "R5"}, ""}, {{"B1", "R2", "R9", "R"}, "R9"}, {{"r4"}, "R4"},    {{"I9", "Q"}, "Q"},
        {{"Q9", "B1"}, "B1"},   {{"BACKUP", "I1"}, "I1"},        {{"X1"}, nullptr}, {{}, nullptr},
    };
    for (const auto& [installed, picked] : cases)
    {
        const FakeInstallation installation;
        const std::string stem = installation.Home() + "\\zovi\\ZUK503";
        for (const std::string& suffix : installed)
            installation.ProductDirectory("ZUK503" + suffix);
        WriteWholeFile(stem + "RZ", "a file is no product");

        const std::string expected = picked ? stem + picked : UNTOUCHED;
        EXPECT_EQ(Answer(TP_GetTarvicProductDir, "ZUK503"), expected);
        EXPECT_EQ(Answer(TP_GetTarvicProductDirA, (installation.Home() + '\\').c_str(), "ZUK503"), expected);
    }
}

TEST(ProductDirectories, FindsTheHomeByEitherRoute)
{
    const FakeInstallation installation;
    const std::string product = installation.ProductDirectory("HKW204");
    char home[MAX_PATH];
    ASSERT_EQ(TP_FindTarvicHome16(home), 1);
    EXPECT_EQ(home, installation.Home());
    WriteProfileStringA("Tarvic", "TVC_CONFIG", "!");
    EXPECT_EQ(TP_FindTarvicHome16(home), 0);
    EXPECT_EQ(Answer(TP_GetTarvic16ProductDir, "HKW204"), UNTOUCHED);

    const char* key = "SOFTWARE\\Tarvic\\Tarvic_Home";
    RegSetValueA(HKEY_LOCAL_MACHINE, key, REG_SZ, installation.Home().c_str(), 0);
    EXPECT_EQ(TP_FindTarvicHome32(home), 1);
    EXPECT_EQ(Answer(TP_GetTarvic32ProductDir, "HKW204"), product);
    RegSetValueA(HKEY_LOCAL_MACHINE, key, REG_SZ, std::string(MAX_PATH, 'x').c_str(), 0);
    EXPECT_EQ(TP_FindTarvicHome32(home), 0);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    EXPECT_EQ(Answer(TP_GetTarvic32ProductDir, "HKW204"), UNTOUCHED);
}

TEST(ProductDirectories, LooksForThePersonalServerAtHomeThenAlongItsPath)
{
    const FakeInstallation installation;
    EXPECT_EQ(Answer(TP_GetPersonalVantrelPath), UNTOUCHED);
    const std::string product = installation.ProductDirectory("ZUK503");
    EXPECT_EQ(Answer(TP_GetPersonalVantrelPath), product);

    const std::string shared = installation.Home() + "\\shared";
    WriteWholeFile(shared + "\\PVNWIN.EXE", "");
    WriteWholeFile(product + "\\PVNWIN.INI", "[Environment]\r\nPVNPATH=C:\\nowhere;" + shared + "\\\r\n");
    EXPECT_EQ(Answer(TP_GetPersonalVantrelPath), shared);
    WriteWholeFile(product + "\\PVNWIN.EXE", "");
    EXPECT_EQ(Answer(TP_GetPersonalVantrelPath), product);

    EXPECT_EQ(Answer(TP_GetRemotePersonalVantrelDir, product.c_str()), shared);
    EXPECT_EQ(Answer(TP_GetRemotePersonalVantrelDir, std::string(MAX_PATH, 'x').c_str()), "");
}

TEST(ProductDirectories, EachLibraryFindsTheNewestNetworkLayerOfItsOwnKind)
{
    const FakeInstallation installation;
    const std::string newer = installation.ProductDirectory("YTH602");
    const std::string older = installation.ProductDirectory("YTH601");
    EXPECT_EQ(Answer(TP_GetRdapiPath), "");
    WriteWholeFile(older + "\\VNWIRE32.DLL", "");
    WriteWholeFile(older + "\\VNWIRE16.DLL", "");
    EXPECT_EQ(Answer(TP_GetRdapiPath), older);
    WriteWholeFile(newer + "\\VNWIRE32.DLL", "");
    EXPECT_EQ(Answer(TP_GetRdapiPath), newer);

    const OwnedModule library(LoadLibraryA("TVCDIRS.DLL"));
    ASSERT_TRUE(library);
    EXPECT_EQ(Answer(FindExport<decltype(&TP_GetRdapiPath)>(library.Get(), "TP_GETRDAPIPATH")), older);
}

TEST(PersonalServerProcess, TheWaitOutlastsAQuitRequestAndPassesItOn)
{
    EXPECT_EQ(SpawnPVNProcess("no-such-program.exe"), DWORD{ERROR_FILE_NOT_FOUND});
    WaitForPVNShutdown();

    const TemporaryDirectory directory;
    ASSERT_EQ(SpawnPVNProcess(("cmd /c echo done>" + directory.Path("mark")).c_str()), 0u);
    PostQuitMessage(7);
    WaitForPVNShutdown();
    EXPECT_TRUE(FileExists(directory.Path("mark")));
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, UINT{WM_QUIT});
    EXPECT_EQ(message.wParam, 7u);
}
} // namespace
