// Dimensions, variables and expressions.
#include "standins/vnmodel/model.h"
#include "support/text.h"

using namespace model;

ObjectStore<Term> model::dimensions(DMCLASS_DIM, report);
// Registered variables and expressions share this store and are told apart by Term's local flag.
ObjectStore<Term> model::variables(DMCLASS_VAR, report);

namespace
{

constexpr LONG RECORDS_OF_A_NAMED_OBJECT = 3;
constexpr short SERVER_CLASS_DIMENSION = 1;
constexpr char VARIABLE_DIMENSION_NAME[] = "_VARIABLES";

// A server's name may be too long for a short name, or be that of a database, so each term gets one of its own.
std::string NewShortName(char kind)
{
    // One counter serves every kind, so numbers are not repeated between kinds: _D1, then _V2,
    // then _E3.
    static unsigned serial = 0;
    return Format("_%c%u", kind, ++serial);
}

// Makes the object, gives it a NUL-terminated copy of the text as its data, and then its short
// name. The owner holds the object until the end, so a step that fails drops it and the caller
// gets null.
dm::OwnedRecord CreateTerm(ObjectStore<Term>& store, DM_HANDLE heap, const Term& term, const std::string& shortName)
{
    dm::OwnedRecord object(store.Create(heap, term, 0, RECORDS_OF_A_NAMED_OBJECT));
    if (!object)
        return nullptr;
    const size_t size = term.text.size() + 1;
    object->dataBlock = dm::AllocateBlock(heap, size).Detach();
    if (!CopyText(term.text, dm::DataOf<char>(object.get()), size))
    {
        report.Pool(DMPOOL_NO_BLOCK, 102);
        return nullptr;
    }
    const DWORD name = BDM_NameCopy(shortName.c_str(), heap, DMSL_SHORT);
    return name != 0 && BDM_ObjSetName(object.get(), DMSL_SHORT, name, 0) == 0 ? std::move(object) : nullptr;
}

// Walks the task's handles and compares without regard to case. The local flag must match too, so
// an expression whose text equals a server's name is not taken for the server's variable.
DMRec* FindTerm(ObjectStore<Term>& store, DM_HANDLE task, std::string_view text, bool local)
{
    for (const DM_HANDLE handle : store.HandlesOf(task))
    {
        if (const Term& term = *store.Find(handle); term.local == local && EqualsNoCase(term.text, text))
            return BDM_HndGetPtr(handle);
    }
    return nullptr;
}

DMRec* RegisterTerm(DMRec* database, const std::string& name, bool isDimension)
{
    ObjectStore<Term>& store = isDimension ? dimensions : variables;
    if (DMRec* const known = FindTerm(store, database->Task(), name, false))
        return known;

    short serverClass = 0;
    if (VDM_GETVARINFO(database, name.c_str(), nullptr, nullptr, nullptr, nullptr, &serverClass, nullptr, nullptr,
                       database->heap) != 0)
        return nullptr;
    // Class 1 is a dimension, and any other positive class counts as a variable. With class 2,
    // asking for a variable passes (false against false) and asking for a dimension fails (false
    // against true).
    if (serverClass <= 0 || (serverClass == SERVER_CLASS_DIMENSION) != isDimension)
    {
        Fail(isDimension ? MSG_NO_SUCH_DIMENSION : MSG_NO_SUCH_VARIABLE, 300);
        return nullptr;
    }
    return CreateTerm(store, database->heap, {name}, NewShortName(isDimension ? 'D' : 'V')).release();
}

DMRec* FindExpression(const DMRec* database, const std::string& name)
{
    // Registered variables have short names in this directory as well, such as _V2, so the
    // DM_IsExpr test is needed to let expressions alone through.
    const DMRec* const entry = BDM_DirLookup(BDM_ClassGetDir(database->Slot(), DMCLASS_VAR, DMSL_SHORT), name.c_str());
    return entry && DM_IsExpr(entry->self - 1) ? BDM_HndGetPtr(entry->self - 1) : nullptr;
}

// Empty, with a report, without a database or a line.
std::vector<std::string> CheckedLines(DM_HANDLE database, const char* text)
{
    std::vector<std::string> lines;
    for (const std::string_view line : Split(TextOrEmpty(text), '\n'))
    {
        if (!Trim(line).empty())
            lines.emplace_back(Trim(line));
    }
    if (DM_IsDB(database) && !lines.empty())
        return lines;
    report.Argument(lines.empty() ? DMMSG_MISSING_STRING : DMMSG_NOT_DATABASE, 301);
    return {};
}

// All or nothing for the caller: the first name that fails ends the loop with 0, though terms
// registered before it stay in the store. A name given twice finds the same object again, so
// `terms` may hold it twice.
DM_HANDLE RegisterTerms(DM_HANDLE database, const char* names, bool areDimensions)
{
    // Used only after CheckedLines has returned lines, which it does for a valid database alone.
    DMRec* const server = VDM_ISDB(database);
    std::vector<DMRec*> terms;
    for (const std::string& name : CheckedLines(database, names))
    {
        // An expression's short name goes before a variable of that name on the server.
        DMRec* const expression = areDimensions ? nullptr : FindExpression(server, name);
        terms.push_back(expression ? expression : RegisterTerm(server, name, areDimensions));
        if (!terms.back())
            return 0;
    }
    if (terms.size() <= 1)
        return terms.empty() ? 0 : terms.front()->self;
    return dm::HandleOf(MakeHandleList(terms.front()->Class(), terms, server->heap).release());
}

dm::OwnedRecord CreateExpression(const std::string& text, DM_HANDLE heap)
{
    dm::OwnedRecord expression = CreateTerm(variables, heap, {text, true}, NewShortName('E'));
    if (!expression)
        return nullptr;
    DMRec*& formula = variables.Find(expression->self)->formula;
    formula = BDM_TextLineCreate(text.c_str(), 0, heap, expression->self, 0, 0);
    return formula ? std::move(expression) : nullptr;
}

// The expression uses the list, and not the list the expression: so it goes when the list does.
bool AddToGroup(DMRec* group, dm::OwnedRecord expression)
{
    if (!expression || BDM_HandleListInsert(group, -1, expression.get(), FALSE) != 0)
        return false;
    // Set only once the list holds the expression, because DestroyVariable takes it out of
    // whatever group it finds here.
    variables.Find(expression->self)->group = group;
    // Ownership is given up last: if adding the user fails, the expression is still destroyed
    // here, and that removes it from the list.
    return BDM_ObjAddUser(group, expression.get()) == 0 && expression.release();
}

short WINAPI DestroyDimension(DMRec* object)
{
    dm::ReleaseNames(object);
    return dimensions.Free(object);
}

short WINAPI DestroyVariable(DMRec* object)
{
    // Borrowed from the store, so Free must come last.
    const Term& term = *variables.Find(object->self);
    // An expression destroyed before its list leaves the list first, which would otherwise keep a
    // member that no longer exists.
    if (term.group)
    {
        dm::RemoveFromList(term.group, object);
        BDM_ObjDropUser(term.group, object);
    }
    ForgetVariable(object->self);
    BDM_ObjDestroy(term.formula);
    dm::ReleaseNames(object);
    return variables.Free(object);
}

// With `query` set it only answers whether the expression can go, which a lock prevents. Without
// it the expression is destroyed, by way of DestroyVariable.
short WINAPI DropGroup(DMRec* expression, DMRec*, BOOL query)
{
    return query ? !BDM_IsObjLocked(expression) : BDM_ObjDestroy(expression);
}

} // namespace

