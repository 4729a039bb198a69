// Programs to name as the add-in's hooks. Each adds a line such as HOOK_ACCEPT('DEMO') to the variable HOOK_LOG.

#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
void Record(Call& call)
{
    auto& log = static_cast<Variable&>(call.catalog.RequireObject("HOOK_LOG", call.catalog.FindDatabase("VANTREL")));
    std::string lines = log.Get(0).text;
    lines += (lines.empty() ? "" : "\n") + std::string(call.program) + '(';
    for (size_t index = 0; index < call.Count(); ++index)
        lines += (index ? ", " : "") + Quote(call.Text(index));
    log.Set(0, Value::Text(lines + ')'));
}

void Decide(Call& call, bool accepted, std::string_view reason)
{
    Record(call);
    call.session.AddResult({2, {Value::Boolean(accepted), Value::Text(reason)}});
}

void AcceptOperation(Call& call)
{
    Decide(call, true, "");
}

void RefuseOperation(Call& call)
{
    Decide(call, false, "The books are closed.");
}

// A custom write: carries out the assignments of its second argument.
void WriteCells(Call& call)
{
    call.session.Run(call.Text(1));
    AcceptOperation(call);
}

constexpr Program PROGRAMS[] = {
    {"HOOK_ACCEPT", AcceptOperation},
    {"HOOK_REFUSE", RefuseOperation},
    {"HOOK_SILENT", Record},
    {"HOOK_WRITE", WriteCells},
};
} // namespace

std::span<const Program> HookPrograms()
{
    return PROGRAMS;
}
} // namespace server
