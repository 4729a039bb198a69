// An edge node: one dimension on one edge of a cube, with the selection of its values.
// The node owns its data-manager objects and its objects on the server; handles read from it are lent.
#pragma once

#include "include/cube/drill.h"
#include "include/cube/notifications.h"
#include "include/cube/state.h"
#include "include/vncore.h"

inline constexpr IID IID_IEdgeNode = SuiteGuid(0x00025C53);
inline constexpr CLSID CLSID_EdgeNode = SuiteGuid(0x00025C55);
inline constexpr WORD RES_EDGE_NODE = 5003;

// The dimension. "Computed" marks a value that the node makes on the first read.
inline constexpr PropId NODEPROP_NAME = 0x20000002;        // text
inline constexpr PropId NODEPROP_DESCRIPTION = 0x20000003; // text
inline constexpr PropId NODEPROP_LONG_NAME = 0x20000004;   // text
inline constexpr PropId NODEPROP_ATTRIBUTE_HANDLES =
    0x2000000b;                                               // handle, computed: selection of the attribute variables
inline constexpr PropId NODEPROP_ATTRIBUTE_MASK = 0x2000000c; // long: NODE_ATTRIBUTE_*
inline constexpr PropId NODEPROP_ATTRIBUTE_VARS = 0x2000000f; // text: one name a line
inline constexpr PropId NODEPROP_LIMIT_TARGET = 0x20000011;   // text: the dimension's DIMPROP_LIMIT_TARGET
inline constexpr PropId NODEPROP_OPTIONS = 0x2000001a;        // short, kept for clients
inline constexpr PropId NODEPROP_TAG = 0x20000022;            // bool, kept for clients

// The selection.
inline constexpr PropId NODEPROP_SELECTION_OBJECT = 0x2000003c; // object answering ISelection
inline constexpr PropId NODEPROP_SELECTION = 0x2000000a;        // handle, computed
inline constexpr PropId NODEPROP_SEL_LIST = 0x20000016;         // handle: index list of the evaluated selection
inline constexpr PropId NODEPROP_SEL_NAME = 0x20000017;         // text: the server object VN_<n>.SEL
inline constexpr PropId NODEPROP_SEL_COUNT = 0x2000001e;        // long
inline constexpr PropId NODEPROP_EVAL_STATUS = 0x2000001c;      // short: EVAL_STATUS_*
inline constexpr PropId NODEPROP_STEP_COUNT = 0x20000023;       // long: steps since the script was last collapsed
inline constexpr PropId NODEPROP_KEEP_SELECTION = 0x20000025;   // long: CopySelection takes this node's in any case
inline constexpr PropId NODEPROP_VALUE_TEXT = 0x20000036;       // handle: text with one line per value

// The universe: all values that may be selected.
inline constexpr PropId NODEPROP_UNI_SELECTION = 0x20000012; // handle
inline constexpr PropId NODEPROP_UNI_LIST = 0x20000013;      // handle
inline constexpr PropId NODEPROP_UNI_NAME = 0x20000019;      // text: the server object VN_<n>.UNI
inline constexpr PropId NODEPROP_UNI_COUNT = 0x2000001f;     // long

// The visible values.
inline constexpr PropId NODEPROP_LIMIT_HANDLE = 0x20000014; // handle, computed
inline constexpr PropId NODEPROP_LIMIT_KIND = 0x2000001b;   // short: LIMIT_KIND_*
inline constexpr PropId NODEPROP_VIS_LIST = 0x20000015;     // handle, computed
inline constexpr PropId NODEPROP_VIS_NAME = 0x20000018;     // text: the server object VN_<n>.VIS
inline constexpr PropId NODEPROP_VIS_COUNT = 0x20000020;    // long

// The node of the measure dimension.
inline constexpr PropId NODEPROP_ALT_SELECTION =
    0x2000000d;                                         // handle, computed: evaluated in place of NODEPROP_SELECTION
