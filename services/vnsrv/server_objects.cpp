// Questions about the objects on the server: which there are, and what each is.
#include <cstdlib>
#include <optional>

#include "services/vnsrv/commands.h"

using namespace vdm;

namespace
{

// The values of a reply of _DMVARREGISTER.
enum VariableInfo : LONG
{
    INFO_CLASS = 1,
    INFO_DATA_TYPE,
    INFO_DATABASE,
    INFO_NUMBER,
    INFO_FIRST_TEXT,
    INFO_SECOND_TEXT,
    INFO_DIMENSIONS,
    INFO_VALUE_COUNT,
};

constexpr short NO_CLASS_READ = -1;
constexpr size_t PEEKED_CHARACTERS = 4;

enum class Listed
{
    Dimensions,
    Variables,
};

struct LimitLine
{
    std::string command;
    DMERR_LOCATION step; // of its failure
};

std::optional<LimitLine> LimitLineFor(Listed listed, int listType)
{
    const std::string byType =
        Command(IDS_LIMIT_BY_TYPE, {Keyword(listed == Listed::Dimensions ? IDS_DIMENSION : IDS_VARIABLE)});
    const auto withDataTypes = [&](UINT types) {
        return LimitLine{byType + Command(IDS_AND_DATA_TYPES, {Keyword(types)}), 11};
    };
    switch (listType)
    {
    case VDMLIST_TEXT:
        return withDataTypes(IDS_TEXT_TYPES);
    case VDMLIST_INTEGER:
        return withDataTypes(IDS_INTEGER_TYPES);
    case VDMLIST_DECIMAL:
        return withDataTypes(IDS_DECIMAL_TYPES);
    case VDMLIST_RELATIONS:
        return LimitLine{Command(IDS_LIMIT_BY_TYPE, {Keyword(IDS_RELATION)}), 12};
    case VDMLIST_ALL:
        return LimitLine{listed == Listed::Dimensions ? byType : Keyword(IDS_LIMIT_TO_VARIABLES), 13};
    case VDMLIST_COMPOUND:
        return LimitLine{Keyword(IDS_LIMIT_TO_COMPOUND), 14};
    default:
        return std::nullopt;
    }
}

// The script leaves the status of the server's list of names as it found it.
dm::OwnedRecord BuildObjectListScript(DMERR_LOCATION base, int listType, DM_HANDLE heap, Listed listed)
{
    dm::OwnedRecord script = MakeScript(Keyword(IDS_SAVE_NAME_STATUS), heap, base + 10);
    const std::optional<LimitLine> limit = LimitLineFor(listed, listType);
    if (!script || (limit && !InsertLine(script.get(), -1, limit->command, base + limit->step)) ||
        !InsertLine(script.get(), -1, Keyword(IDS_FETCH_NAMES), base + 15) ||
        !InsertLine(script.get(), -1, Keyword(IDS_RESTORE_NAME_STATUS), base + 16))
        return nullptr;
    return script;
}

DM_HANDLE CheckedObjectList(decltype(&VDM_DBGETDIMLIST) list, bool typeAllowed, DM_HANDLE database, int listType,
                            DM_HANDLE heap, DMERR_LOCATION base)
{
    DMRec* const server = CheckDatabase(database, base);
    const DM_HANDLE target = server ? CheckHeap(heap, base + 1) : 0;
    if (target == 0)
        return 0;
    if (!typeAllowed && listType != VDMLIST_ALL && listType != VDMLIST_TEXT && listType != VDMLIST_INTEGER)
    {
        report.Argument(DMMSG_BAD_LIST_TYPE, base + 2);
        return 0;
    }
    return dm::HandleOf(list(server, listType, target));
}

// The checked arguments of a question about one object.
struct Question
{
    DMRec* database;
    const char* name;
    DM_HANDLE heap;

