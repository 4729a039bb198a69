/*
 * Checks what becomes of a text sent to a live server: the transmission object with its script,
 * response, log and values, and the errors left when a step fails. Send gives the transmission's
 * handle or 0, while Ask gives just the values of the reply. Errors are collected on a stack that
 * the tests empty as they read it, so an expected list covers what was raised since the last
 * reading. Lines deferred on the task travel in front of the next text and stay deferred if that
 * text is never run.
 */
#include "standins/vnpool/testing.h"
#include "support/text.h"
#include "tests/harness/files.h"
#include "tests/services/services_fixture.h"

using wire::Cell;
using wire::Type;

class Transmission : public ConnectedTest
{
protected:
    // Writes straight into the task's deferred script, so nothing reaches the server until the
    // next send.
    void Defer(const char* line) const { BDM_ScriptInsertStr(VDM_GETDEFERREDSCRIPT(dm::SlotOf(task)), -1, line, 0); }
    Lines Deferred() const { return LinesOf(VDM_GETDEFERREDSCRIPT(dm::SlotOf(task))->self); }

    // Empty statements, which the server accepts, in a text of this length.
    static std::string Filler(size_t length)
    {
        std::string text(length, ';');
        // Lines are 99 semicolons and a line break. The bound keeps a break off the very end: with
        // length 200 index 99 is changed, but 199 is not.
        for (size_t end = 99; end + 1 < length; end += 100)
            text[end] = '\n';
        return text;
    }
};

TEST_F(Transmission, OwnsItsScriptLogAndValues)
{
    // Taken before the send, so the equal count at the end shows that script, response, log and
    // values went with the transmission.
    const LONG objects = Count(DMCLASS_BASE);
    const DM_HANDLE sent = Send("show 'hello'\nfetch 7");
    ASSERT_TRUE(DM_IsXmit(sent));
    const DM_HANDLE response = DM_XmitGetResponse(sent);
    EXPECT_TRUE(DM_IsResponse(response));
    EXPECT_EQ(LinesOf(DM_ResponseGetLog(response)), Lines{"hello"});
    EXPECT_EQ(ValuesOf(DM_ResponseGetData(response)), Lines{"7"});
    EXPECT_EQ(LinesOf(DM_XmitGetScript(sent)), (Lines{"show 'hello'", "fetch 7"}));
    EXPECT_EQ(DM_XmitGetDB(sent), database);
    EXPECT_EQ(DM_XmitGetWindow(sent), window.Get());
    EXPECT_EQ(DM_ObjGetSourceCount(sent, DMCLASS_DB), 1);
    EXPECT_GT(DM_ObjGetSize(sent, TRUE), DM_ObjGetSize(sent, FALSE) + DM_ObjGetSize(response, FALSE));

    // While locked, the transmission can neither be destroyed nor lose its database; each refusal
    // returns 1 and leaves one location.
    DM_ObjLock(sent);
    EXPECT_EQ(DM_XmitDestroy(sent), 1);
    EXPECT_EQ(DM_DBDeregister(database, FALSE, VDMEND_DETACH, TRUE), 1);
    EXPECT_EQ(TakeErrorLocations(), (Locations{4403, 402}));
    DM_ObjUnlock(sent);

    // The response can go on its own. The transmission then answers 0 with an error instead of a
    // stale handle.
    EXPECT_EQ(DM_ResponseDestroy(response), 0);
    EXPECT_EQ(DM_XmitGetResponse(sent), 0u);
    EXPECT_EQ(TakeErrors(), (Errors{{"The transmission has no response.", 4701, 8, 768}}));
    EXPECT_EQ(DM_XmitDestroy(sent), 0);
    EXPECT_EQ(Count(DMCLASS_BASE), objects);

    const DM_HANDLE quiet = DM_XmitGetResponse(Send(";"));
    EXPECT_EQ(LinesOf(DM_ResponseGetLog(quiet)), Lines{"NO LOG"});
    EXPECT_EQ(DM_ResponseGetData(quiet), 0u);
}

TEST_F(Transmission, ReadsEveryItemType)
{
    probe.ScriptReply(
        "types", ReplyOf({{Cell::Boolean(true), Cell::Number(Type::Date, 5), {Type::Id, true, 0, "AB      "}, Cell{}},
                          {Cell::Integer(-4), Cell::Number(Type::Float, 1.5), Cell::Decimal(2.5)},
                          {Cell::Text("a\nb"), Cell::Missing(Type::Fill), Cell::Missing(Type::Decimal)},
                          {Cell::Text("\x1b"), Cell::Text("first"), Cell::Text("first"), Cell::Text("Z\x81rich")}}));
    // Matched by position, the date arrives as "fill" and the empty cell gives no value. The row
    // opened by "\x1b" comes ahead of all others, without that marker. Byte 0x81 is u-umlaut in
    // the OEM code page and 0xFC in the ANSI one.
    EXPECT_EQ(Ask("types"),
              (Lines{"first", "first", "Z\xFCrich", "1", "fill", "AB      ", "-4", "1.5", "2.5", "a|b", "fill", "NA"}));
}

