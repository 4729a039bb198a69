#include <gtest/gtest.h>

#include "cube/component_base.h"
#include "include/cube/edge.h"
#include "support/module.h"
#include "tests/host_fixture/running_host.h"

namespace
{
// A member of the family that records what it is told.
class CMember : public CCubeComponentBase
{
public:
    CMember(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CCubeComponentBase(outer, mapOut, flags)
    {
        Map().Add(IID_IEdge, this);
    }

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override
    {
        return CreateInstanceAs<CMember>(0, flags, object);
    }

    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override
    {
        heard.push_back(reinterpret_cast<NotifyRecord*>(event->data)->code);
        return CCubeComponentBase::HandleEvent(event);
    }

    WORD Written() { return CompShort(this, CUBEPROP_STATE); }

    using CCubeComponentBase::m_state;
    std::vector<WORD> heard;
};

class CubeFamily : public testing::Test
{
protected:
    CMember& NewMember(IComponent* owner = nullptr)
    {
        DWORD flags = 0;
        m_class->CreateInstance(&flags, m_members.emplace_back().Put());
        CompAddChild(owner, m_members.back().Get());
        return static_cast<CMember&>(*m_members.back());
    }

    RunningHost m_host;
    IComponent* m_class = m_host.AddClass<CMember>("class 3001 Member\n0x20000001 State short");
    std::vector<ComPtr<IComponent>> m_members;
};
} // namespace

TEST_F(CubeFamily, MarksChangeTheirOwnBitsAndStatesTravelWithoutTheirSteeringBit)
{
    CMember& owner = NewMember();
    CMember& child = NewMember(&owner);
    const struct
    {
        BOOL (CCubeComponentBase::*mark)();
        WORD before;
        WORD written;
    } cases[] = {
        {&CMember::MarkDefinitionChanged, 0x0006, 0x4001}, {&CMember::MarkSelectionChanged, 0x0007, 0x4001},
        {&CMember::MarkFrameChanged, 0x0007, 0x4003},      {&CMember::MarkLimitTested, 0x0002, 0x4082},
        {&CMember::MarkEvaluated, 0x4005, 0xC006},
    };
    for (const auto& [mark, before, written] : cases)
    {
        child.m_state = before;
        EXPECT_TRUE((child.*mark)());
        EXPECT_EQ(child.Written(), written);
    }
    owner.PropagateStateToChildren(0x4003);
    child.PropagateStateToOwner(0x8002);
    EXPECT_EQ(child.Written(), 0x0003);
    EXPECT_EQ(owner.Written(), 0x0002);
}

TEST_F(CubeFamily, ANotificationReachesEveryOwnerAndTheirListenersOnce)
{
    CMember& cube = NewMember();
    CMember& edge = NewMember(&cube);
    CMember& node = NewMember(&edge);
    CMember& listener = NewMember();
    cube.NotifyChanged(&listener, 0, EVENT_CHANGED);

    int scriptEvents = 0;
    m_host.onScriptEvent = [&](IComponent*, DWORD event, IDispatch*, short*) {
        scriptEvents += event == EVT_DATA_SOURCE_SET;
    };
    m_host.Control().SetEventMask(&node, EVENTMASK_SCRIPTS);
    EXPECT_TRUE(node.NotifyDataSource(nullptr));
    EXPECT_EQ(scriptEvents, 1);
    for (const CMember* member : {&edge, &cube, &listener})
        EXPECT_EQ(member->heard, std::vector{CN_DATA_SOURCE_SET});
}

TEST(CubeLibrary, KeepsItsResourcesUntilTheLastDetachment)
{
    {
        const RunningHost host({"VNPRISM.DLL"});
        ComPtr<IModule> library;
        FindExport<ModuleEntry>(GetModuleHandleA("VNPRISM.DLL"), MODULE_ENTRY_NAME)(IID_IModule, library.PutVoid());
        EXPECT_EQ(library->Attach(GetModuleHandleA(HOST_LIBRARY_NAME)), 2);
        EXPECT_EQ(library->Detach(), 1);

        HINSTANCE resources = nullptr;
        EXPECT_TRUE(CompCreate(CLASSID_REMOTE_QUERY)->GetResourceHandle(&resources));
        EXPECT_EQ(resources, GetModuleHandleA("VNPRISMR.DLL"));
    }
    EXPECT_EQ(GetModuleHandleA("VNPRISMR.DLL"), nullptr);
}
