// The core object behind every component: its properties, children, listeners, prototype and owner.
// The component (the "outer" object) holds the core's one reference. Operations that are not overridden answer 0.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/core_forwarder.h"
#include "standins/vnwatch/core/class_definition.h"

// Only references to these appear below, so their header is not needed here.
class ByteReader;
class ByteWriter;

// Other cores and the list of living ones point straight at a core, so it must keep its address
// for life. It must also be made with new, because it ends by deleting itself.
class Core final : public CCoreForwarder, Pinned
{
public:
    // Without an outer object the core stands for itself.
    Core(IComponent* outer, DWORD flags);

    // Null for an object that is no component of this run time.
    static Core* Of(IComponent* object);

    static long CountAlive();
    static bool AnyAliveIn(HMODULE library);

    // Gives the object its class's property table. A class object also takes the class's name.
    void Define(std::shared_ptr<ClassDefinition> definition);
    // The reference is good only until the next Define, which may drop the last hold on the old
    // definition.
    const ClassDefinition& Definition() const { return *m_definition; }
    void SetEventMask(DWORD mask) { m_eventMask = mask; }
    // Kept per object and not in the definition, which is shared: hiding a property here leaves
    // other objects of the class alone.
    void HideProperty(ULONG_PTR id) { m_hiddenProperties.insert(id); }

    // core.cpp
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // Deletes at once, whatever the reference count says, so no counted pointer to the core may be
    // used afterwards.
    void STDMETHODCALLTYPE Destroy(UINT) override { delete this; }
    // This and the similar one-liners below have no work to do in the core, and answer TRUE so
    // that the caller takes the step as done.
    BOOL STDMETHODCALLTYPE Edit() override { return TRUE; }
    BOOL STDMETHODCALLTYPE Execute(ULONG_PTR) override { return TRUE; }
    BOOL STDMETHODCALLTYPE Open(ULONG_PTR) override { return TRUE; }
    BOOL STDMETHODCALLTYPE Close(ULONG_PTR) override { return TRUE; }
    BOOL STDMETHODCALLTYPE InitNew() override { return TRUE; }
    BOOL STDMETHODCALLTYPE ReleaseResources() override { return TRUE; }
    DWORD STDMETHODCALLTYPE GetFlags() override { return m_flags; }
    BOOL STDMETHODCALLTYPE SetFlags(DWORD mask, BOOL on) override;
    DWORD STDMETHODCALLTYPE GetEventMask() override { return m_eventMask; }
    BOOL STDMETHODCALLTYPE GetString(UINT which, const char** text) override;
    BOOL STDMETHODCALLTYPE GetBitmap(HBITMAP* bitmap, ULONG_PTR) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE GetModuleObject(IComponent** module) override;
    BOOL STDMETHODCALLTYPE SetModuleObject(IComponent* module) override;
    BOOL STDMETHODCALLTYPE GetParent(IComponent** parent) override;
    BOOL STDMETHODCALLTYPE GetClass(IComponent** classObject) override;
    BOOL STDMETHODCALLTYPE GetOwner(IComponent** owner) override;
    // Gives the core itself and not the outer object. Core::Of depends on this to get from a
    // component to its core.
    BOOL STDMETHODCALLTYPE Op39(IComponent** core) override;
    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;

    // core_events.cpp
    BOOL STDMETHODCALLTYPE NotifyChanged(IComponent* listener, DWORD code, DWORD mask) override;
    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override;

    // core_items.cpp
    WORD STDMETHODCALLTYPE GetCount(UINT kind) override;
    BOOL STDMETHODCALLTYPE FindById(UINT kind, ULONG_PTR id, WORD* index) override;
    BOOL STDMETHODCALLTYPE FindByName(UINT kind, const char* name, WORD* index) override;
    BOOL STDMETHODCALLTYPE GetById(UINT kind, ULONG_PTR id, void** item) override;
    BOOL STDMETHODCALLTYPE GetAt(UINT kind, WORD index, void** item) override;
    BOOL STDMETHODCALLTYPE GetByName(UINT kind, const char* name, void** item) override;
    BOOL STDMETHODCALLTYPE SetById(UINT kind, ULONG_PTR id, PropValue* value) override;
    BOOL STDMETHODCALLTYPE SetAt(UINT kind, WORD index, PropValue* value) override;
    BOOL STDMETHODCALLTYPE SetByName(UINT kind, const char* name, PropValue* value) override;
    BOOL STDMETHODCALLTYPE InsertAt(UINT kind, WORD index, ULONG_PTR, void* item) override;
    BOOL STDMETHODCALLTYPE RemoveAt(UINT kind, WORD index) override;
    BOOL STDMETHODCALLTYPE RemoveAll(UINT kind) override;
    BOOL STDMETHODCALLTYPE MoveItem(UINT kind, WORD from, WORD to) override;
    BOOL STDMETHODCALLTYPE Op66(UINT kind, ULONG_PTR id, void** item) override;
    BOOL STDMETHODCALLTYPE GetIdAt(UINT kind, WORD index, ItemId* id) override;
    BOOL STDMETHODCALLTYPE GetItemFlags(UINT kind, WORD index, WORD* flags) override;
    BOOL STDMETHODCALLTYPE SetItemFlags(UINT kind, WORD index, WORD flags) override;

    // core_children.cpp
    BOOL STDMETHODCALLTYPE MoveTo(IComponent* newOwner, WORD position) override;
    BOOL STDMETHODCALLTYPE Delete(ULONG_PTR) override;

