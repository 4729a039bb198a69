// A registered task for each test, which must leave neither an error nor a pool block behind, and a class with
// names, made the way a sibling library makes one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "include/vncore_sibling.h"
#include "standins/vnpool/testing.h"
#include "standins/vnvalue/vnvalue.h"
#include "tests/harness/error_stack.h"

using Handles = std::vector<DM_HANDLE>;
using Lines = std::vector<std::string>;

constexpr int NAMED_CLASS = DMCLASS_EXTERNAL8;

class TaskTest : public testing::Test
{
protected:
    TaskTest();
    ~TaskTest() override;

    DM_HANDLE Line(const char* string = "x") const { return DM_TextLineCreate(string, 0, task); }
    DM_HANDLE Script(const char* string) const { return DM_ScriptCreate(string, 0, task); }
    DM_HANDLE List(WORD flags, const Handles& entries = {}) const;
    DM_HANDLE OtherTask() const;

    // Everything in the task's table, public or not.
    LONG ObjectCount() const { return DM_ClassGetCount(task, DMCLASS_BASE, 0, 0); }

    // Each report loads the message library, which is slow unless it is loaded already.
    const OwnedModule messages{LoadLibraryA("VNCORER.DLL")};
    ErrorStackScope errorStack;
    const long blocksBefore = Heap_TestLiveCount();
    OwnedWindow host;
    DM_HANDLE task = 0;
};

// Notes the messages from WM_USER on that host windows get, and answers them.
struct HostLog
{
    std::vector<UINT> messages;
    Lines texts; // of the text in lParam, where it is one
    LRESULT answer = 0;
};
inline HostLog hostLog;

OwnedWindow CreateHostWindow();

DM_HANDLE CreateNamedObject(DM_HANDLE heap, const char* shortName = nullptr, const char* longName = nullptr);

Handles EntriesOf(DM_HANDLE list);
Lines LinesOf(DM_HANDLE text);
std::vector<DM_DATA> ValuesOf(DM_HANDLE list);

// The entry that a refused argument leaves.
ErrorEntry ArgumentError(WORD message, unsigned location);
