// Identity, lifetime and relations of a core, and the making of instances and copies.
#include "standins/vnwatch/core/core.h"

#include <algorithm>

#include "framework/properties.h"
#include "standins/vnwatch/core/deferred_deletion.h"
#include "standins/vnwatch/lend.h"

namespace
{
// Each core enters itself on construction and leaves on destruction. A list keeps the stored
// iterators valid while other cores come and go.
std::list<Core*> g_alive;

// For the objects that belong to no class.
const std::shared_ptr<ClassDefinition> g_plainDefinition = std::make_shared<ClassDefinition>();

// An object's code lies in the same file as its table of operations.
HMODULE LibraryOf(IComponent* object)
{
    // The object's first pointer leads to its table of virtual functions. For memory mapped from a
    // module, the allocation base is the module's handle.
    MEMORY_BASIC_INFORMATION memory{};
    VirtualQuery(*reinterpret_cast<void**>(object), &memory, sizeof memory);
    return static_cast<HMODULE>(memory.AllocationBase);
}
} // namespace

Core::Core(IComponent* outer, DWORD flags)
    : m_outer(outer ? outer : this), m_flags(flags), m_placeAmongAlive(g_alive.insert(g_alive.end(), this)),
      m_definition(g_plainDefinition), m_properties(m_definition->Properties().size())
{
}

Core::~Core()
{
    // The outer object is half destroyed: all ways to it are cut before anything is released.
    DropSubscriptions();
    // The class is still alive here: the prototype reference that keeps it so is a member, and
    // members are released only after this body.
    if (m_class)
        m_class->m_instances.erase(m_placeAmongInstances);
    // A child may outlive this core through references held elsewhere, so its count and its owner
    // pointer are corrected while the child is certain to exist. Linked children are counted too,
    // but have no owner pointer to this core to clear.
    for (const Child& child : m_children)
    {
        --child.core->m_timesListed;
        if (child.IsOwned())
            child.core->m_owner = nullptr;
    }
    for (const Property& property : m_properties)
    {
        if (property.OwnsObject())
            property.held->m_owner = nullptr;
    }
    g_alive.erase(m_placeAmongAlive);
}

Core* Core::Of(IComponent* object)
{
    IComponent* core = nullptr;
    // Another implementation may answer Op39 with a core of its own; the cast turns that into
    // null.
    return object && object->Op39(&core) ? dynamic_cast<Core*>(core) : nullptr;
}

long Core::CountAlive()
{
    return static_cast<long>(g_alive.size());
}

bool Core::AnyAliveIn(HMODULE library)
{
    return std::ranges::any_of(g_alive, [&](const Core* core) { return LibraryOf(core->m_outer) == library; });
}

HRESULT Core::QueryInterface(REFIID id, void** object)
{
    *object = nullptr;
    // The core answers only for itself and hands out its own pointer, not that of the outer
    // object.
    if (id != IID_IUnknown && id != IID_IComponent)
        return E_NOINTERFACE;
    *object = ComPtr<IComponent>::Share(this).Detach();
    return S_OK;
}

ULONG Core::AddRef()
{
    return ++m_references;
}

ULONG Core::Release()
{
    // Declared before the count drops, so it outlives the deletion below. The remaining count is a
    // local copy because the member may be gone by the return.
    const CoreCall call;
    const ULONG remaining = --m_references;
    if (remaining == 0)
        delete this;
    return remaining;
}

BOOL Core::SetFlags(DWORD mask, BOOL on)
{
    // With flags 0x5 and mask 0x3, switching on gives 0x7 and switching off gives 0x4.
    m_flags = on ? m_flags | mask : m_flags & ~mask;
    return TRUE;
}

BOOL Core::GetString(UINT which, const char** text)
{
    // A text that was lent before stays valid for as long as it stays true.
    const auto keep = [](std::string& kept, const std::string& current) {
        if (kept != current)
            kept = current;
        return kept.c_str();
    };

    *text = nullptr;
    // The name already lives in a member, while the other two are computed on each call and need
    // one to live in. An unknown `which` or an unreadable description leaves the text null and
    // answers FALSE.
    if (which == STRING_NAME)
        *text = Name().c_str();
    else if (which == STRING_QUALIFIED_NAME)
        *text = keep(m_qualifiedName, QualifiedName());
    else if (std::string found; which == STRING_DESCRIPTION && CompGetStringAt(m_outer, PROPINDEX_DESCRIPTION, found))
        *text = keep(m_description, found);
    return *text != nullptr;
}

