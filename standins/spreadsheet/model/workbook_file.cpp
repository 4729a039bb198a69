#include "standins/spreadsheet/model/workbook_file.h"

#include <bit>
#include <cmath>
#include <fstream>

#include "standins/spreadsheet/model/words.h"
#include "support/text.h"

namespace spreadsheet
{
namespace
{
std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of("\\/") + 1);
}

void WriteCell(std::ostream& out, const Workbook& book, Position position, const Cell& cell, const Notation& notation)
{
    if (!cell.HasContent() && cell.format.IsGeneral())
        return;
    out << "  cell " << CellText(position);
    if (const auto* number = std::get_if<double>(&cell.value); number && !std::isfinite(*number))
        out << " bits " << Format("%llx", std::bit_cast<unsigned long long>(*number));
    else if (!IsEmpty(cell.value))
        out << " value " << ValueWord(cell.value);
    if (cell.formula)
        out << " formula " << Quote(cell.formula->Text(book, notation, position));
    if (!cell.format.IsGeneral())
        out << " format " << Quote(cell.format.Pattern());
    out << '\n';
}

void WriteControl(std::ostream& out, const Control& control)
{
    out << "  control " << control.id << (control.type == Control::Type::Label ? " label " : " dropdown ")
        << Quote(control.name);
    for (const Control::Corner& corner : {control.topLeft, control.bottomRight})
        out << ' ' << CellText(corner.cell) << ' ' << corner.x << ' ' << corner.y;
    out << ' ' << Quote(control.macro) << ' ' << Quote(control.label) << ' ' << control.chosen + 1;
    for (const std::string& item : control.items)
        out << ' ' << Quote(item);
    out << '\n';
}

void WriteSheet(std::ostream& out, const Workbook& book, Sheet& sheet, const Notation& notation)
{
    out << "\non " << Quote(sheet.name) << "\n  selection " << CellText(sheet.selection.active);
    for (const Area& area : sheet.selection.areas)
        out << ' ' << AreaText(area);
    out << '\n';
    for (int column = 0; column < xlSheetColumns; ++column)
        if (sheet.widths[column] != STANDARD_WIDTH)
            out << "  width " << ColumnLetters(column) << ' ' << ValueWord(sheet.widths[column]) << '\n';
    for (const DefinedName& name : sheet.names)
        out << "  name " << Quote(name.text) << (name.hidden ? " hidden\n" : "\n");
    for (const Control& control : sheet.controls)
        WriteControl(out, control);
    sheet.ForEachUsed([&](Position position, const Cell& cell) { WriteCell(out, book, position, cell, notation); });
}

class Reader
{
public:
    Reader(Workbook& book, const Notation& notation) : m_book(book), m_notation(notation) {}

    void ReadLine(Words& words)
    {
        const std::string& keyword = words.Text();
        if (keyword == "sheet")
        {
            Sheet& sheet = m_book.AppendSheet(words.Text());
            sheet.hidden = words.Skip("hidden");
        }
        else if (keyword == "active")
            m_book.Activate(m_book.SheetNamed(words.Text()));
        else if (keyword == "controls")
            m_book.lastControlId = words.Integer();
        else if (keyword == "on")
            m_sheet = &m_book.SheetNamed(words.Text());
        else if (!m_sheet || !ReadSheetLine(keyword, words))
            throw Refusal("unexpected " + keyword);
        words.ExpectEnd();
    }

private:
    static Position ReadPosition(Words& words) { return ParseArea(words.Text()).first; }

    bool ReadSheetLine(const std::string& keyword, Words& words)
    {
        if (keyword == "cell")
            ReadCell(words);
        else if (keyword == "control")
            ReadControl(words);
        else if (keyword == "selection")
            ReadSelection(words);
        else if (keyword == "name")
            m_sheet->names.push_back({words.Text(), words.Skip("hidden")});
        else if (keyword == "width")
        {
            const int column = ParseColumn(words.Text());
            m_sheet->widths[column] = words.Number();
        }
        else
            return false;
        return true;
    }

    void ReadCell(Words& words)
    {
        const Position position = ReadPosition(words);
        Cell& cell = m_sheet->Edit(position);
        if (words.Skip("bits"))
            cell.value = std::bit_cast<double>(std::strtoull(words.Text().c_str(), nullptr, 16));
        if (words.Skip("value"))
            cell.value = words.Next().AsValue();
        if (words.Skip("formula"))
            cell.formula =
                std::make_shared<Formula>(ParseFormula(words.Text(), m_book, m_notation, m_sheet->Id(), position));
        if (words.Skip("format"))
            cell.format = NumberFormat(words.Text());
    }

    void ReadControl(Words& words)
    {
        Control& control = m_sheet->controls.emplace_back();
        control.id = words.Integer();
        control.type = words.Text() == "label" ? Control::Type::Label : Control::Type::DropDown;
        control.name = words.Text();
        for (Control::Corner* corner : {&control.topLeft, &control.bottomRight})
            *corner = {ReadPosition(words), words.Number(), words.Number()};
        control.macro = words.Text();
        control.label = words.Text();
        control.chosen = std::max(words.Integer(), 0) - 1;
        while (!words.AtEnd())
            control.items.push_back(words.Text());
    }

    void ReadSelection(Words& words)
    {
        Selection& selection = m_sheet->selection;
        selection.active = ReadPosition(words);
        selection.areas.clear();
        do
            selection.areas.push_back(ParseArea(words.Text()));
        while (!words.AtEnd());
    }

    Workbook& m_book;
    const Notation m_notation;
    Sheet* m_sheet = nullptr;
};
} // namespace

void SaveWorkbook(Workbook& book, const std::string& path, const Notation& notation)
{
    // The sheets are listed first, so that any formula can name any of them.
    std::ofstream out(path, std::ios::binary);
    for (const auto& sheet : book.Sheets())
        out << "sheet " << Quote(sheet->name) << (sheet->hidden ? " hidden\n" : "\n");
    out << "active " << Quote(book.Active().name) << "\ncontrols " << book.lastControlId << '\n';
    for (const auto& sheet : book.Sheets())
        WriteSheet(out, book, *sheet, notation.InR1C1(false));

    if (!out.flush())
        throw Refusal("cannot write " + path);
    book.name = FileName(path);
}

std::shared_ptr<Workbook> LoadWorkbook(const std::string& path, const Notation& notation)
{
    auto book = std::make_shared<Workbook>(FileName(path));
    Reader reader(*book, notation.InR1C1(false));
    ReadLines(path, [&](Words& words) { reader.ReadLine(words); });
    if (book->Sheets().empty() || book->Active().hidden)
        throw Refusal(path + " has no active sheet");
    return book;
}
} // namespace spreadsheet