TEST_F(Transmission, RefusesBadArguments)
{
    const DM_HANDLE text = Text("x");
    EXPECT_EQ(DM_XmitCreate(text, text, nullptr, task), 0u);
    EXPECT_EQ(DM_XmitCreate(database, database, nullptr, task), 0u);
    EXPECT_EQ(DM_XmitCreate(database, text, nullptr, text), 0u);
    EXPECT_EQ(Send(""), 0u);
    // One location for each call above: wrong database, wrong text, wrong heap, empty text.
    EXPECT_EQ(TakeErrorLocations(), (Locations{4300, 4301, 4302, 4303}));
    EXPECT_EQ(DM_GetLastError(), 4);
    EXPECT_EQ(probe.Sent(), Lines{});
}

TEST_F(Transmission, AServerErrorLeavesItsTextAndNoTransmission)
{
    EXPECT_EQ(Send("frobnicate"), 0u);
    const Errors errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(ToUpper(errors[0].text).find("FROBNICATE"), std::string::npos);
    // The text is compared with itself because its wording belongs to the server; the numbers are
    // what is checked here.
    EXPECT_EQ(errors[0], (ErrorEntry{errors[0].text, 10300, -2, 768}));
    EXPECT_EQ(DM_GetLastError(), 198);
    EXPECT_EQ(Count(DMCLASS_XMIT), 0);
    EXPECT_EQ(Ask("fetch 1"), Lines{"1"});
    EXPECT_EQ(DM_GetLastError(), 0);
}

TEST_F(Transmission, ReportsEachFailureOfTheNetwork)
{
    // The last field tells whether the deferred line survived: it stays when the query cannot be
    // opened, but is used up once execution was tried. A failure while reading results still
    // leaves a transmission, only without a response.
    const struct
    {
        NL_TEST_CALL call;
        Locations locations;
        short lastError;
        int transmissions;
        size_t stillDeferred;
    } cases[] = {
        {NL_TEST_QUERY_OPEN, {10460, 10422, 10412}, 205, 0, 1}, {NL_TEST_QUERY_EXECUTE, {10310}, 198, 0, 0},
        {NL_TEST_GET_RESULT_COUNT, {10314}, 0, 1, 0},           {NL_TEST_GET_TEXT, {10314}, 0, 1, 0},
        {NL_TEST_QUERY_CLOSE, {10422, 10412}, 205, 0, 1},
    };
    for (const auto& [call, locations, lastError, transmissions, stillDeferred] : cases)
    {
        SCOPED_TRACE(call);
        Defer(";");
        NL_TestFailCall(call, 1, NL_CONNECTION_LOST);
        // Released at the end of each pass, or the next case would count this transmission too.
        const dm::OwnedHandle sent(Send("fetch 'a'"));
        EXPECT_EQ(TakeErrorLocations(), locations);
        EXPECT_EQ(DM_GetLastError(), lastError);
        EXPECT_EQ(Count(DMCLASS_XMIT), transmissions);
        EXPECT_EQ(Count(DMCLASS_RESPONSE), 0);
        EXPECT_EQ(Deferred().size(), stillDeferred);
        // This send also carries off a line still deferred, so the next case starts with none. The
        // line ";" adds no value, hence just "a".
        EXPECT_EQ(Ask("fetch 'a'"), Lines{"a"});
    }

    NL_TestDropConnections();
    EXPECT_EQ(Ask("fetch 1"), Lines{"failed"});
    EXPECT_EQ(DM_DBDeregister(database, TRUE, VDMEND_DETACH_AND_CLOSE, TRUE), 1);
    EXPECT_EQ(DM_GetLastError(), 12);
    TakeErrors();
    // A dropped connection is not revived under the old handle; the member must hold the new one
    // before the next Ask.
    database = Register();
    EXPECT_EQ(Ask("fetch 1"), Lines{"1"});
}

TEST_F(Transmission, FailsCleanlyOnceTheServerHasDied)
{
    server.Kill();
    EXPECT_EQ(Send("fetch 1"), 0u);
    EXPECT_EQ(TakeErrorLocations(), (Locations{10460, 10422, 10412}));
    EXPECT_EQ(DM_GetLastError(), 205);
    EXPECT_EQ(Count(DMCLASS_XMIT), 0);
}