    Reply Ask(UINT command, DMERR_LOCATION inScript, DMERR_LOCATION inSend) const
    {
        return Reply(database, MakeScript(Command(command, {EscapeForServer(name)}), heap, inScript), inSend);
    }
};

// Without a heap the question is put in the database's own.
std::optional<Question> CheckQuestion(DM_HANDLE database, DM_HANDLE name, std::optional<DM_HANDLE> heap,
                                      DMERR_LOCATION base)
{
    DMRec* const server = CheckDatabase(database, base);
    if (!server)
        return std::nullopt;
    const DMRec* const line = BDM_IsTextLine(name);
    if (!line || line->dataBlock == 0)
    {
        report.Argument(DMMSG_NOT_TEXT_LINE, base + 1);
        return std::nullopt;
    }
    const DM_HANDLE target = heap ? CheckHeap(*heap, base + 2) : server->heap;
    if (target == 0)
        return std::nullopt;
    return Question{server, CharactersOf(line), target};
}

std::string_view StartOf(const DMRec* text)
{
    return std::string_view(CharactersOf(text ? BDM_TextGetTextLine(text, 0) : nullptr)).substr(0, PEEKED_CHARACTERS);
}

bool CopyValue(const Reply& reply, VariableInfo index, DMRec** out, DM_HANDLE heap, DMERR_LOCATION location)
{
    if (!out || (index != INFO_DATABASE && StartOf(reply.Text(index)) == Keyword(IDS_NA)))
        return true;
    *out = reply.CopyText(index, heap, location).release();
    return *out != nullptr;
}

} // namespace

short WINAPI VDM_GETVARINFO(DMRec* database, const char* name, DMRec** dimensions, DMRec** value5, DMRec** value6,
                            DMRec** databasePath, short* objClass, WORD* dataType, LONG* value4, DM_HANDLE heap)
{
    const dm::ErrorCounter errors;
    for (DMRec** text : {dimensions, value5, value6, databasePath})
    {
        if (text)
            *text = nullptr;
    }
    if (dataType)
        *dataType = DM_NAN_NA;
    if (value4)
        *value4 = 0;
    *objClass = NO_CLASS_READ;

    const Reply reply = Question{database, name, heap}.Ask(IDS_CALL_VARIABLE_INFO, 11230, 11231);
    if (reply.Count() < INFO_VALUE_COUNT)
        return errors.Added();
    *objClass = static_cast<short>(reply.Number(INFO_CLASS));
    if (*objClass == 0)
        return errors.Added();
    if (dataType)
        *dataType = static_cast<WORD>(reply.Number(INFO_DATA_TYPE));
    if ((dataType && *dataType == DM_NAN_NA) || !CopyValue(reply, INFO_DATABASE, databasePath, heap, 11232))
        return errors.Added();

    // "NA" reads as 0, which is what the output holds already.
    if (value4)
        *value4 = std::atol(std::string(StartOf(reply.Text(INFO_NUMBER))).c_str());
    if (CopyValue(reply, INFO_FIRST_TEXT, value5, heap, 11233) &&
        CopyValue(reply, INFO_SECOND_TEXT, value6, heap, 11234))
        CopyValue(reply, INFO_DIMENSIONS, dimensions, heap, 11235);
    return errors.Added();
}

short WINAPI VDM_OBJDESTROY(const DMRec* object, DM_HANDLE dataFile)
{
    const dm::ErrorCounter errors;
    const DMRec* const file = CheckDataFile(dataFile, 11262);
    if (!file)
        return 1;
    const std::string command = Keyword(IDS_DELETE) + ' ' + CharactersOf(object) + ' ' + Keyword(IDS_DATABASE) + ' ' +
                                CharactersOf(VDM_DFGETNAME(file));
    const Reply reply(VDM_DFGETDB(file), MakeScript(command, file->heap, 11260), 11261);
    return errors.Added();
}

DMRec* WINAPI VDM_DBGETDIMLIST(DMRec* database, int listType, DM_HANDLE heap)
{
    const Reply reply(database, BuildObjectListScript(600, listType, heap, Listed::Dimensions), 610);
    if (reply.Count() == 0)
        return nullptr;
    dm::OwnedRecord names(reply.Text(0) ? BDM_TextExtractScript(reply.Text(0), 0, -1, heap) : nullptr);
    if (!names)
    {
        report.Internal(DMOP_TEXT_EXTRACT_SCRIPT, 611);
        return nullptr;
    }
    for (LONG index = 1; index < reply.Count(); ++index)
    {
        if (!InsertText(names.get(), -1, reply.Text(index), 612))
            return nullptr;
    }
    return names.release();
}

