/*
 * Gathers the names of the dimensions and variables that a measure, or a folder of measures,
 * needs, and fetches the dimension objects from the data dictionary. CollectMeasureDimensions
 * drives the work: it extends both lists from the measures, cuts out the dimension names that are
 * new, resolves those into a folder and then extends the lists again from the objects in it. The
 * lists belong to the caller and carry over from one call to the next, so later measures add only
 * what is not listed yet. Names are appended at the end, and the cutting depends on that.
 */
#include "cube/cube/measure_dimensions.h"

#include <limits>

#include "cube/cube/messages.h"
#include "cube/data_dictionary.h"
#include "cube/server_text.h"
#include "framework/framework.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/measure.h"

namespace
{
constexpr char FORMAT_VARIABLES[] = "VN_MSNUMFORMAT\nVN_DDFORMATVAR";

void AddName(std::string& list, const std::string& name)
{
    // Several measures can share a dimension. One line a name matters because the number of names
    // is later used as the number of objects in the folder.
    if (!FindLine(list, name))
        AppendLine(list, name);
}

bool ReadMeasureName(IComponent* measure, std::string& name)
{
    short kind = 0;
    const char* text = nullptr;
    if (!measure)
        return Fail(MSG_MISSING_ARGUMENT, 8152);
    if (!CompReadShort(measure, OBJPROP_CLASS_NUMBER, &kind))
        return Fail(MSG_NO_OBJECT_KIND, 8153);
    if (kind != OBJKIND_MEASURE && kind != OBJKIND_FORMULA && kind != OBJKIND_RELATION)
        return Fail(MSG_NOT_A_MEASURE, 8154);
    if (!measure->GetString(STRING_NAME, &text) || !text)
        return Fail(MSG_MEASURE_WITHOUT_NAME, 8155);
    name = text;
    return true;
}

bool AddDimensionNames(IComponent* measure, std::string& dimensions)
{
    short count = 0;
    const PropValue* members = nullptr;
    // If the count cannot be read, the members stay null, so both failures end in the same error.
    if (CompReadShort(measure, SRVPROP_MEMBER_COUNT, &count))
        members = CompProperty(measure, SRVPROP_MEMBERS);
    if (!members)
        return Fail(MSG_CANNOT_READ_PROPERTY, 8157);

    const auto names = SafeArrayTexts(members->value.vt & VT_ARRAY ? members->value.parray : nullptr);
    // A count below the array's size is fine: 2 with three texts adds the first two. A negative
    // count turns into a large WORD, -1 into 65535, and a shorter array fails here.
    if (names.size() < static_cast<WORD>(count))
        return Fail(MSG_NO_MEMBER_TO_REMOVE, 8158);
    for (WORD index = 0; index < static_cast<WORD>(count); ++index)
        AddName(dimensions, names[index]);
    return true;
}

bool AddMeasureNames(IComponent* source, bool isFolder, std::string& dimensions, std::string& variables)
{
    const std::vector<IComponent*> measures = isFolder ? CompChildren(source) : std::vector{source};
    if (measures.empty())
        return Fail(MSG_CANNOT_READ_CHILD, 8151);
    // An empty dimension list marks the first call. Both lists are then set rather than extended,
    // which puts the measure dimension in the first line.
    if (dimensions.empty())
    {
        dimensions = MEASURE_DIMENSION_NAME;
        variables = FORMAT_VARIABLES;
    }

    // The position in the folder, not the number of the pass. With A, B and C, where B is listed
    // already, B is removed at 1 and C is then found at 1 as well. The loop runs over a separate
    // vector, so a removal does not disturb it.
    WORD index = 0;
    for (IComponent* measure : measures)
    {
        std::string name;
        if (!ReadMeasureName(measure, name))
            return false;
        if (FindLine(variables, name))
        {
            // A measure that came alone stays where it is, even if it is listed already.
            if (measures.size() > 1 && !CompRemoveChildAt(source, index))
                return Fail(MSG_CANNOT_REMOVE_CHILD, 8156);
            continue;
        }
        AppendLine(variables, name);
        AddName(variables, CompString(measure, MEASPROP_FORMAT_VARIABLE));
        if (!AddDimensionNames(measure, dimensions))
            return false;
        ++index;
    }
    return true;
}

// A single name gives a folder too, so that callers have one case.
ComPtr<IComponent> ResolveDimensions(const std::string& names)
{
    const ComPtr<IComponent> resolved = ResolveDataRarizad(names);
    // With several names the result is a folder already, and a null result is passed on as it is.
    // Only a single object still needs the wrapping.
    if (!resolved || NamesOf(names).size() > 1)
        return resolved;
    const ComPtr<IComponent> folder = CompCreate(CLASSID_FOLDER);
    return CompAddChildLink(folder.Get(), resolved.Get()) ? folder : Failed(MSG_FOLDER_NOT_MADE, 8102);
}

bool AddAttributeNames(IComponent* folder, size_t count, std::string& dimensions, std::string& variables)
{
    for (size_t index = 0; index < count; ++index)
    {
        IComponent* dimension = nullptr;
        // A folder counts its children in a WORD.
        if (index > std::numeric_limits<WORD>::max() || !CompGetChildAt(folder, static_cast<WORD>(index), &dimension))
            return Fail(MSG_CANNOT_READ_CHILD, 8160);
        // These names are added after the new dimensions were resolved, so they extend the lists
        // but bring no object into the folder.
        AddName(dimensions, CompString(dimension, DIMPROP_LIMIT_TARGET));
        for (const PropId id : {DIMPROP_LABEL_VARIABLE, DIMPROP_ATTRIBUTE_VARIABLE, DIMPROP_DRILL_VARIABLE})
            AddName(variables, CompString(dimension, id));
    }
    return true;
}
} // namespace

