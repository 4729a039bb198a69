// The labels of the data rows and columns that the user deleted, kept on the image sheet for the positions that stay.
#pragma once

class CQueryDoc;

// Carries the label formulas of the data row (isRow) or column at index on to the next position, where that one starts
// no label of its own; true when one was written.
bool RepairLabelAfterDelete(const CQueryDoc& query, int index, bool isRow);
// Deletes again the user's rows and columns that the query's records of deleted labels name, carrying their labels on.
void ApplyDeletedLabels(const CQueryDoc& query);
