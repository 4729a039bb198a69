// A connection to a fresh server, with DEMO attached for writing.
#pragma once

#include <gtest/gtest.h>

#include "tests/server_fixture/test_server.h"
#include "tests/server_fixture/wire_probe.h"

class DemoTest : public testing::Test
{
protected:
    struct Exchange
    {
        std::string text;
        std::string answer;
    };

    void SetUp() override { ASSERT_EQ(Ask("DTB ATTACH demo RW"), ""); }

    std::string Ask(const std::string& text) const { return connection.Ask(text); }

    // In order, so that later ones see what earlier ones did.
    void Converse(std::initializer_list<Exchange> exchanges) const
    {
        for (const auto& [text, answer] : exchanges)
            EXPECT_EQ(Ask(text), answer) << text;
    }

    TestServer server;
    ServerConnection connection{server.Binding()};
};