TEST_F(Transmission, SendsDeferredLinesInFrontOnceAndCapturesThem)
{
    const TemporaryDirectory directory;
    const std::string capture = directory.Path("capture.txt");
    EXPECT_EQ(DM_DBCapture(database, capture.c_str(), FALSE), 0);
    EXPECT_EQ(DM_DBCaptureWrite(database, "> "), 0);
    Defer("fetch 1");
    EXPECT_EQ(Ask("fetch '\xFC'"), (Lines{"1", "\xFC"}));
    Defer("fetch 3");
    EXPECT_EQ(Ask("fetch 4\nfetch 5"), (Lines{"3", "4", "5"}));
    EXPECT_EQ(DM_DBCapture(database, nullptr, FALSE), 0);
    EXPECT_EQ(Ask("fetch 6"), Lines{"6"});
    // "> " was written without a line end, so it runs into the first line. The file holds the text
    // as sent, with 0x81 for 0xFC, and nothing of "fetch 6", sent after capture ended.
    EXPECT_EQ(ReadWholeFile(capture), "> fetch 1\r\nfetch '\x81'\r\nfetch 3\r\nfetch 4\r\nfetch 5\r\n");

    EXPECT_EQ(DM_DBCaptureWrite(database, "late"), 1);
    EXPECT_EQ(DM_DBCapture(database, directory.Path("no\\such").c_str(), TRUE), 1);
    EXPECT_EQ(TakeErrorLocations(), (Locations{6110, 5710}));
}

TEST_F(Transmission, BecomesAProgramFrom32499Bytes)
{
    Ask(Filler(32497));
    EXPECT_EQ(probe.Sent().size(), 1u);
    probe.Reset();
    Ask(Filler(32498));
    const Lines sent = probe.Sent();
    // Opening, at least two appends and the execution: one append cannot hold the whole text.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent.front(), "CALL _DMPGMOPEN('_DMVARTMP_','_DMPGMTMP_')");
    EXPECT_TRUE(sent[1].starts_with("CALL _DMPGMAPPEND('_DMVARTMP_',';;"));
    EXPECT_EQ(sent.back(), "CALL _DMPGMEXEC('_DMVARTMP_','_DMPGMTMP_')");
}

TEST_F(Transmission, ALongScriptOfApostrophesAndBackslashesArrivesUnchanged)
{
    std::string literal, value;
    for (int pair = 0; pair < 40; ++pair)
    {
        // Five characters that the server reads as three: an apostrophe, a backslash and the
        // letter n.
        literal += R"(\'\\n)";
        value += R"('\n)";
    }
    std::string script;
    Lines expected;
    while (script.size() < 200000)
    {
        // The running number makes a lost, doubled or swapped line show up.
        script += Format("fetch '%s%zu'\n", literal.c_str(), expected.size());
        expected.push_back(value + std::to_string(expected.size()));
    }
    EXPECT_EQ(Ask(script), expected);
    for (const std::string& command : probe.Sent())
        EXPECT_LT(command.size(), 32499u);
}

TEST_F(Transmission, NeverRunsAProgramThatDidNotArriveWhole)
{
    Defer(";");
    probe.ScriptReply("_DMPGMAPPEND", {.message = "No room.", .failed = true});
    EXPECT_EQ(Send(Filler(40000)), 0u);
    EXPECT_EQ(TakeErrorLocations(), (Locations{10300, 10431, 10411}));
    // Without line breaks the text fails at 10452 instead of with the server's error 10300.
    EXPECT_EQ(Send(std::string(40000, ';')), 0u);
    EXPECT_EQ(TakeErrorLocations(), (Locations{10452, 10431, 10411}));
    for (const std::string& command : probe.Sent())
        EXPECT_FALSE(command.starts_with("CALL _DMPGMEXEC"));
    EXPECT_EQ(Deferred(), Lines{";"});
}

TEST_F(Transmission, KeepsItsSendBufferBeyondTheHeapOfTheFirstSend)
{
    const DM_HANDLE heap = DM_HeapCreate(task, 1000);
    VDM_CTRL_struct& control = *VDM_GETCTRLPTR(dm::SlotOf(task));
    // Drops the present buffer so that the next send, made on the short-lived heap, has to create
    // it.
    dm::FreeBlock(std::exchange(control.sendBuffer, 0));
    EXPECT_NE(DM_XmitCreate(database, Text("fetch 1"), nullptr, heap), 0u);
    EXPECT_EQ(DM_HeapDestroy(heap, FALSE), 0);
    EXPECT_NE(Heap_GetAddress(control.sendBuffer), nullptr);
    EXPECT_EQ(Ask("fetch 2"), Lines{"2"});
}

TEST_F(Transmission, WithoutMemoryFailsLoudlyAndLeavesNothing)
{
    const DM_HANDLE path = Text("fetch 'a'\nfetch 'b\\nc'");
    const auto work = [&] {
        const dm::OwnedHandle sent(DM_XmitCreate(database, path, nullptr, task));
        const dm::OwnedHandle file(AttachDemo());
        return sent && VDM_XMITGETRESPONSE(VDM_ISXMIT(sent.Get())) && file;
    };
    ASSERT_TRUE(work());
    const LONG objects = Count(DMCLASS_BASE);
    for (long failing = 1;; ++failing)
    {
        Heap_TestFailAllocation(failing);
        const bool done = work();
        // Disarms the failure before the checks below allocate anything. A true result ends the
        // loop: work has then run through without reaching the failing allocation.
        if (Heap_TestFailAllocation(0))
            break;
        EXPECT_TRUE(!TakeErrors().empty() || done) << failing;
        ASSERT_EQ(Count(DMCLASS_BASE), objects) << failing;
    }
}
