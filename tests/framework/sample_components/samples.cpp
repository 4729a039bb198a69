/*
 * Implements the sample library: a box with a computed property, a guarded one and change events,
 * and an empty session class for the host. FindClass matches the requested name or number against
 * a table and registers the class, whose constructor then attaches the definition. Reads and
 * writes of a box's properties pass through its hooks: one may answer or refuse a request before
 * the base class acts, another announces a change after it. The stamp and the count of events lie
 * in plain fields, which the hooks and the property store know nothing of.
 */
#include "framework/framework.h"
#include "support/module.h"
#include "tests/framework/sample_components/box.h"

namespace
{
constexpr WORD BOX_DEFINITION = 5000;
constexpr WORD SESSION_DEFINITION = 5001;

class CBox : public CComponent
{
public:
    CBox(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override
    {
        // The template argument makes the new object a CBox. A plain CComponent would lack the
        // hooks and the IBox part.
        return CreateInstanceAs<CBox>(0, flags, object);
    }

    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override
    {
        if (!CopyAs<CBox>(0, flags, object))
            return FALSE;
        // The cast holds because CopyAs has just made the object as a CBox. The count of changes
        // heard is not carried over.
        static_cast<CBox*>(*object)->m_stamp = m_stamp;
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE OnBeforeGet(UINT, WORD index, void** item, int* proceed) override
    {
        if (PropertyIdAt(index) != BOXPROP_AREA)
            return TRUE;
        // Reading the width in the ordinary way also finds an inherited or default one: a default
        // of 5 gives 25. The caller receives a pointer to m_area, which the next read of the area
        // overwrites.
        const long width = CompLong(this, BOXPROP_WIDTH);
        m_area = LongProp(width * width);
        *item = &m_area;
        *proceed = FALSE;
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE OnBeforeSet(UINT, WORD index, PropValue* value, int* proceed) override
    {
        *proceed = PropertyIdAt(index) != BOXPROP_WIDTH || PropToLong(*value) >= 0;
        // Only a negative width is refused; 0 passes, and so does whatever is written to the other
        // properties. The event follows in OnAfterSet, so a refused value is never announced.
        return *proceed;
    }

    BOOL STDMETHODCALLTYPE OnAfterSet(UINT, WORD index, PropValue*) override
    {
        if (PropertyIdAt(index) != BOXPROP_WIDTH)
            return TRUE;
        EventRecord event{.event = EVENT_TO_HANDLERS | EVENT_NOTIFICATION,
                          .sender = this,
                          .value = EVENTKIND_PROPERTY,
                          .data = BOXPROP_WIDTH};
        // The event goes through the box's own HandleEvent first, and the base class passes it on
        // to the handlers.
        return HandleEvent(&event);
    }

    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override
    {
        // The box's own width changes come through here too, and the test of the sender keeps them
        // out of the count.
        if (event->sender != this && event->data == BOXPROP_WIDTH)
            ++m_changesHeard;
        return CComponent::HandleEvent(event);
    }

    BOOL STDMETHODCALLTYPE InitNew() override
    {
        // The lid must be in place by now, so this has to run after the properties are loaded. A
        // lid that is set later is not listened to until InitNew runs again.
        if (IComponent* lid = CompObject(this, BOXPROP_LID))
            lid->NotifyChanged(this, 0, EVENT_NOTIFICATION);
        return CComponent::InitNew();
    }

    BOOL STDMETHODCALLTYPE Save(IStream* stream) override
    {
        // The stamp follows the data of the base class, and Load has to read the two in the same
        // order.
        return CComponent::Save(stream) && SUCCEEDED(stream->Write(&m_stamp, sizeof m_stamp, nullptr));
    }

    BOOL STDMETHODCALLTYPE Load(IStream* stream, ULONG_PTR a, ULONG_PTR b) override
    {
        ULONG read = 0;
        // A stream may report success although it delivered fewer bytes than asked for, so the
        // number of bytes read is checked as well.
        return CComponent::Load(stream, a, b) && SUCCEEDED(stream->Read(&m_stamp, sizeof m_stamp, &read)) &&
               read == sizeof m_stamp;
    }

private:
    class BoxPart;

    // Holds the computed area between calls, since OnBeforeGet hands out its address and a local
    // variable would be gone by then.
    PropValue m_area{};
    short m_stamp = 0;
    long m_changesHeard = 0;
};

// Being nested in CBox, the part can reach the private fields of its owner. It keeps no state
// itself, so all callers see the same stamp and count.
class CBox::BoxPart : public InterfacePart<IBox, CBox>
{
public:
    using InterfacePart::InterfacePart;

    short STDMETHODCALLTYPE GetStamp() override { return Owner().m_stamp; }
    long STDMETHODCALLTYPE CountChangesHeard() override { return Owner().m_changesHeard; }

    BOOL STDMETHODCALLTYPE SetStamp(short stamp) override
    {
        Owner().m_stamp = stamp;
        return TRUE;
    }
};

CBox::CBox(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_HAS_CLASS_NUMBER)
{
    AddPart<BoxPart>(*this, IID_IBox);
    CreateDispatchPart();
    // The definition and the event source are set up once, by the class object; instances skip
    // both.
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(ThisModule(), BOX_DEFINITION);
        CreateEventSourcePart();
    }
}

// Something for the host to make its database session of.
class CEmptySession : public CComponent
{
public:
    CEmptySession(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CComponent(outer, mapOut, flags)
    {
        // No test of the flags is needed here, as the table below registers this class as one
        // without instances.
        RegisterClass(ThisModule(), SESSION_DEFINITION);
    }
};

class CSampleApp : public CModuleApp
{
public:
    BOOL FindClass(TextOrId name) override
    {
        static constexpr ComponentClass CLASSES[] = {
            {CLASSID_BOX, OBJFLAG_CLASS, NewComponent<CBox>},
            {CLASSID_DATABASE_SESSION, OBJFLAG_CLASS | OBJFLAG_NO_INSTANCES, NewComponent<CEmptySession>},
        };
        return RegisterClasses(name, CLASSES);
    }
};

// Constructed when the library is loaded, before the host asks it for a class.
CSampleApp g_app;
} // namespace