inline constexpr PropId NODEPROP_VARIABLE = 0x20000010; // text: the measures' names, one a line, cached
inline constexpr PropId NODEPROP_FORMULA = 0x20000035;  // handle, computed: an expression or a list of them
inline constexpr PropId NODEPROP_FORMULA_TEXT = 0x2000003e; // text, computed on every read
inline constexpr PropId NODEPROP_FORMAT_LIST = 0x20000039;  // text: "measure;format|measure;format"
inline constexpr PropId NODEPROP_ALT_LIST = 0x2000003a;     // handle, computed: selection of the format variables
inline constexpr PropId NODEPROP_ALT_HANDLES = 0x2000003b;  // handle, computed: list of the format expressions

// Aggregate entries.
inline constexpr PropId NODEPROP_AGGREGATE_KIND = 0x20000030;     // short: AGGREGATE_*
inline constexpr PropId NODEPROP_AGGREGATE_NAME = 0x20000031;     // text: the dimension aggregated to; empty if unnamed
inline constexpr PropId NODEPROP_AGGREGATE_TEXT = 0x20000032;     // text: the relation that leads there
inline constexpr PropId NODEPROP_AGGREGATE_SEQUENCE = 0x20000033; // short: the entry's number in the cube
inline constexpr PropId NODEPROP_AGGREGATE_FLAGS = 0x20000034;    // bool: follow the changes of the linked selection
inline constexpr PropId NODEPROP_AGGREGATE_ROLE = 0x2000003d; // short, computed on every read: AGGREGATE_ROLE_* bits

// Layout and framing.
inline constexpr PropId NODEPROP_ELEMENT_COUNT = 0x20000037; // long: product of the value counts from this node inwards
inline constexpr PropId NODEPROP_ELEMENT_OFFSET = 0x20000038; // long: outline rows from this node inwards
inline constexpr PropId NODEPROP_SEGMENT = 0x2000003f;        // handle
inline constexpr PropId NODEPROP_VALUE_CURSOR = 0x20000040;   // handle, computed; may be NODE_HANDLE_ABSENT
inline constexpr PropId NODEPROP_PRIVATE_DDC = 0x20000041;    // handle, computed; may be NODE_HANDLE_ABSENT

// Bools kept for the programs that show a cube; the node made for an aggregate's dimension inherits all three.
inline constexpr PropId NODEPROP_VIEW_FLAG_1 = 0x30002007;
inline constexpr PropId NODEPROP_VIEW_FLAG_2 = 0x30002008;
inline constexpr PropId NODEPROP_ALLOW_DRILL = 0x30002009; // tested by HasLimit(TRUE); every write is announced

// A node without attribute variables has neither a private DDC nor a cursor.
inline constexpr DM_HANDLE NODE_HANDLE_ABSENT = static_cast<DM_HANDLE>(-1);

inline constexpr long NODE_ATTRIBUTE_LABEL = 0x1;
inline constexpr long NODE_ATTRIBUTE_SECOND = 0x2;
inline constexpr long NODE_ATTRIBUTE_DRILL_STATE = 0x4;
inline constexpr long NODE_ATTRIBUTE_NUMBER_FORMAT = 0x8;

inline constexpr short EVAL_STATUS_NONE = 0;
inline constexpr short EVAL_STATUS_LOCAL = 1;
inline constexpr short EVAL_STATUS_ON_SERVER = 2;

inline constexpr short LIMIT_KIND_ALL = 0;
inline constexpr short LIMIT_KIND_ROOT = 2;
inline constexpr short LIMIT_KIND_DEFAULT = 5;
inline constexpr short LIMIT_KIND_ANCESTORS = 6;

inline constexpr short AGGREGATE_NONE = 0;
inline constexpr short AGGREGATE_TOTAL = 1;
inline constexpr short AGGREGATE_AVERAGE = 2;
inline constexpr short AGGREGATE_SMALLEST = 3;
inline constexpr short AGGREGATE_LARGEST = 4;
inline constexpr short AGGREGATE_MEDIAN = 5;
inline constexpr short AGGREGATE_STDDEV = 6;