std::string Core::QualifiedName()
{
    // Works upwards through the owners: a Box in a Page in a Main gives "Main.Page.Box". An owner
    // whose qualified name is empty adds no leading dot.
    const std::string owners = m_owner ? m_owner->QualifiedName() : std::string();
    return owners.empty() ? Name() : owners + '.' + Name();
}

BOOL Core::GetBitmap(HBITMAP* bitmap, ULONG_PTR)
{
    *bitmap = nullptr;
    return FALSE;
}

BOOL Core::GetCapabilities(DWORD, int* capabilities)
{
    *capabilities = 0;
    return TRUE;
}

BOOL Core::GetModuleObject(IComponent** module)
{
    return Lend(m_moduleObject.Get(), module);
}

BOOL Core::SetModuleObject(IComponent* module)
{
    const CoreCall call;
    m_moduleObject = ComPtr<IComponent>::Share(module);
    return TRUE;
}

BOOL Core::GetParent(IComponent** parent)
{
    // The parent is the object this one was derived from, not the one that contains it; GetOwner
    // gives that.
    return Lend(m_prototypeReference.Get(), parent);
}

BOOL Core::GetClass(IComponent** classObject)
{
    return Lend(m_class ? m_class->m_outer : nullptr, classObject);
}

BOOL Core::GetOwner(IComponent** owner)
{
    return Lend(m_owner ? m_owner->m_outer : nullptr, owner);
}

BOOL Core::Op39(IComponent** core)
{
    return Lend<IComponent>(this, core);
}

void Core::Define(std::shared_ptr<ClassDefinition> definition)
{
    if (definition == m_definition)
        return;
    // Values are reset while the old table is still in place, since their indexes and types belong
    // to it. Only then may the table and the number of slots change.
    for (WORD index = 0; index < GetCount(ITEM_PROPERTY); ++index)
        ResetProperty(index);
    m_definition = std::move(definition);
    m_properties.resize(m_definition->Properties().size());
    if (IsClass())
        SetName(m_definition->Name());
}

void Core::DeriveFrom(Core* prototype, const Core& model)
{
    Define(model.m_definition);
    if (!prototype)
        return;
    m_prototype = prototype;
    m_prototypeReference = ComPtr<IComponent>::Share(prototype->m_outer);
    // A prototype that is no class passes on its own class, so m_class skips everything in
    // between.
    m_class = prototype->IsClass() ? prototype : prototype->m_class;
    if (m_class)
        m_placeAmongInstances = m_class->m_instances.insert(m_class->m_instances.end(), ChildItem{.object = m_outer});
}

BOOL Core::CreateInstance(DWORD* flags, IComponent** object)
{
    const CoreCall call;
    const DWORD options = flags ? *flags : 0;
    Core* target = object ? Of(*object) : nullptr;
    // The caller brings an object that already exists. One that has a prototype is refused, as
    // deriving it again would leave its old entry in a class's list of instances.
    if (!target || target == this || target->m_prototype)
        return FALSE;

    target->DeriveFrom(this, *this);
    // The number comes from the shared definition, so instances made from different prototypes of
    // one class do not get the same generated name.
    target->SetName(options & CREATE_NAMED ? Name() : m_definition->MakeInstanceName());
    return (options & CREATE_NO_CHILDREN) || CopyChildrenTo(*target);
}

BOOL Core::Copy(DWORD* flags, IComponent** object)
{
    const CoreCall call;
    const DWORD options = flags ? *flags : 0;
    Core* target = object ? Of(*object) : nullptr;
    if (!target || target == this || target->m_prototype)
        return FALSE;

    // The copy of a class becomes its instance, while the copy of any other object becomes its
    // sibling under the same prototype. Values set on this object would not be inherited by a
    // sibling, hence the explicit copying next.
    target->DeriveFrom(IsClass() ? this : m_prototype, *this);
    return CopyPropertiesTo(*target) && ((options & CREATE_NO_CHILDREN) || CopyChildrenTo(*target));
}
