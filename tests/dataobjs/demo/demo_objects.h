// A connected client with DEMO attached and an empty project as its current object.
#pragma once

#include <gtest/gtest.h>

#include "include/dataobjs/dictionary.h"
#include "support/ole_values.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/error_stack.h"
#include "tests/server_fixture/wire_probe.h"

using Texts = std::vector<std::string>;

// The locations of the newest entries of the error stack, which is empty afterwards.
inline Locations LastErrors(size_t count)
{
    const Locations all = TakeErrorLocations();
    return {all.end() - std::min(count, all.size()), all.end()};
}

class DemoObjects : public testing::Test
{
protected:
    DemoObjects()
    {
        EXPECT_TRUE(Dictionary().AttachDatabase("DEMO", ATTACH_READ_ONLY, &m_demo));
        CompSetObject(host.Context(), CTXPROP_CURRENT_OBJECT, m_project.Get());
    }

    IDataDictionary& Dictionary() const { return *QueryAs<IDataDictionary>(host.Dictionary()); }
    IComponent* Demo() const { return m_demo; }
    IComponent* Project() const { return m_project.Get(); }

    IComponent* Object(const char* name) const
    {
        IComponent* object = nullptr;
        EXPECT_TRUE(Dictionary().GetObject(name, &object)) << name;
        return object;
    }

    ConnectedSession client{{"VNPRISM.DLL", "VNSOURCE.DLL"}};
    RunningHost& host = client.Host();
    WireProbe probe;

private:
    const ComPtr<IComponent> m_project = CompCreate(CLASSID_PROJECT, "Project");
    IComponent* m_demo = nullptr;
};
