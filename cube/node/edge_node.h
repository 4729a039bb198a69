// CEdgeNode: one dimension on one edge of a cube. It holds a selection object, and owns what that turns into:
// objects of the data manager, kept in handle properties and made on first read, and up to three objects on the server.
//
// A clone reads the handles and names of the node it was made from until it has its own. Only own ones are destroyed.
// A BOOL that is FALSE has left an entry on the error stack, except where a comment says otherwise.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cube/component_base.h"
#include "include/cube/cube.h"
#include "include/cube/edge_node.h"
#include "support/ole_values.h"

inline constexpr DWORD NODE_OBJECT_FLAGS = OBJFLAG_NO_MODULE_FILE | OBJFLAG_HAS_CLASS_NUMBER | OBJFLAG_CONTAINER;

// What becomes of a group of handle properties.
enum class Drop
{
    Final = 0,         // destroys the objects, and leaves the properties
    Own = 1,           // destroys them and resets their properties
    All = 2,           // and gives every other property a 0 of its own, so that the next read computes it
    HandedOver = 3,    // resets the properties; the objects are another node's now
    KeepEvaluated = 4, // as Own, but the measure node's evaluated selection and the status stay
    KeepSelection = 5, // as Own, but NODEPROP_SELECTION stays
};

// What ReadSelectionValues and ReadGuideSelection bring up to date.
inline constexpr WORD NODE_READ_COUNT = 0x1;
inline constexpr WORD NODE_READ_TEXT = 0x4;

// One selection of a batch that an edge has evaluated, with the texts that run before and after it.
struct EvaluationRequest
{
    DM_HANDLE selection = 0;
    dm::OwnedHandle before;
    dm::OwnedHandle after;
};

