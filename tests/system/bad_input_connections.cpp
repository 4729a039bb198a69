// The installed client's connection files, one of them damaged a few bytes at a time and now and then the connection
// path beside it too, and a fresh add-in that connects through them as a user would: through the remembered
// connection, or through the connect dialog's list. When it connects, it attaches DEMO. Each works, or fails and
// tells the user why.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "cube/session/dialog_ids.h"
#include "support/paths.h"
#include "support/text.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/time_limit.h"
#include "tests/sheet/api/installed_add_in.h"
#include "tests/system/bad_input.h"

namespace
{
using spreadsheet::Value;

constexpr std::string_view CONNECTION_INPUT = "connection file";
constexpr char CONNECTION_PATH_FILE[] = "VConnect.INI";
constexpr char CONNECTIONS_KEY[] = "Software\\Tarvic\\ZOVI\\VantrelConnections";
constexpr auto LONGEST_MUTATION = std::chrono::seconds(30);

// What the upgrade writes after the keys of [Vantrel], and the sections that a connection to a SQL source or through
// a gateway fills, here empty: damage that turns the connection into one of those finds them.
constexpr char FURTHER_SECTIONS[] = "[General]\r\nConnectionVersion=2.0.4\r\n"
                                    "[SQL]\r\nConnectString=\r\nDatabaseType=\r\n"
                                    "[ZCA]\r\nPort=\r\nServerCommand=\r\nServerName=\r\n"
                                    "[Tabular Gateway]\r\nGatewayType=0\r\nAskPassword=0\r\nPersonal=0\r\n";

struct GenuineFile
{
    std::string path;
    std::string text;
};

struct GenuineConnection
{
    std::string name;
    GenuineFile file;
};

// Answers every dialog as a user who wants to get on would: takes the proposed connection, gives a login, says no to
// a question and OK to a message. Keeps what the user was told: the messages, and a connect dialog with nothing in it.
class User
{
public:
    explicit User(DialogScript& dialogs)
    {
        dialogs.Otherwise([this](const OpenDialog& dialog) { Answer(dialog); });
    }

    size_t ToldSoFar() const { return m_told.size(); }

    // What the user was told since `from`, a line each; "" when nothing.
    std::string ToldSince(size_t from) const
    {
        std::string told;
        for (size_t n = from; n < m_told.size(); ++n)
            told += m_told[n] + "\n";
        return told;
    }

private:
    void Answer(const OpenDialog& dialog)
    {
        const HWND window = dialog.Handle();
        if (GetDlgItem(window, IDC_CONNECTIONS))
        {
            const bool any = IsWindowEnabled(GetDlgItem(window, IDOK));
            if (!any)
                m_told.push_back("the connect dialog lists no connection");
            dialog.Click(any ? IDOK : IDCANCEL);
            return;
        }
        bool login = false;
        for (const int edit : {IDC_LOGIN_DOMAIN, IDC_LOGIN_USER, IDC_LOGIN_PASSWORD, IDC_PASSWORD})
        {
            if (GetDlgItem(window, edit))
            {
                dialog.Type(edit, "ANALYST");
                login = true;
            }
        }
        if (!login && !dialog.Text().empty())
            m_told.push_back(dialog.Caption() + ": " + dialog.Text());
        dialog.Click(GetDlgItem(window, IDNO) ? IDNO : IDOK);
    }

    std::vector<std::string> m_told;
};

// Makes the value of one line longer than the 79 characters that are read of it, by repeating it.
std::string StretchValue(bad_input::Mutator& mutator, std::string text)
{
    std::vector<size_t> values;
    for (size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1))
        values.push_back(at + 1);
    if (values.empty())
        return text;
    const size_t start = values[mutator.Below(values.size())];
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    std::string value = text.substr(start, end - start);
    if (value.empty())
        value = "9";
    std::string stretched;
    for (const size_t length = 80 + mutator.Below(120); stretched.size() < length;)
        stretched += value;
    return text.replace(start, end - start, stretched);
}

// Shows the damage in a failure's message with the bytes that do not print escaped.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte == '\n'                  ? std::string("\\n\n")
                 : byte < 0x20 || byte >= 0x7f ? Format("\\x%02X", byte)
                                               : std::string(1, c);
    }
    return shown;
}
} // namespace