const DMClassMethods model::DIMENSION_METHODS = {.ClassInit = dm::InitNamedClass, .ObjDestroy = DestroyDimension};
const DMClassMethods model::VARIABLE_METHODS = {
    .ClassInit = dm::InitNamedClass,
    .ObjDestroy = DestroyVariable,
    .ObjDropSource = DropGroup,
};

DM_HANDLE WINAPI DM_DimRegister(DM_HANDLE database, const char* names, int)
{
    return RegisterTerms(database, names, true);
}

DM_HANDLE WINAPI DM_VarRegister(DM_HANDLE database, const char* names, int)
{
    return RegisterTerms(database, names, false);
}

DM_HANDLE WINAPI DM_ExprCreate(DM_HANDLE database, const char* text, int)
{
    const std::vector<std::string> lines = CheckedLines(database, text);
    if (lines.empty())
        return 0;
    const DM_HANDLE heap = VDM_ISDB(database)->heap;
    if (lines.size() == 1)
        return dm::HandleOf(CreateExpression(lines.front(), heap).release());

    // The group takes each expression as it is added, so leaving early destroys it together with
    // the earlier ones.
    dm::OwnedRecord group = MakeHandleList(DMCLASS_VAR, {}, heap);
    for (const std::string& line : lines)
    {
        if (!group || !AddToGroup(group.get(), CreateExpression(line, heap)))
            return 0;
    }
    return group.release()->self;
}