class CEdgeNode : public CCubeComponentBase
{
public:
    CEdgeNode(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    // Lent; null for an object that is no edge node.
    static CEdgeNode* From(IUnknown* object);
    IEdgeNode& Interface() const { return m_interface; }

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE OnCopied(DWORD* flags, int mode) override;
    BOOL STDMETHODCALLTYPE ReleaseResources() override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;
    BOOL STDMETHODCALLTYPE Load(IStream* stream, ULONG_PTR a, ULONG_PTR b) override;
    BOOL STDMETHODCALLTYPE InitNew() override;
    BOOL STDMETHODCALLTYPE Save(IStream* stream) override;
    BOOL STDMETHODCALLTYPE GetAt(UINT kind, WORD index, void** item) override;
    BOOL STDMETHODCALLTYPE SetAt(UINT kind, WORD index, PropValue* value) override;
    BOOL STDMETHODCALLTYPE OnBeforeSet(UINT kind, WORD index, PropValue* value, int* proceed) override;
    BOOL STDMETHODCALLTYPE OnAfterSet(UINT kind, WORD index, PropValue* value) override;
    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override;

    // Copies. The caller receives one reference.
    BOOL DeepCopy(DWORD flags, IComponent** object);
    IComponent* Clone(IComponent* edge);
    BOOL CopySelection(CEdgeNode& source, BOOL lockFlag);

    // The dimension.
    std::string Name();
    bool IsMeasureDimension() const { return m_isMeasure; }
    BOOL HasName(const char* name);
    BOOL SetDimension(IComponent* dimension);
    BOOL SetDimensionByName(const char* name);
    BOOL CopyDimensionAttributes(IComponent* dimension, bool withSelection);
    BOOL GetDimensionLabel(std::string& label);
    BOOL RefreshFromDictionary(BOOL repair);
    ComPtr<ICube> GetOwningCube();

    // The selection object.
    IComponent* GetSelectionObject();
    BOOL SetSelectionObject(IComponent* selection);
    BOOL LockSelection(BOOL unlock, BOOL flag);
    BOOL HasLimit(BOOL flag);
    BOOL RunSelector(VARIANT* selector);
    BOOL SetSelectionScript(const char* script);

    // Handle properties. Reading computes; nothing when the read fails. Peeking gives an own, live object, or 0.
    std::optional<DM_HANDLE> ReadHandle(PropId id);
    DM_HANDLE Handle(PropId id) { return ReadHandle(id).value_or(0); }
    DM_HANDLE PeekHandle(PropId id);
    BOOL WriteHandle(PropId id, DM_HANDLE handle);
    // The node takes the object over, and destroys the one that it had there.
    BOOL ReplaceHandle(PropId id, DM_HANDLE handle);
    void ReleaseDataHandles(Drop level);
    void ReleaseSelectionHandles(Drop level);
    void ReleaseMeasureLists(Drop level);
    BOOL ReleaseUniverseHandles(Drop level);
    BOOL ReleaseLimitHandles(Drop level);

    // Evaluation on the server.
    BOOL ResetEvaluation();
    BOOL DiscardEvaluation();
    BOOL SetDefaultUniverse();
    BOOL EvaluateSelectionOnServer();
    BOOL EvaluateUniverseOnServer(const char* universeScript);
    DM_HANDLE CreateLimitSelection(short kind, const char* limitText);
    BOOL DestroyServerRarizad();
    // For an edge's batch. The universe's selection is new and the caller's, until it gives it to ReplaceHandle.
    std::optional<EvaluationRequest> AddUniverseEvaluation();
    std::optional<EvaluationRequest> AddSelectionEvaluation();
    void CollectVariableNames(std::string& dimensions, std::string& variables, bool withAttributes);
    void AddUnevaluatedSelection(DM_HANDLE list);

    // Steps.
    BOOL ApplySelectionScript(const char* script, const char* description, BOOL replace, BOOL countStep,
                              BOOL allowCollapse, BOOL lockFlag, BOOL* tooLong, BOOL* fresh);
    BOOL Drill(VARIANT* values, short depth, short mode, VARIANT* levelKind, VARIANT* flag);

    // The selected values. These push no errors.
    void ReadSelectionValues(WORD what);
    void ReadGuideSelection(HWND guide, WORD what);
    std::optional<std::string> GetValueText(long index, bool fromCursor);
    long FindValue(const char* text); // the line, or -1
    std::optional<std::string> VariantToText(VARIANT* value);
    BOOL InsertSegmentSelection(DM_HANDLE segment, short position, BOOL insert);
    BOOL SyncSegment(DM_HANDLE segment, short position, DM_HANDLE ddcList);
    BOOL GuideLoadSelection(HWND guide);

    // The node of the measure dimension. `source` is a measure or a folder of them; without `dimension` they are added.
    BOOL DefineMeasureNode(IComponent* source, IComponent* dimension);
    std::string GetVariableName();
    BOOL ClearVariableName();
    BOOL CheckVariable(const char* otherVariable, BOOL* differs);
    BOOL CreateExpression(DM_HANDLE* expression);
    BOOL ApplyFormula();
    void DropFormula();
    BOOL FormulaWithinLimit();

    // Formats of the measures.
    BOOL SetFormatEntry(const char* key, const char* value, BOOL* changed);
    BOOL RemoveFormatEntry(const char* key, BOOL* changed);
    std::optional<std::string> GetFormatEntry(std::string_view key);
    BOOL ValidateFormatList(BOOL repair);
    // A line for each measure. FALSE also, and without an error, when none has a format.
    BOOL BuildFormatVariables(std::string& variables, bool keepList);

    // Aggregates. The nodes and lists that are answered are lent.
    IComponent* SetAggregate(short kind, const char* name, const char* text, BOOL flag, BOOL all);
    IComponent* RemoveAggregateEntry();
    IComponent* FindChildList(BOOL create);
    IComponent* GetAggregateBySequence(short sequence);
    BOOL GetNextAggregateSequence(int* count);
    int GetAggregateRole();
    bool IsUnnamedAggregate();
    bool IsAggregateDimension();
    BOOL IsUsedByMeasure(BOOL numericOnly);
    BOOL CanDefineAggregate(const char* dimension, const char* relation);
    BOOL CheckAggregatePlacement();
    BOOL BuildContextScript();
    BOOL BuildContextScriptFor(IComponent* source);
    BOOL ReapplyDependentLimit(const char* name);
    BOOL NotifyAggregateChanged();
    std::optional<std::string> GetDisplayText();
    std::optional<std::string> GetAggregateList(const char* text);

protected:
    ~CEdgeNode() override;

private:
    class Lock;
    struct ServerObject;
    struct Step;
    struct LinkErrors;
    using Visited = std::set<const CEdgeNode*>;

    IEdgeNode& AddInterfacePart();
    void AddAutomationPart();

    // Past the node's hooks.
    const PropValue* OwnProperty(PropId id);
    std::string OwnText(PropId id);
    BOOL StoreHandle(PropId id, DM_HANDLE handle);
    BOOL StoreText(PropId id, std::string_view text);
    // Failures are reported only with a location: there, or at one of the next two.
    BOOL ReleaseHandle(PropId id, BOOL(WINAPI* isOfItsKind)(DM_HANDLE), Drop level, WORD location = 0);
    void ForgetHandles();
    void TakeHandle(CEdgeNode& source, PropId id);

    PropId EvaluatedSelectionId() const { return m_isMeasure ? NODEPROP_ALT_SELECTION : NODEPROP_SELECTION; }
    void AttachToSelectionObject(DWORD mask = EVENT_NOTIFICATION);
    BOOL StorePrivateSelection(IComponent* saved, const std::string& dimension);
    bool FollowSelectionObject(const EventRecord& event);
    BOOL AnswerWith(Variant value, void** item);
    BOOL BeforeWrite(PropId id, const PropValue& value);
    BOOL AfterWrite(UINT kind, WORD index, PropId id, const PropValue& value);
    BOOL AfterNameWrite(bool quiet);
    BOOL BeforeServerNameWrite(PropId id, const std::string& name);
    BOOL GiveSelection(IComponent* dimension);

    DM_HANDLE ComputeHandle(PropId id);
    DM_HANDLE ComputeSelection();
    DM_HANDLE ComputeMeasureSelection();
    DM_HANDLE ComputeLimitSelection();
    DM_HANDLE ComputeVisibleList();
    DM_HANDLE ComputeValueCursor();
    DM_HANDLE ComputePrivateDdc();
    std::optional<std::string> GetFormulaText();

    BOOL CopyStateTo(CEdgeNode& target);
    BOOL CopyServerObjectsTo(CEdgeNode& target);
    BOOL CopyChildren(CEdgeNode& target, DWORD flags);
    BOOL FinishClone(CEdgeNode& clone, IComponent* edge);
    BOOL TakeWholeSelection(CEdgeNode& source);

    DM_HANDLE GetDimensionHandle();
    dm::OwnedHandle CreateSelectionFromText(const std::string& text);
    std::optional<std::string> ServerName(const ServerObject& object, DM_HANDLE selection, WORD location);
    std::optional<std::string> UniverseScript(const std::string& dimension);
    BOOL EvaluateSelectionScript(dm::OwnedHandle selection);
    BOOL EvaluateVisibleList(const std::string& dimension, DM_HANDLE limit);
    BOOL AdoptEvaluated(dm::OwnedHandle selection, DM_HANDLE list, BOOL* fresh, WORD location);
    BOOL StoreValues(const ServerObject& object, dm::OwnedHandle list, WORD location);
    BOOL CheckSelectionOnServer(const std::string& name, IComponent* dimension, IComponent* selection, bool repair);
    BOOL RefreshDimension(const std::string& name, IComponent* dimension, bool repair);
    BOOL RefreshAggregateEntries(const std::string& name, IComponent* dimension);

    BOOL PlanStep(Step& step, bool allowCollapse);
    dm::OwnedHandle EvaluateStep(const Step& step, dm::OwnedHandle& selection);
    BOOL CompactSelectionScript(DM_HANDLE list, Step& step);
    BOOL RecordStep(const Step& step);
    BOOL ResolveDrillLevel(const std::string& value, short depth, std::string& hierarchy, std::string& levelLabel);
    BOOL DescribeDrill(DrillRecord record, std::string& description);

    void TakeCountOf(DM_HANDLE list);
    DM_HANDLE BuildValueText(DM_HANDLE list);
    bool FollowMeasureNames();
    BOOL SetMeasures(const std::string& measures, WORD location);
    BOOL AddFormatExpr(const std::string& name, std::string& variables);
    BOOL StoreFormatList(const std::vector<std::string>& entries);

    short GetAggregateRoleFlags();
    bool CubeHasAggregates();
    CEdgeNode* FindNode(PropId id, const std::string& text);
    CEdgeNode* Dependent() { return FindNode(NODEPROP_AGGREGATE_NAME, Name()); }
    CEdgeNode* DefineAggregate(short kind, short sequence, const char* name, const char* text, BOOL flag, BOOL all);
    CEdgeNode* PlaceAggregateNode();
    CEdgeNode* InsertNodeFor(const std::string& dimension);
    BOOL JoinAggregateList(CEdgeNode& entry);
    BOOL RenumberAggregates(IComponent* list, IComponent* head, const std::vector<std::string>& order);
    CEdgeNode* ReleaseAggregateNode();
    BOOL CanAggregateTo(const std::string& dimension);
    BOOL MakeLimitScripts(const std::string& dimension, const std::string& script, std::string& limit,
                          std::string& description);
    BOOL BuildAggregateLimit(CEdgeNode& target, bool allValues);
    BOOL InstallLimit(const std::string& limit, const std::string& description);
    BOOL FollowContextOf(CEdgeNode& source, const std::string& relation, const LinkErrors& errors);
    BOOL BuildContextScript(Visited& visited);
    std::optional<std::string> GetDisplayText(Visited& visited);

    static std::set<CEdgeNode*> s_liveNodes; // whose server names a new one must not repeat

    IEdgeNode& m_interface;
    bool m_isMeasure = false;
    bool m_released = false;
    bool m_passingFlagOn = false;
    WORD m_eventSuppression = 0; // above 0, changes of the selection object are the node's own doing
    WORD m_selectionLocks = 0;
};
