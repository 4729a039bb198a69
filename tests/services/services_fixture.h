// A task of the data manager with a server of its own to talk to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "include/vnsrv_unchecked.h"
#include "standins/vnwire/reply.h"
#include "tests/harness/error_stack.h"
#include "tests/server_fixture/test_server.h"
#include "tests/server_fixture/wire_probe.h"

using Lines = std::vector<std::string>;

// The task is registered; the server is not started.
class TaskTest : public testing::Test
{
protected:
    TaskTest();
    ~TaskTest() override;

    DM_HANDLE Text(const std::string& text) const { return DM_TextCreate(text.c_str(), 0, task); }
    DM_HANDLE Script(const std::string& text) const { return DM_ScriptCreate(text.c_str(), 0, task); }
    LONG Count(int objClass) const { return DM_ClassGetCount(task, objClass, 0, 0); }
    DM_HANDLE Heap() const { return BDM_ObjDecodeHeap(task); }

    DM_HANDLE Register(const char* connectText = "none", int kind = VDMCONNECT_PERSONAL, const char* name = nullptr);

    const ErrorStackScope errorStack;
    const OwnedWindow window;
    const DM_HANDLE task;
    WireProbe probe;
};

// The task is connected to a running personal server, and the record of texts sent is empty.
class ConnectedTest : public TaskTest
{
protected:
    void SetUp() override;

    DM_HANDLE Send(const std::string& text) const;

    // The values of the reply, as Describe gives them.
    Lines Ask(const std::string& text) const;

    DM_HANDLE AttachDemo(const std::string& options = " RO") const;

    TestServer server;
    DM_HANDLE database = 0;
};

Lines LinesOf(DM_HANDLE text);

// "12", "1.5", "NA", "fill", or the text with '|' between its lines.
std::string Describe(DM_DATA value);
Lines ValuesOf(DM_HANDLE dataList);

// One result for each row, so that rows may differ in length.
wire::Reply ReplyOf(const std::vector<std::vector<wire::Cell>>& rows);
