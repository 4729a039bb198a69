#include <gtest/gtest.h>

#include "cube/session/dialog_ids.h"
#include "support/stored_settings.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"

namespace
{
constexpr char PASSWORD[] = "open-sesame";

DialogScript::Action LogIn(const char* user, const char* password)
{
    return [=](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.ItemText(IDC_LOGIN_PASSWORD), "");
        dialog.Type(IDC_LOGIN_USER, user);
        EXPECT_FALSE(dialog.IsItemEnabled(IDOK));
        dialog.Type(IDC_LOGIN_PASSWORD, password);
        dialog.Click(IDOK);
    };
}

std::string Stored(const std::string& connection, const std::string& name)
{
    return ReadRegistryPath(HKEY_CURRENT_USER,
                            "Software\\Tarvic\\ZOVI\\VantrelConnections\\" + connection + '\\' + name)
        .value_or("(none)");
}

class Logins : public testing::Test, protected SessionHost
{
protected:
    std::string Text(PropId id) { return CompString(SessionObject(), id); }

    void RequireLogin()
    {
        Server().AddLogin("ann", PASSWORD);
        AddConnection("SECURE", "Head office", ByName(LOGIN_USER));
    }

    DialogScript m_script;
};
} // namespace

TEST_F(Logins, AWrongPasswordIsAskedForAgainAndOnlyTheNameIsRemembered)
{
    RequireLogin();
    m_script.Expect(LogIn("ann", "wrong")).Answer(IDYES).Expect([](const OpenDialog& dialog) {
        SaveWindowPicture(dialog.Handle(), "login");
        EXPECT_EQ(dialog.Caption(), "Server Login");
        EXPECT_EQ(dialog.ItemText(IDC_LOGIN_PROMPT), "Connect to: Head office");
        EXPECT_EQ(dialog.ItemText(IDC_LOGIN_USER), "ann");
        EXPECT_EQ(SendMessageA(dialog.Item(IDC_LOGIN_PASSWORD), EM_GETLIMITTEXT, 0, 0), 49);
        LogIn("ann", PASSWORD)(dialog);
    });
    ASSERT_TRUE(Connect("SECURE"));
    EXPECT_EQ(TakeErrors(), Errors{});

    EXPECT_EQ(Stored("SECURE", "UserID"), "ann");
    EXPECT_EQ(Stored("SECURE", "DomainName") + Stored("SECURE", "SQLUserID"), "");
    EXPECT_EQ(ReadWholeFile(Host().ProfileFile()).find(PASSWORD), std::string::npos);
    for (WORD index = 0; index < SessionObject()->GetCount(ITEM_PROPERTY); ++index)
        EXPECT_EQ(PropToString(*CompPropertyAt(SessionObject(), index)).find(PASSWORD), std::string::npos);
}

TEST_F(Logins, ThreeRefusalsEndTheAttempts)
{
    RequireLogin();
    for (int attempt = 0; attempt < 3; ++attempt)
        m_script.Expect(LogIn("ann", "guess-work")).Answer(IDYES);
    m_script.Answer(IDOK);
    EXPECT_FALSE(Connect("SECURE"));

    const Errors shown = Host().TakeShownErrors();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().location, 15000u);
    EXPECT_EQ(testing::PrintToString(shown).find("guess-work"), std::string::npos);
}

TEST_F(Logins, CancelIsNoError)
{
    RequireLogin();
    m_script.Answer(IDCANCEL);
    EXPECT_FALSE(Connect("SECURE"));
    EXPECT_EQ(Stored("SECURE", "UserID"), "(none)");

    m_script.Expect(LogIn("ann", "wrong")).Answer(IDYES).Answer(IDCANCEL);
    EXPECT_FALSE(Connect("SECURE"));
    EXPECT_EQ(Host().TakeShownErrors(), Errors{});
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Logins, ADomainIsAskedForAndRememberedUnderANameOfAnyLength)
{
    const std::string name(80, 'N');
    Server().AddLogin("SALES\\ann", PASSWORD);
    AddConnection(name, "Head office",
                  "ServerType=1\nServerVersion=1\nServerLogin=2\nServerString=" + Server().Binding());
    m_script.Expect([](const OpenDialog& dialog) {
        dialog.Type(IDC_LOGIN_DOMAIN, "SALES");
        SaveWindowPicture(dialog.Handle(), "domain_login");
        LogIn("ann", PASSWORD)(dialog);
    });
    ASSERT_TRUE(Connect(name));
    ASSERT_TRUE(Session().Close(FALSE));

    CompSetString(SessionObject(), SESSPROP_DOMAIN_NAME, "");
    m_script.Expect([](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.ItemText(IDC_LOGIN_DOMAIN), "SALES");
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(Connect(name));
}

TEST_F(Logins, NoneIsAskedForWithAnUnknownKindOrWhenTheHostNamesTheServer)
{
    AddConnection("OTHER", "Other", "ServerType=1\nServerVersion=0\nServerLogin=-1\nServerString=GONE\n");
    Host().Settings().serverOverride = Server().Name().c_str();
    ASSERT_TRUE(Connect("OTHER"));
    ASSERT_TRUE(Session().Close(FALSE));
    Host().Settings().serverOverride = nullptr;

    AddConnection("SEVEN", "Seven", ByName(7));
    ASSERT_TRUE(Connect("SEVEN"));
    EXPECT_EQ(CompLong(SessionObject(), SESSPROP_SECURITY, -99), 0);
}

TEST_F(Logins, AGatewayOpensThePersonalServerAndKeepsItsThreeLoginsForTheDictionary)
{
    AddConnection("GATE", "Gateway",
                  "ConnectionType=1\nServerType=1\nServerVersion=0\nServerLogin=-1\nServerString=FAR\n"
                  "[Tabular Gateway]\nGatewayType=2\nAskPassword=1\n");
    m_script.Expect(LogIn("ann", "first")).Answer(IDCANCEL);
    EXPECT_FALSE(Connect("GATE"));
    EXPECT_FALSE(Session().IsConnected());
    EXPECT_EQ(Host().TakeShownErrors(), Errors{});

    m_script.Expect(LogIn("ann", "first")).Expect(LogIn("reader", "second")).Expect([](const OpenDialog& dialog) {
        EXPECT_FALSE(dialog.IsItemEnabled(IDOK));
        dialog.Type(IDC_PASSWORD, "third");
        SaveWindowPicture(dialog.Handle(), "gateway_password");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(Connect("GATE"));
    EXPECT_EQ(CompLong(SessionObject(), SESSPROP_ACCESS_KIND), ACCESS_KIND_REMOTE_LINK);
    EXPECT_TRUE(CompLong(SessionObject(), SESSPROP_GATEWAY_FLAG));
    EXPECT_EQ((std::vector{Text(SESSPROP_USER_ID), Text(SESSPROP_LOCAL_PASSWORD), Text(SESSPROP_SQL_USER_ID),
                           Text(SESSPROP_SQL_PASSWORD), Text(SESSPROP_GATEWAY_PASSWORD)}),
              (std::vector<std::string>{"ann", "first", "reader", "second", "third"}));
}
