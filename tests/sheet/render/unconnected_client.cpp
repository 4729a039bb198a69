// For the tests that need no server: a component client that runs nothing. The add-in's own, once it is in the
// library, is linked in its place.
#include "sheet/session/component_client.h"

BOOL CComponentClient::RunServerCommand(CQueryDoc&, std::string_view)
{
    return FALSE;
}

void CComponentClient::ReleaseResult(CQueryDoc&) {}

BOOL CComponentClient::RewindResult(CQueryDoc&, int)
{
    return FALSE;
}

BOOL CComponentClient::SeekResultRow(CQueryDoc&, unsigned)
{
    return FALSE;
}

BOOL CComponentClient::ReadResultValue(CQueryDoc&, int, DataCell&, CountedTextStore&)
{
    return FALSE;
}

short CComponentClient::ResultValueCount(CQueryDoc&)
{
    return 0;
}

long CComponentClient::ResultCellCount(CQueryDoc&)
{
    return 0;
}