DMRec* WINAPI VDM_DBGETVARLIST(DMRec* database, int listType, DM_HANDLE heap)
{
    const dm::ErrorCounter errors;
    const Reply reply(database, BuildObjectListScript(1300, listType, heap, Listed::Variables), 1310);
    // A reply that could not be read must not pass for an empty list.
    if (!reply || errors.Added() != 0)
        return nullptr;
    dm::OwnedRecord names = MakeScript("", heap, 1311);
    for (LONG index = 0; names && index < reply.Count(); ++index)
    {
        if (!reply.Text(index))
        {
            report.Internal(DMOP_DATA_LIST_GET_NTH, 1312);
            return nullptr;
        }
        if (!InsertText(names.get(), -1, reply.Text(index), 1313))
            return nullptr;
    }
    return names.release();
}

DM_HANDLE WINAPI DM_DBGetDimList(DM_HANDLE database, int listType, DM_HANDLE heap)
{
    return CheckedObjectList(VDM_DBGETDIMLIST, listType == VDMLIST_COMPOUND, database, listType, heap, 600);
}

DM_HANDLE WINAPI DM_DBGetVarList(DM_HANDLE database, int listType, DM_HANDLE heap)
{
    const bool forVariables = listType == VDMLIST_RELATIONS || listType == VDMLIST_DECIMAL;
    return CheckedObjectList(VDM_DBGETVARLIST, forVariables, database, listType, heap, 1300);
}

short WINAPI DM_DBObjGetDBClass(DM_HANDLE database, DM_HANDLE name)
{
    short objClass = 0;
    if (const std::optional<Question> question = CheckQuestion(database, name, std::nullopt, 2700))
    {
        VDM_GETVARINFO(question->database, question->name, nullptr, nullptr, nullptr, nullptr, &objClass, nullptr,
                       nullptr, question->heap);
    }
    return objClass;
}

DM_HANDLE WINAPI DM_DBObjGetDF(DM_HANDLE database, DM_HANDLE name, DM_HANDLE heap)
{
    const std::optional<Question> question = CheckQuestion(database, name, heap, 2500);
    if (!question)
        return 0;
    DMRec* text = nullptr;
    short objClass = 0;
    const short errors = VDM_GETVARINFO(question->database, question->name, nullptr, nullptr, nullptr, &text, &objClass,
                                        nullptr, nullptr, question->heap);
    dm::OwnedRecord path(text);
    return errors == 0 ? dm::HandleOf(path.release()) : 0;
}

DM_HANDLE WINAPI DM_DBObjGetDims(DM_HANDLE database, DM_HANDLE name, DM_HANDLE heap)
{
    const std::optional<Question> question = CheckQuestion(database, name, heap, 2300);
    if (!question)
        return 0;
    DMRec* text = nullptr;
    short objClass = 0;
    const short errors = VDM_GETVARINFO(question->database, question->name, &text, nullptr, nullptr, nullptr, &objClass,
                                        nullptr, nullptr, question->heap);
    dm::OwnedRecord dimensions(text);
    if (errors != 0)
        return 0;
    if (!dimensions)
        dimensions.reset(BDM_TextLineCreate("", 0, question->heap, 0, 0, 0));
    if (!dimensions)
        report.Internal(DMOP_TEXT_LINE_CREATE, 2303);
    return dm::HandleOf(dimensions.release());
}

DM_HANDLE WINAPI DM_DBObjGetDesc(DM_HANDLE database, DM_HANDLE name, DM_HANDLE heap)
{
    const std::optional<Question> question = CheckQuestion(database, name, heap, 2400);
    if (!question)
        return 0;
    const Reply reply = question->Ask(IDS_FETCH_DESCRIPTION, 2403, 2404);
    return reply.Count() > 0 ? dm::HandleOf(reply.CopyText(0, question->heap, 2405).release()) : 0;
}

LONG WINAPI DM_DBObjGetSize(DM_HANDLE database, DM_HANDLE name)
{
    const std::optional<Question> question = CheckQuestion(database, name, std::nullopt, 2600);
    if (!question)
        return -1;
    const Reply reply = question->Ask(IDS_FETCH_SIZE, 2602, 2605);
    return reply.Count() > 0 ? reply.Number(0) : -1;
}

BOOL WINAPI DM_IsDBObjTemporary(DM_HANDLE database, DM_HANDLE name)
{
    const std::optional<Question> question = CheckQuestion(database, name, std::nullopt, 2800);
    return question ? question->Ask(IDS_FETCH_IS_TEMPORARY, 2802, 2803).Number(0) : FALSE;
}
