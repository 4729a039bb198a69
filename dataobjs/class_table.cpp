/*
 * Builds the constant table from which the run time learns the library's classes. Row joins a
 * class id to its flags and to the function that creates an instance, and DataObjectClasses lends
 * the table out as a span. The table has static storage, so the span stays valid after the call.
 */
#include "dataobjs/class_table.h"

#include "dataobjs/database/database.h"
#include "dataobjs/database/database_list.h"
#include "dataobjs/dictionary/dictionary.h"
#include "dataobjs/dimension/dimension.h"
#include "dataobjs/formula/formula.h"
#include "dataobjs/dialogs/file_dialog_object.h"
#include "dataobjs/objects/iterator.h"
#include "dataobjs/objects/measures.h"
#include "dataobjs/selection/selection.h"

namespace
{
template <class Class>
constexpr ComponentClass Row(ClassId id, DWORD instanceFlags = Class::INSTANCE_FLAGS)
{
    // OBJFLAG_CLASS is added here for each row, so a class's INSTANCE_FLAGS need not contain it.
    return {id, instanceFlags | OBJFLAG_CLASS, NewComponent<Class>};
}

constexpr ComponentClass CLASSES[] = {
    Row<CDataDictionary>(CLASSID_DATA_DICTIONARY),
    Row<CDatabase>(CLASSID_DATABASE),
    Row<CDatabaseList>(CLASSID_DATABASE_LIST),
    Row<CObjectIterator>(CLASSID_OBJECTITERATOR),
    Row<CMeasure>(CLASSID_MEASURE),
    Row<CFormula>(CLASSID_FORMULA),
    Row<CSelection>(CLASSID_SELECTION),
    Row<CDimension>(CLASSID_DIMENSION),
    Row<CRelationMeasure>(CLASSID_RELATION_MEASURE),
    Row<CFileDialogObject>(CLASSID_FILEDIALOG),
};
} // namespace

std::span<const ComponentClass> DataObjectClasses()
{
    return CLASSES;
}
