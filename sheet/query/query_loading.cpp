// New query documents, and documents read back from their definition sheets.
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"

CQueryDoc* CQueryManager::CreateQuery(int kind, const char* name)
{
    auto document = std::make_unique<CQueryDoc>(kind);
    document->SetQueryName(name);
    lastCreatedIndex = Add(std::move(document));
    return GetAt(lastCreatedIndex);
}

CQueryDoc* CQueryManager::FindOrLoadQuery(std::string_view name)
{
    for (const auto& document : m_documents)
        if (document->Sheets().name == name)
            return document.get();

    CQueryDoc* const created = CreateQuery(QUERY_READ_BACK, std::string(name).c_str());
    if (m_readBack(*created))
    {
        created->RelinkSheetIds();
        return created;
    }
    RemoveQuery(created);
    return nullptr;
}
