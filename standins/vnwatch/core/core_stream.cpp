// Saving and loading. A frame holds the class id, then the properties and then the children, each list as entries
// that begin with a tag. An owned object is its class id and a block with whatever its own Save wrote.
#include "framework/module_app.h"
#include "framework/properties.h"
#include "standins/vnwatch/core/byte_coding.h"
#include "standins/vnwatch/core/core.h"
#include "standins/vnwatch/core/deferred_deletion.h"

namespace
{
enum class Tag : BYTE
{
    Value = 1,  // id, item flags, value kind, VARIANT
    Object = 2, // id, item flags, owned object
    Child = 3,  // item flags, owned object
};

constexpr int MAX_NESTING = 64;
int g_nesting = 0;

bool IsPersistent(IComponent* object)
{
    return !(object->GetFlags() & OBJFLAG_NO_PERSISTENCE);
}

bool PutObject(ByteWriter& writer, IComponent* object)
{
    const ClassId classId = Core::Of(object)->Definition().Id();
    const ComPtr<IStream> stream = MemoryStream();
    if (classId == 0 || !stream || !object->Save(stream.Get()))
        return false;
    const auto bytes = WrittenBytes(stream.Get());
    if (!bytes)
        return false;
    writer.Put(classId);
    writer.PutBlock(*bytes);
    return true;
}

ComPtr<IComponent> GetOwnedObject(ByteReader& reader)
{
    const auto classId = reader.Get<ClassId>();
    const ComPtr<IStream> stream = MemoryStream(reader.GetBlock());
    IEnvironment* environment = HostEnvironment();
    IComponent* classObject = nullptr;
    if (reader.Failed() || !stream || !environment || !environment->FindClass(classId, &classObject))
        return nullptr;

    DWORD flags = CREATE_NAMED | CREATE_NO_CHILDREN;
    ComPtr<IComponent> object;
    return classObject->CreateInstance(&flags, object.Put()) && object->Load(stream.Get(), 0, 0) ? object : nullptr;
}
} // namespace

// All that a frame holds. It is read whole before the object is touched, so a failed load changes nothing.
struct Core::Image
{
    struct Entry
    {
        Tag tag;
        PropId id = 0;
        WORD flags = 0;
        WORD valueKind = VALUEKIND_OBJECT;
        Variant value;
        ComPtr<IComponent> object;
    };

    bool Read(ByteReader& reader)
    {
        while (!reader.AtEnd())
        {
            Entry& entry = entries.emplace_back(Entry{reader.Get<Tag>()});
            if (entry.tag != Tag::Child)
                entry.id = reader.Get<PropId>();
            entry.flags = reader.Get<WORD>() & ~(ITEMFLAG_HAS_VALUE | ITEMFLAG_LINK);

            if (entry.tag == Tag::Value)
            {
                entry.valueKind = reader.Get<WORD>() & ~VALUEKIND_HANDED_OVER;
                entry.value = reader.GetValue();
            }
            else if (entry.tag == Tag::Object || entry.tag == Tag::Child)
                entry.object = GetOwnedObject(reader);

            if (reader.Failed() || (entry.tag != Tag::Value && !entry.object))
                return false;
        }
        return true;
    }

    std::vector<Entry> entries;
};

BOOL Core::Save(IStream* stream)
{
    const CoreCall call;
    ByteWriter writer;
    writer.Put(m_definition->Id());
    return stream && SaveProperties(writer) && SaveChildren(writer) && WriteFrame(stream, writer.Bytes());
}

bool Core::SaveProperties(ByteWriter& writer)
{
    for (WORD index = 0; index < GetCount(ITEM_PROPERTY); ++index)
    {
        // The loaded object is an instance of the class, so what came from a prototype in between is saved too.
        const PropertyDefinition& definition = m_definition->Properties()[index];
        const Core* holder = HolderOfValue(index);
        if (!definition.saved || !holder || holder == m_class)
            continue;
        const Property& property = holder->m_properties[index];
        const PropValue& record = property.item.value;
        const bool isObject = record.kind == VALUEKIND_OBJECT;
        if (isObject && !(property.OwnsObject() && IsPersistent(property.held->m_outer)))
            continue;

        writer.Put(isObject ? Tag::Object : Tag::Value);
        writer.Put(definition.id);
        writer.Put(record.flags);
        if (!isObject)
            writer.Put(record.kind);

        // A handle means nothing in a later run. An own 0 tells the class to make the object again.
        const VARIANT value = record.kind == VALUEKIND_HANDLE ? LongProp(0).value : record.value;
        if (!(isObject ? PutObject(writer, property.held->m_outer) : writer.PutValue(value)))
            return false;
    }
    return true;
}

bool Core::SaveChildren(ByteWriter& writer)
{
    for (const Child& child : std::vector(m_children))
    {
        if (!child.IsOwned() || !IsPersistent(child.item.object))
            continue;
        writer.Put(Tag::Child);
        writer.Put(child.item.flags);
        if (!PutObject(writer, child.item.object))
            return false;
    }
    return true;
}

BOOL Core::Load(IStream* stream, ULONG_PTR, ULONG_PTR)
{
    const CoreCall call;
    const ScopedValue nesting(g_nesting, g_nesting + 1);
    const auto content = stream && g_nesting <= MAX_NESTING ? ReadFrame(stream) : std::nullopt;
    if (!content)
        return FALSE;

    ByteReader reader(*content);
    Image image;
    return reader.Get<ClassId>() == m_definition->Id() && !reader.Failed() && image.Read(reader) && Restore(image);
}

bool Core::Restore(Image& image)
{
    if (!RemoveAll(ITEM_CHILD))
        return false;
    for (WORD index = 0; index < GetCount(ITEM_PROPERTY); ++index)
    {
        const Property& property = m_properties[index];
        const bool isLink = property.held && !property.OwnsObject();
        if (m_definition->Properties()[index].saved && !isLink)
            ResetProperty(index);
    }

    for (Image::Entry& entry : image.entries)
    {
        if (entry.tag == Tag::Child)
        {
            ChildItem item{.flags = entry.flags, .object = entry.object.Get()};
            if (!m_outer->InsertAt(ITEM_CHILD, INDEX_END, 0, &item))
                return false;
            continue;
        }
        // The class may have lost a property since the stream was written.
        const WORD index = m_definition->IndexOf(entry.id);
        PropValue record = entry.object ? ObjectProp(entry.object.Get(), entry.flags)
                                        : PropValue{entry.flags, entry.valueKind, 0, entry.value};
        if (index != INDEX_END && !WriteProperty(index, record))
            return false;
    }
    m_definition->ReserveInstanceName(Name());

    // The data is whole by now; an object that cannot get to work yet reports that itself.
    for (const Image::Entry& entry : image.entries)
    {
        if (entry.object)
            entry.object->InitNew();
    }
    return true;
}
