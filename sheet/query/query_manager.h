// The add-in's list of open query documents, which it owns, in the order they were made. A query that is named but
// not in the list is read back from its definition sheet. Lookups walk the list from the start; the first match wins.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "sheet/query/data_reference.h"
#include "support/scope.h"

class CQueryDoc;

// Kinds for CreateQuery.
inline constexpr int QUERY_READ_BACK = 0;
inline constexpr int QUERY_NEW = 3;

// The total of selected values over all open queries may not exceed this.
inline constexpr long SELECTION_BUDGET = 2500;

// Reads a query back from its definition sheet into a new document: connects, attaches its databases, runs it and
// fetches its values; false when it cannot. The add-in's singletons hand the step to the manager when they make it.
using ReadBackStep = bool (*)(CQueryDoc& query);

class CQueryManager : Pinned
{
public:
    explicit CQueryManager(ReadBackStep readBack);
    ~CQueryManager();

    // With no name, the first free query name. The document stays the manager's.
    CQueryDoc* CreateQuery(int kind, const char* name);
    // Null when the query cannot be read back; nothing half loaded stays in the list.
    CQueryDoc* FindOrLoadQuery(std::string_view name);
    // Removes and destroys; a document that is not listed is left alone.
    void RemoveQuery(CQueryDoc* document);
    void CloseAll();
    // Drops the documents, other than `keep`, whose definition sheet is gone.
    void PruneQueries(const CQueryDoc* keep);

    // 1 when the area touches no cell of another placed query on that sheet.
    BOOL CheckOverlap(const CQueryDoc& document, int firstRow, int lastRow, int firstColumn, int lastColumn,
                      IDSHEET sheetId);
    // Notes a cell of `document` that lies inside the area of the last overlap test.
    void MarkIfInArea(CQueryDoc& document, int row, int column);

    // Keeps every entry, so that the cells of other queries still lead to their data.
    void ResetCellMaps();
    long TotalSelectedCount() const;
    BOOL IsSheetUsed(IDSHEET sheetId) const;
    void ResetAllEvaluations();

    int GetCount() const { return static_cast<int>(m_documents.size()); }
    CQueryDoc* GetAt(int index) const;
    int Add(std::unique_ptr<CQueryDoc> document);
    void RemoveAll() { CloseAll(); }

    auto begin() const { return m_documents.begin(); }
    auto end() const { return m_documents.end(); }

    // The area of the last overlap test.
    int testFirstColumn = 0;
    int testLastColumn = 0;
    IDSHEET testSheetId = 0;
    int testFirstRow = 0;
    int testLastRow = 0;
    int lastCreatedIndex = -1;

private:
    ReadBackStep m_readBack;
    std::vector<std::unique_ptr<CQueryDoc>> m_documents;
};

// The add-in's one query manager, which the add-in's singletons make and destroy (app/singletons.h). Null before it
// is made and after it is destroyed.
CQueryManager* QueryManager();
void MakeQueryManager(ReadBackStep readBack);
void DestroyQueryManager();
// At the end of the process: forgets the manager and its documents without destroying them.
void AbandonQueryManager();
