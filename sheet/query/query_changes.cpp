// What the changed-cell scan records through the document.
#include "sheet/query/query_doc.h"

namespace
{

// The server's own spelling of a missing value, whatever the user's is.
constexpr char SERVER_NA[] = "NA";

} // namespace

void CQueryDoc::RecordChangedValue(std::string_view qualifier, long dataIndex, std::string_view /*text*/)
{
    // The old value is the fetched one, so that the verification compares what the user saw. An unknown type makes
    // the assignment bare, as NA must be for every type.
    const DataCell* const fetched = m_data.CellAt(dataIndex);
    const XLOPER missing{{}, xltypeNil};
    m_changes.Add(
        std::make_unique<CChangedCell>(qualifier, SERVER_NA, fetched ? fetched->value : missing, DATATYPE_UNKNOWN));
}
