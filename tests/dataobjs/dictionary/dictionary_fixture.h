// A connected client with the data objects, a record of what it sends and a script for what it shows.
#pragma once

#include <gtest/gtest.h>

#include "include/dataobjs/database_list.h"
#include "include/dataobjs/dictionary.h"
#include "support/ole_values.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/error_stack.h"
#include "tests/harness/dialogs.h"
#include "tests/server_fixture/wire_probe.h"

using Texts = std::vector<std::string>;

// Tests see the outcome of a call as a pointer, which stays null if the call sets none.
class UnconnectedDictionary : public testing::Test
{
protected:
    IComponent* Attach(const char* path, int flags = ATTACH_READ_ONLY)
    {
        IComponent* database = nullptr;
        m_dictionary->AttachDatabase(path, flags, &database);
        return database;
    }

    IComponent* Fetch(const char* name)
    {
        IComponent* object = nullptr;
        m_dictionary->GetObject(name, &object);
        return object;
    }

    bool IsAttached(const char* name)
    {
        IComponent* database = nullptr;
        return m_dictionary->FindDatabase(name, &database);
    }

    // The commands since the last take that hold the text.
    Texts TakeSent(std::string_view part = "")
    {
        Texts sent = m_probe.Sent();
        // Clears the whole record, including commands that do not hold the text. Two takes in a
        // row for different texts therefore leave the second one empty.
        m_probe.Reset();
        std::erase_if(sent, [part](const std::string& text) { return text.find(part) == text.npos; });
        return sent;
    }

    DialogScript m_dialogs;
    WireProbe m_probe;
    SessionHost m_client{{"VNPRISM.DLL", "VNSOURCE.DLL"}};
    // Taken from the client's host, so it must be declared after m_client. It is then also
    // released before the client is destroyed.
    ComPtr<IDataDictionary> m_dictionary = QueryAs<IDataDictionary>(m_client.Host().Dictionary());
};

// Starts each test connected, with an empty error stack.
class ConnectedDictionary : public UnconnectedDictionary
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_client.Connect()) << testing::PrintToString(m_client.Host().TakeShownErrors());
        ASSERT_EQ(TakeErrors(), Errors{});
        // Drops the commands that connecting itself sent, so that tests count only their own.
        m_probe.Reset();
    }
};