BOOL WINAPI DM_IsDim(DM_HANDLE handle)
{
    return dimensions.Find(handle) != nullptr;
}

BOOL WINAPI EDM_IsVarDim(DM_HANDLE dimension)
{
    return DM_IsDim(dimension) && dimensions.Find(dimension)->local;
}

BOOL WINAPI DM_IsVar(DM_HANDLE handle)
{
    return variables.Find(handle) && !DM_IsExpr(handle);
}

BOOL WINAPI DM_IsExpr(DM_HANDLE handle)
{
    const Term* const term = variables.Find(handle);
    return term && term->local;
}

DM_HANDLE WINAPI DM_VarGetDF(DM_HANDLE variable)
{
    DMRec* const database = DatabaseOfTask(variable);
    if (!DM_IsVar(variable) || !database)
        return Fail(MSG_NOT_VARIABLE, 400);

    // Stays null when the query gives no path, which is how failure is noticed below.
    DMRec* text = nullptr;
    short serverClass = 0;
    VDM_GETVARINFO(database, variables.Find(variable)->text.c_str(), nullptr, nullptr, nullptr, &text, &serverClass,
                   nullptr, nullptr, database->heap);
    const dm::OwnedRecord path(text);
    if (!path)
        return Fail(MSG_NO_SUCH_VARIABLE, 401);
    // Stored programs attach databases too, and those have no data file yet.
    if (!VDM_DFLOOKUPPATH(path.get()))
        DM_DBRegisterDFList(database->self);
    return dm::HandleOf(VDM_DFLOOKUPPATH(path.get()));
}

DM_HANDLE WINAPI DM_VarGetFormula(DM_HANDLE expression)
{
    // An expression has a formula by now, as CreateExpression hands none out without one.
    return DM_IsExpr(expression) ? variables.Find(expression)->formula->self : Fail(MSG_NOT_VARIABLE, 500);
}

DM_HANDLE WINAPI DM_TaskGetVarDim(DM_HANDLE task)
{
    if (!DM_IsTask(task))
    {
        report.Argument(DMMSG_NOT_TASK, 600);
        return 0;
    }
    // Made on first use and found from then on. Matching on local keeps a server's dimension of
    // the same name apart.
    if (const DMRec* const known = FindTerm(dimensions, task, VARIABLE_DIMENSION_NAME, true))
        return known->self;
    return dm::HandleOf(
        CreateTerm(dimensions, BDM_ObjDecodeHeap(task), {VARIABLE_DIMENSION_NAME, true}, VARIABLE_DIMENSION_NAME)
            .release());
}

// Nothing is to be forgotten: a dimension's values are asked for each time.
short WINAPI DM_DimUpdateAdd(DM_HANDLE dimension, DM_HANDLE values, int)
{
    if (!DM_IsDim(dimension))
        return report.Argument(MSG_NOT_DIMENSION, 700, DMERR_MODEL);
    return values == 0 ? 0 : report.Argument(DMMSG_VALUE_NOT_ALLOWED, 701);
}
