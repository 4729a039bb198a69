// What the library does not export, run here on a session of the real cube library.

#include <gtest/gtest.h>

#include "dataobjs/module.h"
#include "dataobjs/objects/program.h"
#include "dataobjs/server/command_text.h"
#include "dataobjs/server/programs.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/dialogs.h"
#include "tests/server_fixture/wire_probe.h"

namespace
{
// The resource library is loaded once both members exist and freed before they are destroyed,
// since a destructor's body runs ahead of the destruction of members. The probe is declared first
// and therefore outlives the client.
class DataObjectsBase : public testing::Test
{
protected:
    DataObjectsBase() { ResourceLibrary().Load("VNSOURCR"); }
    ~DataObjectsBase() override { ResourceLibrary().Free(); }

    WireProbe m_probe;
    ConnectedSession m_client;
};

// Each row pairs a builder with the full text it must put on the wire. A hyphen before a real line
// feed continues a command on the next line, while a backslash followed by n is two characters
// inside a quoted text.
TEST_F(DataObjectsBase, EveryBuilderSendsItsExactText)
{
    // The apostrophe shows that lines are escaped as well as joined: a' and b become 'a\'\nb'.
    // Inside the EXECUTE text of the remote startup the same value is escaped a second time.
    const std::string lines[] = {"a'", "b"};
    // Numbers are joined by commas, giving 'a',3,-4. Without numbers the comma after the name
    // remains.
    const long numbers[] = {3, -4};
    // The rows share this one command object, so text left over from an earlier builder would show
    // up in the exact comparison. The rows also fix how arguments differ: paths get slashes for
    // backslashes while other texts get the backslash doubled, an argument given as {} goes out as
    // NA, and an index of -1 is sent as 65535 by VN_VALFROMSCRIPT but as -1 by VN_OBJGETNTHDIM.
    CServerCommand c;
    // clang-format off
    const struct { std::function<BOOL()> send; const char* text; } cases[] = {
        {[&] { return CmdDdInit("C:\\O'X", "RO", "p\\", "\\x", "d\\", "enu", c); }, "call VN_DDINIT('C:/O\\'X',-\n'RO',-\n'p/',-\n'/x',-\n'd/',-\n'enu')"},
        {[&] { return CmdDdInitDone(c); }, "call VN_DDINITDONE"},
        {[&] { return CmdDdTerm("a", c); }, "call VN_DDTERM('a')"},
        {[&] { return CmdDdCloseProc(c); }, "call VN_DDCLOSEPROC"},
        {[&] { return CmdDdRemoveDb("a", true, c); }, "call VN_DDREMOVEDB('a',TRUE)"},
        {[&] { return CmdDbChanged("a", c); }, "call VN_DBCHANGED('a')"},
        {[&] { return CmdDdAddDb("\\a", "b", "c", "d", "\\e", "\\f", "\\g", true, c); }, "call VN_DDADDDB('/a',-\n'b',-\n'c',-\n'd',-\n'/e',-\n'/f',-\n'\\\\g',-\nTRUE)"},
        {[&] { return CmdDdAddDb("", "b", "c", "", "", {}, "", false, c); }, "call VN_DDADDDB('',-\n'b',-\n'c',-\n'',-\n'',-\nNA,-\n'',-\nFALSE)"},
        {[&] { return CmdDdAddDbPost("a", "0", "c", "d", "e", "2", "g", "h", c); }, "ifcopy=n;call VN_DDADDDBPOST('a','0','c','d','e','2','g','h')"},
        {[&] { return CmdBrDbAdd("a", c); }, "call VN_BRDBADD('a')"},
        {[&] { return CmdDbAutoAtt("a", "\\b", c); }, "call VN_DBAUTOATT('a','/b')"},
        {[&] { return CmdDbAutoAttPost("a", "b", "c", "d", c); }, "call VN_DBAUTOATTPOST('a','b','c','d')"},
        {[&] { return CmdDbGetDims("a", c); }, "call VN_DBGETDIMS('a')"},
        {[&] { return CmdDbGetMeasures("a", "", c); }, "call VN_DBGETMEASURES('a','')"},
        {[&] { return CmdDbGetDimMeas("a", numbers, c); }, "call VN_DBGETDIMMEAS('a',3,-4)"},
        {[&] { return CmdDbGetDimMeas("a", {}, c); }, "call VN_DBGETDIMMEAS('a',)"},
        {[&] { return CmdDbGetCustMeas("a", c); }, "call VN_DBGETCUSTMEAS('a')"},
        {[&] { return CmdDbGetObjs("a", "b", c); }, "call VN_DBGETOBJS('a','b')"},
        {[&] { return CmdDbGetIter("a", "'\\\n", c); }, "call VN_DBGETITER('a',-\n'\\'\\\\-\n')"},
        {[&] { return CmdObjGetProps("a", c); }, "call VN_OBJGETPROPS('a')"},
        {[&] { return CmdObjGetRarizad(lines, c); }, "call VN_OBJGETRARIZAD('a\\'\\nb')"},
        {[&] { return CmdObjGetMany("d", lines, c); }, "call VN_OBJGETMANY('d','a\\'\\nb')"},
        {[&] { return CmdObjGetNthDim("a", -1, c); }, "call VN_OBJGETNTHDIM('a',-1)"},
        {[&] { return CmdObjGetNthMeas("a", 7, c); }, "call VN_OBJGETNTHMEAS('a',7)"},
        {[&] { return CmdObjGetDesc("a", c); }, "call VN_OBJGETDESC('a')"},
        {[&] { return CmdDimGetHiers("a", c); }, "call VN_DIMGETHIERS('a')"},
        {[&] { return CmdDimGetRelDims("a", c); }, "call VN_DIMGETRELDIMS('a')"},
        {[&] { return CmdDimGetSels("a", "b", c); }, "call VN_DIMGETSELS('a','b')"},
        {[&] { return CmdDimGetLevels("a", "b", c); }, "call VN_DIMGETLEVELS('a','b')"},
        {[&] { return CmdDimGetDefRel("a", "b", c); }, "call VN_DIMGETDEFREL('a','b')"},
        {[&] { return CmdDimGetValLbl("a", 1, "b", 0xFFFFFFFF, c); }, "call VN_DIMGETVALLBL( 'a', 1, 'b', 4294967295 )"},
        {[&] { return CmdDimGetValCnt("a", c); }, "call VN_DIMGETVALCNT('a')"},
        {[&] { return CmdCmsDefine("a", "b", "c", "d", false, c); }, "call VN_CMSDEFINE('a',-\n'b',-\n'c',-\n'd',-\nFALSE)"},
        {[&] { return CmdCmsDelete("a", c); }, "call VN_CMSDELETE('a')"},
        {[&] { return CmdSelUpdate("a", true, "b", "c", "d", false, "e", "f", "g", "h", true, c); }, "call VN_SELUPDATE('a',-\nTRUE,'b',-\n'c',-\n'd',-\nFALSE,'e',-\n'f',-\n'g',-\n'h',-\nTRUE)"},
        {[&] { return CmdSelDelete("a", c); }, "call VN_SELDELETE('a')"},
        {[&] { return CmdSetContext("s'", "a", "b", c); }, "s'\ncall VN_SETCONTEXT('a','b')"},
        {[&] { return CmdSetContext("s", "a", "", c); }, "s"},
        {[&] { return CmdValFromScript("s", "a", -1, -2, 3, c); }, "s\ncall VN_VALFROMSCRIPT('a',65535, -2, 3)"},
        {[&] { return CmdSelGetValue("s", "a", 2, c); }, "s\ncall VN_SELGETVALUE('a', 2)"},
        {[&] { return CmdSelGetIndex("s", "a", "b", c); }, "s\ncall VN_SELGETINDEX('a','b')"},
        {[&] { return CmdRunProc("a", c); }, "call VN_RUNPROC('a')"},
        {[&] { return CmdGetFileList("C:\\O'X", "*.db", c); }, "call VN_GETFILELIST('C:/O\\'X','*.db')"},
        {[&] { return CmdGetDriveList(c); }, "call VN_GETDRIVELIST"},
        {[&] { return CmdBridgeCache(lines, {}, c); }, "call VN_BridgeCache( 'a\\'\\nb', '' )"},
        {[&] { return CmdDsStartup("a", "b", "c", "d", "e", lines, "g", c); }, "call DS.STARTUP('a',-\n'b',-\n'c',-\n'd',-\n'e',-\n'a\\'\\nb',-\n'g')"},
        {[&] { return CmdDsStartupRemote("'", "b", "c", "d", "e", lines, c); }, "EXECUTE 'call DS.STARTUP(\\'\\\\\\'\\',-\n\\'b\\',-\n\\'c\\',-\n\\'d\\',-\n\\'e\\',-\n\\'a\\\\\\'\\nb\\',-\n)'"},
    };
    // clang-format on
    for (const auto& [send, text] : cases)
    {
        // Forgets the previous row, so that the record holds the commands of this builder alone.
        m_probe.Reset();
        m_probe.ScriptReply("", {});
        EXPECT_TRUE(send()) << text;
        // Comparing with a list of one also proves that no second command was sent.
        EXPECT_EQ(m_probe.Sent(), std::vector<std::string>{text});
    }
}

TEST_F(DataObjectsBase, TheLinesOfAServerMessageBecomeItsArguments)
{
    // Fetches a response that holds the given lines and returns the errors that PushServerMessage
    // makes of it. The leading line with the 7 is no argument, as the expected messages show.
    const auto pushed = [this](UINT message, const char* text) {
        DM_HANDLE response = 0;
        m_probe.ScriptReply("", {{}, std::string("7\n") + text});
        m_client.Session().ExecuteShowErrors("x", &response);
        // Throws away what the execution itself may have reported, so that only the pushed message
        // is returned.
        TakeErrors();
        PushServerMessage(message, 5, 0, &m_client.Session(), response);
        // The response is released only after the message has been pushed, because the arguments
        // are read from it.
        m_client.Session().ReleaseResponse(response);
        return TakeErrors();
    };
    // A line feed ends a piece only after the piece's first character.
    const struct
    {
        // In the second row the leading line feed stays part of the first argument. The last two
        // rows differ only in what follows Q: the line feed before Q is dropped when Q ends the
        // text, but kept when another line comes after it, and the surplus R is ignored.
        const char* text;
        const char* message;
    } cases[] = {
        {"D\nQ", "The database D cannot be detached while Q uses it."},
        {"\nD\nQ", "The database \nD cannot be detached while Q uses it."},
        {"D\n\nQ", "The database D cannot be detached while Q uses it."},
        {"D\n\nQ\nR", "The database D cannot be detached while \nQ uses it."},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(pushed(2105, text), (Errors{{message, 5, 16, 768}})) << text;
    // A verbatim message is not cut into arguments, so its line feed survives.
    EXPECT_EQ(pushed(MSG_VERBATIM, "D\nQ"), (Errors{{"D\nQ", 5, 16, 768}}));
}

TEST_F(DataObjectsBase, AProgramObjectMakesItsLikeAndShowsItsBox)
{
    // This instance stands for the class and serves as the factory for ordinary program objects.
    const ComPtr<IComponent> programClass =
        NewComponent<CProgramObject>(CProgramObject::INSTANCE_FLAGS | OBJFLAG_CLASS);
    DWORD flags = CREATE_NAMED;
    ComPtr<IComponent> program;
    ASSERT_TRUE(programClass->CreateInstance(&flags, program.Put()));
    // The new object must answer to IProgram, which proves that it is a program and not a plain
    // component.
    EXPECT_TRUE(QueryAs<IProgram>(program.Get()));

    DialogScript dialogs;
    // The answer has to be queued first, because Edit returns only after its box has been closed.
    dialogs.Answer(IDOK);
    EXPECT_TRUE(program->Edit());
    EXPECT_EQ(dialogs.ShownTexts(), std::vector<std::string>{"Called the Edit method"});
}

// These functions work on text alone and need neither a session nor the fixture.
TEST(ServerPaths, AreCutAtTheirLastSeparator)
{
    // Each check joins two results. The first input has a separator and the second, |x, has none,
    // so the bar marks where the second result begins. Only the last separator counts: a/b/c.db
    // gives c.db.
    EXPECT_EQ(StripServerDirectory("a/b/c.db") + StripServerDirectory("|x"), "c.db|x");
    // Only the last extension goes, so c.d.db keeps c.d.
    EXPECT_EQ(StripExtension("c.d.db") + StripExtension("|x"), "c.d|x");
    // A name without a directory comes back whole and not as an empty text, so a caller cannot
    // tell from the result alone that there was no directory.
    EXPECT_EQ(ServerDirectoryOf("a/b/c.db") + ServerDirectoryOf("|x"), "a/b|x");
}
} // namespace