    // core_stream.cpp
    BOOL STDMETHODCALLTYPE Load(IStream* stream, ULONG_PTR, ULONG_PTR) override;
    BOOL STDMETHODCALLTYPE Save(IStream* stream) override;

private:
    // One slot for each entry of the definition's table, at the same index. The three fields
    // describe one value and must change together: `held` decides whose owner pointer the
    // destructor clears.
    struct Property
    {
        PropertyItem item{};  // what callers see: the own value, or what the last read inherited; it owns nothing
        Variant storage;      // owns the own value
        Core* held = nullptr; // the core of an own object value

        // Without the flag, the item may still show a value, but one that a read inherited from
        // elsewhere.
        bool IsOwn() const { return item.value.flags & ITEMFLAG_HAS_VALUE; }
        // A linked object is merely pointed to; its owner pointer belongs to someone else and must
        // not be cleared from here.
        bool OwnsObject() const { return held && !(item.value.flags & ITEMFLAG_LINK); }
    };

    // `core` saves looking up the child's core again. It has to be valid for linked children as
    // well, since the destructor goes through it for every entry.
    struct Child
    {
        ChildItem item;
        ComPtr<IComponent> reference;
        Core* core;

        bool IsOwned() const { return !(item.flags & ITEMFLAG_LINK); }
    };

    // Holds no reference, so a listener must be taken out before it dies.
    struct Listener
    {
        ChildItem item; // `data` is the mask
        Core* core;
    };

    // Used only by reference in this header, so it can stay incomplete here.
    struct Image;

    // Private, so that a core cannot live on the stack or be deleted from outside: Release and
    // Destroy are the ways to end it.
    ~Core();

    // core.cpp
    bool IsClass() const { return m_flags & OBJFLAG_CLASS; }
    // The model supplies the property table and may differ from the prototype, as when an object
    // that is no class is copied. With a null prototype only the table is taken over.
    void DeriveFrom(Core* prototype, const Core& model);
    std::string QualifiedName();

    // core_properties.cpp
    const Core* HolderOfValue(WORD index) const;
    PropValue* ReadProperty(WORD index);
    bool WriteProperty(WORD index, PropValue& value);
    void ReplaceProperty(WORD index, WORD flags, WORD kind, Variant value, Core* held);
    void ResetProperty(WORD index);
    bool SetPropertyFlags(WORD index, WORD flags);
    bool CopyPropertiesTo(Core& target);
    void SetName(std::string_view name);
    // GetString lends out the characters of this text, so it has to return a string that stays in
    // the core and not a temporary one.
    const std::string& Name();

    // core_children.cpp
    bool InsertChild(WORD index, const ChildItem& item);
    void RemoveChild(WORD index);
    void MoveChild(WORD from, WORD to);
    bool SetChildFlags(WORD index, WORD flags);
    WORD FindChildByName(std::string_view name);
    // CreateInstance and Copy pass a false result on to their caller, but the target keeps what it
    // was given until then.
    bool CopyChildrenTo(Core& target);
    bool CanOwn(const Core& object) const;
    void TakeOwnership(Core& object);
    WORD OwningChildIndex(const Core& object) const;
    WORD OwningPropertyIndex(const Core& object) const;
    static void NoteRenamed();

    // core_events.cpp
    void Unsubscribe(Core& listener);
    void DropSubscriptions();

    // core_items.cpp
    ChildItem* ListedItem(UINT kind, WORD index);

    // core_stream.cpp
    bool SaveProperties(ByteWriter& writer);
    bool SaveChildren(ByteWriter& writer);
    bool Restore(Image& image);

    // Not counted: the outer object holds the core, and a counted pointer back would keep both
    // alive forever. It is never null, because the constructor puts the core itself in place of a
    // missing outer object.
    IComponent* const m_outer;
    // Starts at 1 for whoever made the core, so a single Release ends a core that nobody else has
    // taken.
    ULONG m_references = 1;
    DWORD m_flags;
    DWORD m_eventMask = 0;
    std::unordered_set<ULONG_PTR> m_hiddenProperties;
    std::list<Core*>::iterator m_placeAmongAlive;

    // Must stay declared before m_properties, whose size the constructor takes from it; members
    // are initialized in order of declaration.
    std::shared_ptr<ClassDefinition> m_definition;
    std::vector<Property> m_properties;
    std::string m_name; // these three back the texts that GetString lends
    std::string m_description;
    std::string m_qualifiedName;

    // This pointer and the reference below are set together: this one gives quick access to the
    // core, the other keeps its outer object alive.
    Core* m_prototype = nullptr;
    ComPtr<IComponent> m_prototypeReference;
    // Not counted, but kept alive through the prototypes' references. If one object is made from a
    // class and a second from the first, both have that class here.
    Core* m_class = nullptr; // the end of the chain of prototypes
    // Filled on class objects by DeriveFrom. The entries hold no references, so being listed does
    // not keep an instance alive; its destructor takes the entry out.
    std::list<ChildItem> m_instances;
    // Meaningful only while m_class is set, which the destructor tests before using it.
    std::list<ChildItem>::iterator m_placeAmongInstances;

    // Not counted. Ownership may come from a child entry or from a property that holds the object,
    // and the owner's destructor clears this in both cases.
    Core* m_owner = nullptr;
    std::vector<Child> m_children;
    int m_timesListed = 0;                               // as a child, owned or linked
    std::unordered_map<std::string, WORD> m_childByName; // upper case; covers the first m_childrenIndexed children
    size_t m_childrenIndexed = 0;
    unsigned long long m_renamesAtIndexing = 0;

    // The listeners here and the sources below are plain pointers, which is why the destructor
    // drops all subscriptions before it does anything else.
    std::vector<Listener> m_listeners;
    std::vector<Core*> m_heardSources;
    ComPtr<IComponent> m_moduleObject;
};
