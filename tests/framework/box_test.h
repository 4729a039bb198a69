// The fixture of the tests that work on the sample library's boxes.
#pragma once

#include <gtest/gtest.h>

#include "tests/host_fixture/running_host.h"
#include "tests/framework/sample_components/box.h"

using Names = std::vector<std::string>;

class BoxTest : public testing::Test
{
protected:
    static ComPtr<IComponent> NewBox(const char* name = nullptr) { return CompCreate(CLASSID_BOX, name); }

    // The parent holds the only reference.
    static IComponent* AddBox(IComponent* parent, const char* name)
    {
        // This reference ends with the function, so the returned pointer is good only for as long
        // as the parent keeps the child.
        const ComPtr<IComponent> box = NewBox(name);
        EXPECT_TRUE(CompAddChild(parent, box.Get()));
        return box.Get();
    }

    // The flags are a copy of the caller's, so whatever CreateInstance writes back to them is
    // lost.
    static ComPtr<IComponent> InstanceOf(IComponent* prototype, DWORD flags = 0)
    {
        ComPtr<IComponent> instance;
        EXPECT_TRUE(prototype->CreateInstance(&flags, instance.Put()));
        return instance;
    }

    static IComponent* OwnerOf(IComponent* object)
    {
        IComponent* owner = nullptr;
        object->GetOwner(&owner);
        return owner;
    }

    static IComponent* ParentOf(IComponent* object)
    {
        IComponent* parent = nullptr;
        object->GetParent(&parent);
        return parent;
    }

    static bool HasOwnValue(IComponent* object, PropId id)
    {
        WORD flags = 0;
        // Item flags are looked up by index and not by id, hence the translation first.
        EXPECT_TRUE(object->GetItemFlags(ITEM_PROPERTY, CompPropertyIndex(object, id), &flags));
        return flags & ITEMFLAG_HAS_VALUE;
    }

    long Alive() const { return host.Control().CountObjects(); }

    // The order of these members matters: the host must run before the first box can be created,
    // and, being destroyed last, it outlives the reference in held.
    RunningHost host{{SAMPLES_LIBRARY}};
    const ComPtr<IComponent> held = NewBox("Crate");
    IComponent* const box = held.Get();
};
