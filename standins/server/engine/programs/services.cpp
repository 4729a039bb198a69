// What the database services call: the start of a connection, the registration of objects, and long texts.

#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
constexpr int DEFAULT_DATABASE_VERSION = 21;

// The data manager's codes for data types.
constexpr int DATA_TEXT = 3;
constexpr int DATA_INTEGER = 2048;
constexpr int DATA_DECIMAL = 3072;
constexpr int DATA_NA = 0x7C00;

// The default database is the one attached right after VANTREL.
void Initialize(Call& call)
{
    const auto& attached = call.catalog.Attached();
    const auto system = std::ranges::find(attached, "VANTREL", &Database::name);
    if (system + 1 == attached.end())
        throw ServerError("The default database is not attached.");
    call.Answer({Item(system[1]->path), Item(DEFAULT_DATABASE_VERSION), Item(call.session.version)});
}

int DataCodeOf(const Object& object)
{
    const Type type = object.kind == Kind::Dimension ? Type::Text : object.dataType->type;
    if (type == Type::Integer || type == Type::Boolean)
        return DATA_INTEGER;
    return IsNumeric(type) ? DATA_DECIMAL : DATA_TEXT;
}

void RegisterObject(Call& call)
{
    const Value none = Item("NA");
    const Object* const object = call.catalog.FindObject(call.Text(0));
    if (!object)
        return call.Answer({Item(0), Item(0), Item(DATA_NA), none, none, none, none, none});
    const bool hasDimensions = object->kind != Kind::Dimension && !object->dimensions.empty();
    call.Answer({Item(0), Item(static_cast<int>(object->kind)), Item(DataCodeOf(*object)), Item(object->database->path),
                 none, none, none, hasDimensions ? Item(JoinLines(object->dimensions, &Object::name)) : none});
}

std::string& OpenText(Call& call)
{
    const auto found = call.session.programTexts.find(Upper(call.Text(0)));
    if (found == call.session.programTexts.end())
        throw ServerError("The program text " + call.Text(0) + " is not open.");
    return found->second;
}

void BeginText(Call& call)
{
    call.session.programTexts[Upper(call.Text(0))].clear();
}

void AppendToText(Call& call)
{
    OpenText(call) += call.Text(1) + '\n';
}

void RunText(Call& call)
{
    const std::string text = OpenText(call);
    call.session.Run(text);
}

constexpr Program PROGRAMS[] = {
    {"V4W.INIT", Initialize},  {"_DMVARREGISTER", RegisterObject},
    {"_DMPGMOPEN", BeginText}, {"_DMPGMAPPEND", AppendToText},
    {"_DMPGMEXEC", RunText},
};
} // namespace

std::span<const Program> ServicePrograms()
{
    return PROGRAMS;
}
} // namespace server