ComPtr<IComponent> ResolveDataRarizad(std::string_view list)
{
    const ComPtr<IDataDictionary> dictionary = GetDataDictionary();
    if (!dictionary)
        return Failed(MSG_NO_DICTIONARY, 8100);

    const std::vector<std::string> names = NamesOf(list);
    if (names.size() <= 1)
    {
        IComponent* object = nullptr;
        if (!dictionary->GetObject(names.empty() ? "" : names[0].c_str(), &object) || !object)
            return Failed(MSG_OBJECT_NOT_FOUND, 8101);
        return ComPtr<IComponent>::Share(object);
    }

    const ComPtr<IComponent> folder = CompCreate(CLASSID_FOLDER);
    if (!folder)
        return Failed(MSG_FOLDER_NOT_MADE, 8102);
    // The count is passed on as a WORD and has to stay below the INDEX_END marker.
    if (names.size() >= INDEX_END)
        return Failed(MSG_OUT_OF_MEMORY, 8103);
    // The pointers lead into the strings of `names`, which must stay unchanged until the
    // dictionary call returns.
    std::vector<const char*> texts;
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    if (!dictionary->GetRarizad(static_cast<WORD>(texts.size()), folder.Get(), texts.data()))
        return Failed(MSG_OBJECT_NOT_FOUND, 8104);
    return folder;
}

bool CollectMeasureDimensions(IComponent* measure, ComPtr<IComponent>& newDimensions, std::string& dimensions,
                              std::string& variables)
{
    short kind = 0;
    if (!CompReadShort(measure, OBJPROP_CLASS_NUMBER, &kind))
        return Fail(MSG_NO_OBJECT_KIND, 8150);
    const bool isFolder = kind == 0;
    const bool several = isFolder && measure->GetCount(ITEM_CHILD) > 1;
    // The length before anything is appended. Everything past it is what this call added.
    const size_t known = dimensions.size();
    if (!AddMeasureNames(measure, isFolder, dimensions, variables))
        return false;

    const std::string added = dimensions.substr(known);
    const size_t count = NamesOf(added).size();
    // Success without new dimensions: the caller's pointer is left as it was.
    if (count == 0)
        return true;
    newDimensions = ResolveDimensions(added);
    if (!newDimensions)
        return Fail(MSG_DIMENSIONS_NOT_RESOLVED, 8159);
    if (!AddAttributeNames(newDimensions.Get(), count, dimensions, variables))
        return false;

    // Several measures go innermost across; a measure with one dimension goes down.
    const bool oneDimension = count == 2;
    if (known == 0 && (several || oneDimension) && !newDimensions->MoveItem(ITEM_CHILD, 0, 1))
        return Fail(MSG_MEASURE_DIMENSION_NOT_MOVED, 8161);
    return true;
}
