/*
 * Gives two kinds of measure their class identity, automation methods and picture, and leaves the
 * rest to CMeasureBase. The constructors add the interface parts to every object, while
 * registration, the event source and the automation part are for the class object alone. Each
 * class has one picture, which GetBitmap lends to its objects.
 */
#include "dataobjs/objects/measures.h"

#include "dataobjs/automation/adapters.h"

namespace
{
constexpr UINT IDB_MEASURE = 5700;
constexpr UINT IDB_RELATION = 5704;

ClassBitmap g_measureBitmap(IDB_MEASURE);
ClassBitmap g_relationBitmap(IDB_RELATION);

// Its owner is typed as the common base class, so the same part serves both measure classes. The
// calls need their leading ::, or they would find the members themselves.
class CMeasureIface : public InterfacePart<IMeasure, CMeasureBase>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE GetDimensions(IComponent** iterator) override { return ::GetDimensions(&Owner(), iterator); }
    BOOL STDMETHODCALLTYPE GetFormatIterator(IComponent** iterator) override
    {
        return ::GetFormatIterator(&Owner(), iterator);
    }
};

// IMeasure adds no operation to IMeasureCommon.
using CRelationMeasureIface = CMeasureIface;
} // namespace

CMeasure::CMeasure(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CMeasureBase(outer, mapOut, flags)
{
    AddPart<CMeasureIface>(*this, IID_IMeasure, IID_IMeasureCommon, IID_IHasDimensions);
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(ResourceLibraryHandle(), RES_MEASURE);
        CreateEventSourcePart();
        AddPart<CMeasureAuto>(*this, CLSID_Measure, IID_IAutomationMethods);
    }
}

CMeasure::~CMeasure()
{
    // Instances come and go while others still use the shared picture, so just the class object
    // may free it.
    if (IsClassObject())
        g_measureBitmap.Free();
}

BOOL CMeasure::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CMeasure>(INSTANCE_FLAGS, flags, object);
}

BOOL CMeasure::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CMeasure>(INSTANCE_FLAGS, flags, object);
}

BOOL CMeasure::GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved)
{
    // The shared picture is loaded and lent only when the base class has none to give.
    return CMeasureBase::GetBitmap(bitmap, reserved) || g_measureBitmap.Lend(bitmap);
}

BOOL CMeasure::GetClassID(GUID* id)
{
    *id = CLSID_Measure;
    return TRUE;
}

CRelationMeasure::CRelationMeasure(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CMeasureBase(outer, mapOut, flags)
{
    // Unlike CMeasure, this class does not list IID_IMeasure, so the part is offered under the
    // common interfaces alone, although it is the same implementation.
    AddPart<CRelationMeasureIface>(*this, IID_IMeasureCommon, IID_IHasDimensions);
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(ResourceLibraryHandle(), RES_RELATION_MEASURE);
        CreateEventSourcePart();
        AddPart<CRelationMeasureAuto>(*this, CLSID_RelationMeasure, IID_IAutomationMethods);
    }
}

CRelationMeasure::~CRelationMeasure()
{
    // The same rule as for CMeasure, applied to the relation's own picture.
    if (IsClassObject())
        g_relationBitmap.Free();
}

BOOL CRelationMeasure::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CRelationMeasure>(INSTANCE_FLAGS, flags, object);
}

BOOL CRelationMeasure::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CRelationMeasure>(INSTANCE_FLAGS, flags, object);
}

BOOL CRelationMeasure::GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved)
{
    return CMeasureBase::GetBitmap(bitmap, reserved) || g_relationBitmap.Lend(bitmap);
}

BOOL CRelationMeasure::GetClassID(GUID* id)
{
    *id = CLSID_RelationMeasure;
    return TRUE;
}
