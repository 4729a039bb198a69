// Drilling one member of a query open or closed.
#include <optional>

#include "framework/framework.h"
#include "include/cube/cube.h"
#include "include/dataobjs/dimension.h"
#include "sheet/query/cube_query.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"
#include "support/ole_values.h"
#include "support/server_text.h"
#include "support/text.h"

namespace
{

// What the server's drill function answers for a member that has children to show.
constexpr long EXPANDS = 1;
constexpr short EXPAND_DEPTH = 1;
constexpr short EXPAND_MODE = 2;
constexpr short COLLAPSE_DEPTH = 9999;
constexpr short COLLAPSE_MODE = 4;
constexpr long EXPAND_LEVELS = 1;
constexpr long COLLAPSE_LEVELS = 2;

// The server's number for the member, 0 when it has none; none when the question could not be put.
std::optional<long> DrillDecision(CQueryDoc& document, std::string_view nodeName, std::string_view member)
{
    CAddInSession* const session = Session();
    IComponent* const dimension = session ? session->GetDictionaryObject(nodeName) : nullptr;
    std::string function;
    if (!QueryAs<IDimension>(dimension) || !CompGetString(dimension, DIMPROP_DRILL_VARIABLE, function))
        return 0;
    const std::string command =
        "fetch " + function + "(" + std::string(nodeName) + " '" + EscapeForServer(member) + "')";
    ServerResult& result = document.Result();
    if (!result.Run(command))
        return std::nullopt;
    DataCell value{};
    CountedTextStore texts;
    const bool read = result.Rewind(0) && result.ReadValue(0, value, texts, document.Data().NaText());
    result.Release();
    const std::optional<double> number = read ? NumberOf(value.value) : std::nullopt;
    return number ? static_cast<long>(*number) : 0;
}

} // namespace

CCubeQuery::Drill CCubeQuery::DrillMember(CQueryDoc& document, std::string_view dimension, int d, int m)
{
    int edge = 0, position = 0;
    if (!HasCube() || !HasSelector() || !LocateDimension(dimension, edge, position))
        return Drill::NothingThere;
    const ComPtr<IEdgeNode> node = NodeAt(edge, position);
    if (!node || !node->HasLimit(FALSE))
        return Drill::NothingThere;
    if (d < 0 || d >= static_cast<int>(document.Members().size()) || m < 0 ||
        m >= static_cast<int>(document.Members()[d].memberNames.size()))
        return Drill::NothingThere;

    const std::string nodeName(TextOrEmpty(node->GetName()));
    const std::string& member = document.Members()[d].memberNames[m];
    const std::optional<long> decision = DrillDecision(document, nodeName, member);
    if (!decision)
        return Drill::Failed;
    if (*decision == 0)
        return Drill::NothingThere;
    const bool expand = *decision == EXPANDS;
    Variant value = Variant::Text(member);
    Variant levels = Variant::Long(expand ? EXPAND_LEVELS : COLLAPSE_LEVELS);
    Variant flag = Variant::Bool(false);
    // The server has said that the member drills, so a failure here is the connection's or the server's.
    if (node->Drill(&value, expand ? EXPAND_DEPTH : COLLAPSE_DEPTH, expand ? EXPAND_MODE : COLLAPSE_MODE, &levels,
                    &flag))
        return Drill::Done;
    ShowPendingErrors();
    return Drill::Failed;
}
