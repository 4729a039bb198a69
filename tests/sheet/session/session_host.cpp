#include "tests/sheet/session/session_host.h"

#include <gtest/gtest.h>

#include "include/host.h"
#include "tests/harness/error_stack.h"

AddInSessionHost::AddInSessionHost() : m_profileFile(m_addInDirectory.Path("VNSHEET.INI"))
{
    ForgetSettings();
    Installation().InstallNetworkLayer();
    const std::string addIn = m_addInDirectory.Path("VNSHEET.XLL");
    EXPECT_TRUE(CopyFileA(BinaryPath("BARE.XLL").c_str(), addIn.c_str(), FALSE));
    EXPECT_TRUE(m_excel.App().addIn.Load(addIn));
    WriteWholeFile(m_profileFile, "");
    RememberConnection(m_profileFile, PERSONAL_CONNECTION);
}

AddInSessionHost::~AddInSessionHost()
{
    if (m_session->IsInitialized())
        m_session->CloseSession();
    m_session.reset();
    EXPECT_EQ(GetModuleHandleA(HOST_LIBRARY_NAME), nullptr) << "the objects run time stays loaded";
    EXPECT_EQ(m_excel.Problems(), spreadsheet::Texts{});
    ForgetSettings();
}

void AddInSessionHost::Connect()
{
    ASSERT_TRUE(m_session->InitSession()) << testing::PrintToString(TakeErrors());
    ASSERT_TRUE(m_session->ConnectSession()) << testing::PrintToString(TakeErrors());
}

void AddInSessionHost::AttachDemo()
{
    const ComPtr<IDataDictionary> dictionary = QueryAs<IDataDictionary>(m_session->dictionary.Get());
    IComponent* database = nullptr;
    ASSERT_TRUE(dictionary && dictionary->AttachDatabase("DEMO", ATTACH_READ_WRITE, &database));
    m_session->attachedNames.push_back("DEMO");
}

void AddInSessionHost::ForgetSettings()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin");
}
