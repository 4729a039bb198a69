#include "dataobjs/selection/sort_description.h"

#include "dataobjs/host_access.h"
#include "include/dataobjs/dimension.h"
#include "standins/vnlocale/vnlocale.h"
#include "standins/vnpicklg/vnpicklg.h"
#include "support/module.h"
#include "support/ole_values.h"

namespace
{
constexpr int DESCRIPTION_SIZE = 1000;

struct MeasureLabels
{
    std::string measure;
    std::vector<std::string> dimensions;
    std::vector<std::string> values;
};

long SortCode(const SortSettings& sort)
{
    const long descending = sort.direction == SORT_ASCENDING ? 0 : 1;
    switch (sort.kind)
    {
    case SORT_KIND_NAME:
    case SORT_KIND_LEVEL:
        return SORT_CODE_NAME + descending;
    case SORT_KIND_ORIGINAL:
        return SORT_CODE_ORIGINAL + descending;
    case SORT_KIND_MEASURE:
        return SORT_CODE_MEASURE + descending;
    case SORT_KIND_HIERARCHY:
        return SORT_CODE_HIERARCHY + descending;
    case SORT_KIND_TIME:
        return SORT_CODE_TIME + descending;
    default:
        return SORT_CODE_UNKNOWN;
    }
}

std::string DimensionLabel(IComponent* dimension, short labelKind, const std::string& selectionName)
{
    std::string label = selectionName;
    if (labelKind != LABEL_KIND_VALUE)
        label = CompString(dimension, labelKind == LABEL_KIND_LONG ? OBJPROP_DESCRIPTION : DIMPROP_SHORT_NAME);
    return label.empty() ? CompString(dimension, OBJPROP_NAME) : label;
}

std::string HierarchyLabel(IComponent* object, const std::string& hierarchy)
{
    const ComPtr<IDimension> dimension = QueryAs<IDimension>(object);
    if (!dimension || !NamesHierarchy(hierarchy))
        return {};
    const long count = CompLong(object, DIMPROP_HIERARCHY_COUNT);
    const char* text = nullptr;
    for (WORD index = 0; index < count && dimension->GetHierarchyName(index, &text); ++index)
    {
        if (hierarchy == text)
            return dimension->GetHierarchyLabel(index, &text) ? text : "";
    }
    return {};
}

// The value itself when it has no label.
std::string ValueLabel(IComponent* object, short labelKind, const std::string& value)
{
    Variant name = Variant::Text(value);
    Bstr label;
    if (const ComPtr<IDimension> dimension = QueryAs<IDimension>(object))
        dimension->GetValueLabel(labelKind, &name, label.Put());
    return SysStringLen(label.Get()) > 0 ? BstrText(label.Get()) : value;
}

std::optional<MeasureLabels> LabelsOfMeasureSort(const SortSettings& sort, const std::string& selectionName)
{
    if (sort.measure.empty() || !sort.qualifiers || !HostDictionary())
        return std::nullopt;
    MeasureLabels labels;
    labels.measure = ValueLabel(DictionaryObject(MEASURE_DIMENSION_NAME), sort.labelKind, sort.measure);
    for (const SortQualifier& qualifier : *sort.qualifiers)
    {
        IComponent* dimension = DictionaryObject(qualifier.dimension);
        if (!dimension)
            return std::nullopt;
        labels.dimensions.push_back(DimensionLabel(dimension, sort.labelKind, selectionName));
        labels.values.push_back(ValueLabel(dimension, sort.labelKind, qualifier.value));
    }
    return labels;
}

std::vector<const char*> NullTerminated(const std::vector<std::string>& texts)
{
    std::vector<const char*> list;
    for (const std::string& text : texts)
        list.push_back(text.c_str());
    list.push_back(nullptr);
    return list;
}

std::optional<std::string> PutIntoWords(const SortRecord& record)
{
    const OwnedModule library(INTGetLibHandle(PICKLG_LIBRARY));
    const auto describe = FindExport<decltype(&SortDescFillBuf)>(library.Get(), PICKLG_SORT_DESCRIPTION);
    char text[DESCRIPTION_SIZE + 1] = "";
    if (!describe || !describe(&record, text, DESCRIPTION_SIZE))
        return std::nullopt;
    return text;
}
} // namespace

std::optional<std::string> DescribeSort(const SortSettings& sort, const std::string& selectionName)
{
    IComponent* dimension = DictionaryObject(sort.dimension);
    const std::string dimensionLabel = dimension ? DimensionLabel(dimension, sort.labelKind, selectionName) : "";
    const std::string contextLabel = HierarchyLabel(dimension, sort.context);
    SortRecord record{.kind = sort.kind,
                      .code = SortCode(sort),
                      .dimensionLabel = dimensionLabel.c_str(),
                      .contextLabel = contextLabel.c_str(),
                      .labelKind = sort.labelKind};
    if (sort.kind != SORT_KIND_MEASURE)
        return PutIntoWords(record);

    const std::optional<MeasureLabels> labels = LabelsOfMeasureSort(sort, selectionName);
    if (!labels)
        return std::nullopt;
    const std::vector<const char*> dimensions = NullTerminated(labels->dimensions);
    const std::vector<const char*> values = NullTerminated(labels->values);
    record.measureLabel = labels->measure.c_str();
    record.dimensionLabels = dimensions.data();
    record.valueLabels = values.data();
    return PutIntoWords(record);
}
