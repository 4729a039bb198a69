// A workbook owns its sheets, knows which one is active, and does whatever touches more than one of them.
// Every operation that cannot be done throws a Refusal and changes nothing.
#pragma once

#include "standins/spreadsheet/model/sheet.h"

namespace spreadsheet
{
class Workbook
{
public:
    using SheetList = std::vector<std::shared_ptr<Sheet>>;

    // It needs a visible sheet before it is used.
    explicit Workbook(std::string bookName) : name(std::move(bookName)) {}

    const SheetList& Sheets() const { return m_sheets; }
    Sheet& Active() const { return *m_visits.back(); }

    // The name may begin with "[book]", and its case does not count.
    Sheet* FindSheet(std::string_view sheetName) const;
    Sheet* FindSheet(IDSHEET id) const;
    Sheet& SheetNamed(std::string_view sheetName) const;
    std::string Prefix() const { return '[' + name + ']'; }

    // Both activate the new sheet. The first puts it before the active one, and makes its name up.
    Sheet& InsertSheet();
    Sheet& AppendSheet(std::string_view sheetName);

    void Rename(Sheet& sheet, std::string_view newName);
    void Activate(Sheet& sheet);

    // Where the sheet was active, the one that was active before it takes its place.
    void Hide(Sheet& sheet);
    void Delete(Sheet& sheet);

    void InsertLines(Sheet& sheet, Axis axis, int first, int count);
    void DeleteLines(Sheet& sheet, Axis axis, int first, int count);

    // Enters a formula or a constant, as if typed into the area's first cell and filled over the rest.
    void Enter(Sheet& sheet, const Area& area, std::string_view text, const Notation& notation);

    // What the formula bar shows.
    std::string Content(const Sheet& sheet, Position position, const Notation& notation) const;

    std::string name;
    int lastControlId = 0;

private:
    std::string_view WithoutPrefix(std::string_view sheetName) const;
    void CheckNewName(std::string_view sheetName, const Sheet* owner) const;
    Sheet& Add(SheetList::iterator place, std::string_view sheetName);
    void Leave(const Sheet& sheet);

    template <class Adjust>
    void AdjustReferences(const Sheet& target, Adjust&& adjust);

    SheetList m_sheets;
    std::vector<Sheet*> m_visits; // the one active last comes last
    int m_lastSheetNumber = 0;
};
} // namespace spreadsheet
