#include "standins/spreadsheet/model/workbook.h"

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr size_t MAX_SHEET_NAME = 31;

void CheckLines(Axis axis, int first, int count)
{
    if (first < 0 || count < 1 || count > LineCount(axis) - first)
        throw Refusal("these rows or columns are not on the sheet");
}
} // namespace

std::string_view Workbook::WithoutPrefix(std::string_view sheetName) const
{
    const size_t length = name.size() + 2;
    if (sheetName.starts_with('[') && EqualsNoCase(sheetName.substr(0, length), Prefix()))
        sheetName.remove_prefix(length);
    return sheetName;
}

Sheet* Workbook::FindSheet(std::string_view sheetName) const
{
    sheetName = WithoutPrefix(sheetName);
    for (const auto& sheet : m_sheets)
        if (EqualsNoCase(sheet->name, sheetName))
            return sheet.get();
    return nullptr;
}

Sheet* Workbook::FindSheet(IDSHEET id) const
{
    for (const auto& sheet : m_sheets)
        if (sheet->Id() == id)
            return sheet.get();
    return nullptr;
}

Sheet& Workbook::SheetNamed(std::string_view sheetName) const
{
    if (Sheet* sheet = FindSheet(sheetName))
        return *sheet;
    throw Refusal("there is no sheet " + std::string(sheetName));
}

void Workbook::CheckNewName(std::string_view sheetName, const Sheet* owner) const
{
    if (sheetName.empty() || sheetName.size() > MAX_SHEET_NAME ||
        sheetName.find_first_of("[]:*?/\\") != std::string_view::npos)
        throw Refusal("not a valid sheet name: " + std::string(sheetName));
    if (const Sheet* holder = FindSheet(sheetName); holder && holder != owner)
        throw Refusal("there is already a sheet " + holder->name);
}

Sheet& Workbook::Add(SheetList::iterator place, std::string_view sheetName)
{
    CheckNewName(sheetName, nullptr);
    Sheet& sheet = **m_sheets.insert(place, std::make_shared<Sheet>(std::string(sheetName)));
    m_visits.push_back(&sheet);
    return sheet;
}

Sheet& Workbook::InsertSheet()
{
    std::string sheetName;
    do
        sheetName = "Sheet" + std::to_string(++m_lastSheetNumber);
    while (FindSheet(sheetName));
    return Add(std::ranges::find_if(m_sheets, [this](const auto& sheet) { return sheet.get() == &Active(); }),
               sheetName);
}

Sheet& Workbook::AppendSheet(std::string_view sheetName)
{
    return Add(m_sheets.end(), sheetName);
}

void Workbook::Rename(Sheet& sheet, std::string_view newName)
{
    newName = WithoutPrefix(newName);
    CheckNewName(newName, &sheet);
    sheet.name = newName;
}

void Workbook::Activate(Sheet& sheet)
{
    if (sheet.hidden)
        throw Refusal("the sheet " + sheet.name + " is hidden");
    std::erase(m_visits, &sheet);
    m_visits.push_back(&sheet);
}

void Workbook::Leave(const Sheet& sheet)
{
    const auto next = std::find_if(m_visits.rbegin(), m_visits.rend(),
                                   [&](const Sheet* other) { return other != &sheet && !other->hidden; });
    if (next == m_visits.rend())
        throw Refusal("a workbook needs a visible sheet");
    Activate(**next);
}

void Workbook::Hide(Sheet& sheet)
{
    Leave(sheet);
    sheet.hidden = true;
}

void Workbook::Delete(Sheet& sheet)
{
    Leave(sheet);
    std::erase(m_visits, &sheet);
    std::erase(m_sheets, sheet.shared_from_this());
}

template <class Adjust>
void Workbook::AdjustReferences(const Sheet& target, Adjust&& adjust)
{
    for (const auto& sheet : m_sheets)
        sheet->ForEachUsed([&](Position, Cell& cell) {
            if (!cell.formula)
                return;
            for (Reference& reference : cell.formula->references)
                if (reference.sheet == target.Id() && !reference.deleted)
                    adjust(reference);
        });
}

void Workbook::InsertLines(Sheet& sheet, Axis axis, int first, int count)
{
    CheckLines(axis, first, count);
    sheet.InsertLines(axis, first, count);
    AdjustReferences(sheet, [&](Reference& reference) {
        int& line = reference.address.cell.On(axis);
        if (line >= first)
            line += count;
        reference.deleted = line >= LineCount(axis);
    });
}

void Workbook::DeleteLines(Sheet& sheet, Axis axis, int first, int count)
{
    CheckLines(axis, first, count);
    sheet.DeleteLines(axis, first, count);
    AdjustReferences(sheet, [&](Reference& reference) {
        int& line = reference.address.cell.On(axis);
        if (line >= first + count)
            line -= count;
        else
            reference.deleted = line >= first;
    });
}

void Workbook::Enter(Sheet& sheet, const Area& area, std::string_view text, const Notation& notation)
{
    if (!text.starts_with('='))
    {
        const Value value = ParseEntry(text);
        area.ForEach([&](Position position) { sheet.SetValue(position, value); });
        return;
    }

    const Formula formula = ParseFormula(text, *this, notation, sheet.Id(), area.first);
    area.ForEach([&](Position position) {
        Cell& cell = sheet.Edit(position);
        cell.value = 0.0;
        cell.formula = std::make_shared<Formula>(
            formula.Filled(position.row - area.first.row, position.column - area.first.column));
    });
}

std::string Workbook::Content(const Sheet& sheet, Position position, const Notation& notation) const
{
    const Cell& cell = sheet.At(position);
    return cell.formula ? cell.formula->Text(*this, notation, position) : ToText(cell.value);
}
} // namespace spreadsheet
