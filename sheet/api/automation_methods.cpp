#include "sheet/api/automation_object.h"
#include "sheet/api/macro_api.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"

namespace
{
std::string Text(const Variant& argument)
{
    return argument.vt == VT_BSTR ? BstrText(argument.bstrVal) : "";
}

Variant Boolean(int value)
{
    return Variant::Bool(value != 0);
}

// The direct methods: each hands its arguments to an export unchanged.
template <int(WINAPI* Export)(const char*)>
Variant OneText(std::span<const Variant> a)
{
    return Boolean(Export(Text(a[0]).c_str()));
}

template <int(WINAPI* Export)(const char*, const char*)>
Variant TwoTexts(std::span<const Variant> a)
{
    return Boolean(Export(Text(a[0]).c_str(), Text(a[1]).c_str()));
}

Variant AddMeasure(std::span<const Variant> a)
{
    return Boolean(VNAddMeasure(Text(a[0]).c_str(), Text(a[1]).c_str(), Text(a[2]).c_str()));
}

Variant SetDimensionEdge(std::span<const Variant> a)
{
    return Boolean(VNSetDimensionEdge(Text(a[0]).c_str(), Text(a[1]).c_str(), a[2].iVal, a[3].iVal, a[4].boolVal != 0));
}

Variant SetScript(std::span<const Variant> a)
{
    return Boolean(VNSetScript(Text(a[0]).c_str(), Text(a[1]).c_str(), Text(a[2]).c_str(), Text(a[3]).c_str()));
}

Variant Disconnect(std::span<const Variant>)
{
    return Boolean(VNDisconnect());
}

// An unknown keyword gives an empty text.
Variant GetOption(std::span<const Variant> a)
{
    return Variant::Text(CSettings::ReadOption(Text(a[0])).value_or(""));
}

constexpr AutoType T = AutoType::Text;
constexpr AutoType B = AutoType::Bool;

constexpr AutoMethod METHODS[] = {
    {"SetCustomWriteCommand", "T", B, "VNSetCustomWriteCommand", OneText<VNSetCustomWriteCommand>},
    {"SetPreUpdateCommand", "T", B, "VNSetPreUpdateCommand", OneText<VNSetPreUpdateCommand>},
    {"SetPostUpdateCommand", "T", B, "VNSetPostUpdateCommand", OneText<VNSetPostUpdateCommand>},
    {"SetPreCommitCommand", "T", B, "VNSetPreCommitCommand", OneText<VNSetPreCommitCommand>},
    {"SetPostAttachCommand", "T", B, "VNSetPostAttachCommand", OneText<VNSetPostAttachCommand>},
    {"SetOption", "TT", B, "VNSetOption", nullptr},
    {"GetOption", "T", T, "ReadOption", GetOption},
    {"Connect", "B", B, "MakeConnection", nullptr},
    {"Disconnect", "", B, "VNDisconnect", Disconnect},
    {"Refresh", "SST", B, "VNRefresh", nullptr},
    {"GetDimCount", "SST", AutoType::Short, "VNGetDimCount", nullptr},
    {"CreateQuery", "", T, "VNMCreateQuery", nullptr},
    {"DatabaseAttach", "T", B, "VNDatabaseAttach", nullptr},
    {"DatabaseDetach", "T", B, "VNDatabaseDetach", nullptr},
    {"AddMeasure", "TTT", B, "VNAddMeasure", AddMeasure},
    {"CreateCube", "T", B, "VNCreateCube", OneText<VNCreateCube>},
    {"RunQuery", "T", B, "VNRunQuery", nullptr},
    {"GetQueryID", "SST", T, "VNMGetQueryID", nullptr},
    {"SetDimensionEdge", "TTSSB", B, "VNSetDimensionEdge", SetDimensionEdge},
    {"StartWizard", "TS", B, "VNStartWizard", nullptr},
    {"SetScript", "TTTT", B, "VNSetScript", SetScript},
    {"GetSelectionScript", "SSTSS", T, "VNMGetSelectionScript", nullptr},
    {"GetSelectionSortScript", "SSTSS", T, "VNMGetSelectionSortScript", nullptr},
    {"GetFirstDataCellRow", "T", AutoType::Short, "VNGetFirstDataCellRow", nullptr},
    {"GetFirstDataCellColumn", "T", AutoType::Short, "VNGetFirstDataCellColumn", nullptr},
    {"GetFirstDataCellSheet", "T", T, "VNMGetFirstDataCellSheet", nullptr},
    {"ChangePage", "SSTSL", B, "VNChangePage", nullptr},
    {"RemoveMeasure", "TT", B, "VNRemoveMeasure", TwoTexts<VNRemoveMeasure>},
    {"Commit", "SST", B, "VNCommit", nullptr},
    {"GetDimEdgeCount", "SSTS", AutoType::Short, "VNGetDimEdgeCount", nullptr},
    {"IsMeasureDimension", "SSTSS", B, "VNIsMeasureDimension", nullptr},
    {"Rollback", "SST", B, "VNRollback", nullptr},
    {"Drill", "SST", B, "VNDrill", nullptr},
    {"Write", "SST", B, "VNWrite", nullptr},
    {"Selector", "SST", B, "VNSelector", nullptr},
    {"Rotate", "SST", B, "VNRotate", nullptr},
    {"GetCellQDR", "SST", T, "VNMGetCellQDR", nullptr},
    {"SetStartingCell", "TSST", B, "VNSetStartingCell", nullptr},
    {"GetDimensionDesc", "SSTSS", T, "VNMGetDimensionDesc", nullptr},
    {"GetDimensionName", "SSTSS", T, "VNMGetDimensionName", nullptr},
    {"GetDimStatus", "SSTSS", AutoType::Long, "VNGetDimStatus", nullptr},
    {"GetMeasureCount", "SST", AutoType::Short, "VNGetMeasureCount", nullptr},
    {"GetPage", "SSTS", AutoType::Long, "VNGetPage", nullptr},
    {"GetMeasureName", "SSTS", T, "VNMGetMeasureName", nullptr},
    {"GetQueryStartCell", "T", T, "VNMGetQueryStartCell", nullptr},
    {"DeleteQuery", "SST", B, "VNDeleteQuery", nullptr},
    {"GetChangeScript", "SSTS", T, "VNMGetChangeScript", nullptr},
    {"GetMeasureDatabase", "SSTSB", T, "VNMGetMeasureDatabase", nullptr},
};
static_assert(std::size(METHODS) == 48);
} // namespace

std::span<const AutoMethod> AutomationMethods()
{
    return METHODS;
}