TEST(BadInput, ConnectionFiles)
{
    DialogScript dialogs;
    User user(dialogs);
    InstalledAddIn addIn(InstalledAddIn::Opening::Later);
    spreadsheet::Spreadsheet& excel = addIn.Excel();
    InstalledClient& client = addIn.Client();
    const std::string profile = addIn.FilePath("VNSHEET.INI");

    std::vector<GenuineConnection> connections;
    for (const char* name : {PERSONAL_CONNECTION, REMOTE_CONNECTION})
    {
        const std::string path = JoinPath(client.ConnectionDirectory(), std::string(name) + ".ZCF");
        WriteWholeFile(path, ReadWholeFile(path) + FURTHER_SECTIONS);
        connections.push_back({name, {path, ReadWholeFile(path)}});
    }
    const GenuineFile connectionPath{JoinPath(client.ConnectionDirectory(), CONNECTION_PATH_FILE),
                                     ReadWholeFile(JoinPath(client.ConnectionDirectory(), CONNECTION_PATH_FILE))};
    const std::string genuineProfile = ReadWholeFile(profile);
    const auto restore = [&] {
        for (const GenuineConnection& connection : connections)
            WriteWholeFile(connection.file.path, connection.file.text);
        WriteWholeFile(connectionPath.path, connectionPath.text);
        WriteWholeFile(profile, genuineProfile);
        RegDeleteTreeA(HKEY_CURRENT_USER, CONNECTIONS_KEY);
    };

    // Undamaged, both connect without a word.
    for (const GenuineConnection& connection : connections)
    {
        InstalledClient::RememberConnection(profile, connection.name);
        addIn.Open();
        EXPECT_EQ(excel.Run("MakeConnection", false), Value(true)) << connection.name;
        EXPECT_EQ(excel.Run("VNDatabaseAttach", "DEMO"), Value(true)) << connection.name;
        excel.CloseAddIn();
    }
    ASSERT_EQ(dialogs.Shown().size(), 0u) << user.ToldSince(0);

    int attachedCount = 0, refusedCount = 0;
    for (const int k : bad_input::Mutations())
    {
        const auto started = std::chrono::steady_clock::now();
        bad_input::Mutator mutator(CONNECTION_INPUT, k);
        restore();
        const GenuineConnection& connection = connections[mutator.Below(connections.size())];
        const GenuineFile& file = connection.file;
        InstalledClient::RememberConnection(profile, connection.name);
        const std::string damaged = mutator.Damage(mutator.OneIn(8) ? StretchValue(mutator, file.text) : file.text);
        WriteWholeFile(file.path, damaged);
        std::string damage = "\n" + file.path + ":\n" + Printable(damaged);
        if (mutator.OneIn(8))
        {
            const std::string damagedPath = mutator.Damage(connectionPath.text);
            WriteWholeFile(connectionPath.path, damagedPath);
            damage += "\n" + connectionPath.path + ":\n" + Printable(damagedPath);
        }
        const bool throughDialog = mutator.OneIn(3);
        SCOPED_TRACE(bad_input::Replay(CONNECTION_INPUT, k) + (throughDialog ? ", through the dialog" : "") + damage);

        addIn.Open();
        const size_t problems = excel.Problems().size();
        const size_t before = user.ToldSoFar();
        const Value connected = excel.Run("MakeConnection", throughDialog);
        if (connected == Value(true))
        {
            const size_t attaching = user.ToldSoFar();
            const Value attached = excel.Run("VNDatabaseAttach", "DEMO");
            attachedCount += attached == Value(true);
            if (attached != Value(true))
            {
                EXPECT_NE(user.ToldSince(attaching), "") << "DEMO was not attached, without a word";
            }
        }
        else
        {
            ++refusedCount;
            EXPECT_EQ(connected, Value(false));
            EXPECT_NE(user.ToldSince(before), "") << "the connect failed without a word";
        }
        excel.CloseAddIn();
        EXPECT_EQ(excel.Problems().size(), problems) << excel.Problems().back();
        EXPECT_LT(std::chrono::steady_clock::now() - started, LONGEST_MUTATION);
        StillGoing();
    }
    restore();
    std::printf("%d attached DEMO, %d did not connect\n", attachedCount, refusedCount);
}