inline constexpr short NO_AGGREGATE_SEQUENCE = -1;

inline constexpr short AGGREGATE_ROLE_NONE = 0;
inline constexpr short AGGREGATE_ROLE_UNNAMED = 1; // an entry without an aggregate name
inline constexpr short AGGREGATE_ROLE_SOURCE = 2;  // another node has this one's dimension as its aggregate name

// Objects and handles that are answered are lent unless noted; a BSTR belongs to the caller. A const char* stays valid
// until the node's next text answer.
struct IEdgeNode : IUnknown
{
    static constexpr const IID& kIid = IID_IEdgeNode;

    virtual BOOL STDMETHODCALLTYPE SetDimension(IComponent* dimension) = 0;
    virtual BOOL STDMETHODCALLTYPE SetDimensionByName(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE GuideLoadSelection(HWND guide) = 0;
    // The edge, when given, owns the clone; otherwise the caller does.
    virtual IComponent* STDMETHODCALLTYPE Clone(IComponent* edge) = 0;
    virtual BOOL STDMETHODCALLTYPE CopySelection(IEdgeNode* source, BOOL lockFlag) = 0;
    virtual BOOL STDMETHODCALLTYPE MarkDefinitionChanged() = 0;
    virtual BOOL STDMETHODCALLTYPE MarkSelectionChanged() = 0;
    virtual BOOL STDMETHODCALLTYPE MarkFrameChanged() = 0;
    virtual BOOL STDMETHODCALLTYPE IsMeasureDimension() = 0;
    virtual const char* STDMETHODCALLTYPE GetVariableName() = 0;
    virtual short STDMETHODCALLTYPE GetState() = 0;
    virtual BOOL STDMETHODCALLTYPE CheckVariable(const char* otherVariable, BOOL* differs) = 0;
    virtual BOOL STDMETHODCALLTYPE HasName(const char* name) = 0;
    // True when the selection uses a hierarchy, so that the node can be drilled.
    virtual BOOL STDMETHODCALLTYPE HasLimit(BOOL flag) = 0;
    virtual BOOL STDMETHODCALLTYPE HasAltList() = 0;

    // A property that cannot be read gives 0 or an empty text.
    virtual DM_HANDLE STDMETHODCALLTYPE GetSelection() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetAttributeHandles() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetAltSelection() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetUniSelection() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetUniList() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetLimitHandle() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetVisList() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetSelList() = 0;
    virtual short STDMETHODCALLTYPE GetOptions() = 0;
    virtual short STDMETHODCALLTYPE GetLimitKind() = 0;
    virtual short STDMETHODCALLTYPE GetEvalStatus() = 0;
    virtual const char* STDMETHODCALLTYPE GetSelectionTextA() = 0;  // SELPROP_SCRIPT
    virtual const char* STDMETHODCALLTYPE GetSelectionScript() = 0; // SELPROP_BASE_SCRIPT
    virtual const char* STDMETHODCALLTYPE GetSelectionTextB() = 0;  // SELPROP_TEXT
    virtual const char* STDMETHODCALLTYPE GetSelectionTextC() = 0;  // SELPROP_BASE_TEXT
    virtual const char* STDMETHODCALLTYPE GetName() = 0;
    virtual const char* STDMETHODCALLTYPE GetDescription() = 0;
    virtual const char* STDMETHODCALLTYPE GetSelectionLimitText() = 0; // SELPROP_HIERARCHY
    virtual long STDMETHODCALLTYPE GetUniCount() = 0;
    virtual long STDMETHODCALLTYPE GetVisCount() = 0;
    virtual long STDMETHODCALLTYPE GetSelCount() = 0;
    virtual const char* STDMETHODCALLTYPE GetUniName() = 0;
    virtual const char* STDMETHODCALLTYPE GetVisName() = 0;
    virtual const char* STDMETHODCALLTYPE GetSelName() = 0;
    virtual BOOL STDMETHODCALLTYPE GetTag() = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetFormula() = 0;

    virtual BOOL STDMETHODCALLTYPE SetSelection(DM_HANDLE selection) = 0;
    virtual BOOL STDMETHODCALLTYPE SetAttributeHandles(DM_HANDLE selection) = 0;
    virtual BOOL STDMETHODCALLTYPE SetAltSelection(DM_HANDLE selection) = 0;
    virtual BOOL STDMETHODCALLTYPE SetUniSelection(DM_HANDLE selection) = 0;
    virtual BOOL STDMETHODCALLTYPE SetUniList(DM_HANDLE list) = 0;
    virtual BOOL STDMETHODCALLTYPE SetLimitHandle(DM_HANDLE selection) = 0;
    virtual BOOL STDMETHODCALLTYPE SetVisList(DM_HANDLE list) = 0;
    virtual BOOL STDMETHODCALLTYPE SetSelList(DM_HANDLE list) = 0;
    virtual BOOL STDMETHODCALLTYPE SetOptions(short options) = 0;
    virtual BOOL STDMETHODCALLTYPE SetLimitKind(short kind) = 0;
    virtual BOOL STDMETHODCALLTYPE SetEvalStatus(short status) = 0;
    virtual BOOL STDMETHODCALLTYPE SetSelectionScript(const char* script) = 0;
    virtual BOOL STDMETHODCALLTYPE SetSelectionTextC(const char* description) = 0;
    virtual BOOL STDMETHODCALLTYPE SetUniCount(long count) = 0;
    virtual BOOL STDMETHODCALLTYPE SetVisCount(long count) = 0;
    virtual BOOL STDMETHODCALLTYPE SetSelCount(long count) = 0;
    virtual BOOL STDMETHODCALLTYPE SetUniName(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE SetVisName(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE SetSelName(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE SetTag(BOOL tag) = 0;
    virtual BOOL STDMETHODCALLTYPE SetFormula(DM_HANDLE formula) = 0;

    virtual BOOL STDMETHODCALLTYPE ResetEvaluation() = 0;
    virtual BOOL STDMETHODCALLTYPE SetDefaultUniverse() = 0;
    virtual BOOL STDMETHODCALLTYPE EvaluateSelectionOnServer() = 0;
    // A step that does not fit is no failure: the answer is TRUE with tooLong set.
    virtual BOOL STDMETHODCALLTYPE ApplySelectionScript(const char* script, const char* description, BOOL replace,
                                                        BOOL countStep, BOOL allowCollapse, BOOL lockFlag,
                                                        BOOL* tooLong, BOOL* fresh) = 0;
    virtual BOOL STDMETHODCALLTYPE EvaluateUniverseOnServer(const char* universeScript) = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE CreateLimitSelection(short kind, const char* limitText) = 0;
    // values holds a value's name, or its position in the selection from 1.
    virtual BOOL STDMETHODCALLTYPE Drill(VARIANT* values, short depth, short mode, VARIANT* levelKind,
                                         VARIANT* flag) = 0;
    virtual BOOL STDMETHODCALLTYPE SendNotification(NotifyRecord* record) = 0;
    virtual BOOL STDMETHODCALLTYPE DiscardEvaluation() = 0;

    virtual IComponent* STDMETHODCALLTYPE SetAggregate(short kind, const char* name, const char* text, BOOL flag,
                                                       BOOL all) = 0;
    virtual IComponent* STDMETHODCALLTYPE RemoveAggregateEntry() = 0;
    virtual BOOL STDMETHODCALLTYPE BuildContextScript() = 0;
    virtual BOOL STDMETHODCALLTYPE ReapplyDependentLimit(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE GetNextAggregateSequence(int* count) = 0;
    // The caller owns the expression.
    virtual BOOL STDMETHODCALLTYPE CreateExpression(DM_HANDLE* expression) = 0;
    virtual IComponent* STDMETHODCALLTYPE GetAggregateBySequence(short sequence) = 0;
    virtual BOOL STDMETHODCALLTYPE ApplyFormula() = 0;
    virtual int STDMETHODCALLTYPE GetAggregateRole() = 0;
    virtual BSTR STDMETHODCALLTYPE GetDisplayText() = 0;
    virtual BOOL STDMETHODCALLTYPE IsUsedByMeasure(BOOL numericOnly) = 0;
    virtual IComponent* STDMETHODCALLTYPE FindChildList(BOOL create) = 0;
    virtual BOOL STDMETHODCALLTYPE CanDefineAggregate(const char* dimension, const char* relation) = 0;
    virtual BOOL STDMETHODCALLTYPE CheckAggregatePlacement() = 0;
    virtual short STDMETHODCALLTYPE IsAggregate() = 0;
    virtual BOOL STDMETHODCALLTYPE IsAggregateSource() = 0;
    virtual BSTR STDMETHODCALLTYPE GetAggregateList(const char* text) = 0;
    virtual BOOL STDMETHODCALLTYPE BuildContextScriptFor(IComponent* source) = 0;
    virtual BOOL STDMETHODCALLTYPE NotifyAggregateChanged() = 0;

    virtual BSTR STDMETHODCALLTYPE VariantToText(VARIANT* value) = 0;
    virtual BOOL STDMETHODCALLTYPE SetFormatEntry(const char* key, const char* value, BOOL* changed) = 0;
    virtual BOOL STDMETHODCALLTYPE RemoveFormatEntry(const char* key, BOOL* changed) = 0;
    // Null when the key has no entry; the text stays valid until the next such call on any node.
    virtual const char* STDMETHODCALLTYPE GetFormatEntry(const char* key) = 0;
    // (FALSE, FALSE) silences the selection object and makes the node deaf to it; (TRUE, TRUE) undoes both. They nest.
    virtual BOOL STDMETHODCALLTYPE LockSelection(BOOL unlock, BOOL flag) = 0;
    virtual IComponent* STDMETHODCALLTYPE GetSelectionObject() = 0;
    virtual BOOL STDMETHODCALLTYPE SetSelectionObject(IComponent* selection) = 0;
    virtual BOOL STDMETHODCALLTYPE RefreshFromDictionary(BOOL repair) = 0;
    virtual BOOL STDMETHODCALLTYPE ValidateFormatList(BOOL repair) = 0;
    virtual BOOL STDMETHODCALLTYPE RunSelector(VARIANT* selector) = 0;
    virtual BOOL STDMETHODCALLTYPE InsertSegmentSelection(DM_HANDLE segment, short position, BOOL insert) = 0;
    virtual BOOL STDMETHODCALLTYPE SyncSegment(DM_HANDLE segment, short position, DM_HANDLE ddcList) = 0;
    virtual DM_HANDLE STDMETHODCALLTYPE GetPrivateDdc() = 0;
    virtual BOOL STDMETHODCALLTYPE SetPrivateDdc(DM_HANDLE ddc) = 0;
};

// The script methods, which the class object answers. The first argument is the node that the script acts on, and an
// IDispatch that is answered belongs to the caller.
struct IEdgeNodeAutomation : IUnknown
{
    static constexpr const IID& kIid = IID_IAutomationMethods;

    virtual IDispatch* STDMETHODCALLTYPE DefineAggregate(IComponent* node, short kind, VARIANT name, VARIANT text,
                                                         VARIANT flag, VARIANT all) = 0;
    virtual IDispatch* STDMETHODCALLTYPE RemoveAggregate(IComponent* node) = 0;
    virtual BOOL STDMETHODCALLTYPE Drill(IComponent* node, VARIANT* values, short depth, short mode, VARIANT* levelKind,
                                         VARIANT* flag) = 0;
    virtual BOOL STDMETHODCALLTYPE IsMeasureDimension(IComponent* node) = 0;
    virtual BOOL STDMETHODCALLTYPE RunSelector(IComponent* node, VARIANT selector) = 0;
    virtual BOOL STDMETHODCALLTYPE BuildContextScript(IComponent* node) = 0;
    virtual void STDMETHODCALLTYPE Reserved9(ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
};
