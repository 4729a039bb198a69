// A workbook saved with a drilled query of SALES, whose definition sheet is damaged a few cells at a time, mostly in
// the hex text of the components' states, and opened again where the add-in has read no query yet: the query is
// refreshed, which finds it on the sheet and reads it back, and shown for another page. Each works, or fails and tells
// the user why.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "standins/spreadsheet/model/address.h"
#include "support/text.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/harness/time_limit.h"
#include "tests/sheet/api/installed_add_in.h"
#include "tests/system/bad_input.h"

namespace
{
using spreadsheet::Position;
using spreadsheet::Value;

constexpr std::string_view SHEET_INPUT = "definition sheet";
constexpr char DEFINITION_SHEET[] = "VNQUERYDOC";
// Rows and columns from 0: the definition lies in columns B to H from row 2; row 1 and column A number the sheet.
constexpr int FIRST_DEFINITION_ROW = 1, FIRST_DEFINITION_COLUMN = 1, LAST_DEFINITION_COLUMN = 7;
// Column B holds the long texts, whose pieces have blank rows between them.
constexpr int LONG_TEXT_COLUMN = 1;
constexpr auto LONGEST_MUTATION = std::chrono::seconds(30);

struct DefinitionCells
{
    std::vector<Position> hex;   // the pieces of the components' states
    std::vector<Position> other; // the rest of the definition, blanks between values included
    std::vector<Position> numbering;
};

bool IsHexPiece(const Value& value)
{
    const std::string* text = std::get_if<std::string>(&value);
    return text && text->size() >= 16 && text->find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

DefinitionCells FindCells(spreadsheet::Sheet& sheet)
{
    DefinitionCells cells;
    int lastRow = 0;
    sheet.ForEachUsed([&](Position at, const spreadsheet::Cell& cell) {
        if (at.row < FIRST_DEFINITION_ROW || at.column < FIRST_DEFINITION_COLUMN)
        {
            cells.numbering.push_back(at);
            return;
        }
        if (at.column <= LAST_DEFINITION_COLUMN && !IsEmpty(cell.value))
            lastRow = std::max(lastRow, at.row);
        if (IsHexPiece(cell.value))
            cells.hex.push_back(at);
    });
    for (int row = FIRST_DEFINITION_ROW; row <= lastRow; ++row)
        for (int column = FIRST_DEFINITION_COLUMN; column <= LAST_DEFINITION_COLUMN; ++column)
        {
            const Value& value = sheet.At({row, column}).value;
            if (!IsHexPiece(value) && (!IsEmpty(value) || column == LONG_TEXT_COLUMN))
                cells.other.push_back({row, column});
        }
    return cells;
}

// What a value becomes when its text is damaged: a text stays a text, now and then becoming what typing it would give;
// a number or a boolean becomes what typing its damaged text gives.
Value DamagedValue(bad_input::Mutator& mutator, const Value& original, bool hex)
{
    const bool wasText = std::holds_alternative<std::string>(original);
    std::string text = IsEmpty(original) ? std::string() : spreadsheet::ToText(original);
    text = hex ? mutator.DamageHex(text) : mutator.Damage(text);
    if (text.size() > xlMaxTextLength)
        text.resize(xlMaxTextLength);
    if (text.empty())
        return {};
    if (wasText && !mutator.OneIn(8))
        return text;
    return spreadsheet::ParseEntry(text);
}

// Damages one to three cells of the definition sheet; answers where, for a failure's message.
std::string DamageDefinition(spreadsheet::Sheet& sheet, const DefinitionCells& cells, bad_input::Mutator& mutator)
{
    std::string damaged;
    for (size_t n = 1 + mutator.Below(3); n > 0; --n)
    {
        const bool hex = !cells.hex.empty() && mutator.OneIn(2);
        const std::vector<Position>& among = hex ? cells.hex : (mutator.OneIn(16) ? cells.numbering : cells.other);
        const Position at = among[mutator.Below(among.size())];
        const Value before = sheet.At(at).value;
        const Value after = DamagedValue(mutator, before, hex);
        sheet.SetValue(at, after);
        damaged += Format(" %s", spreadsheet::CellText(at).c_str());
        if (!hex)
            damaged += Format(" '%s' -> '%s'", spreadsheet::ToText(before).c_str(), spreadsheet::ToText(after).c_str());
    }
    return damaged;
}

// The texts of the boxes shown since `from`, one a line; "" when none was shown or all were empty.
std::string ShownSince(const DialogScript& dialogs, size_t from)
{
    std::string texts;
    for (size_t n = from; n < dialogs.Shown().size(); ++n)
        if (!dialogs.Shown()[n].text.empty())
            texts += dialogs.Shown()[n].text + "\n";
    return texts;
}
} // namespace

TEST(BadInput, SavedDefinitionSheets)
{
    const TemporaryDirectory folder;
    const std::string genuine = folder.Path("sales.book"), damagedBook = folder.Path("damaged.book");
    // Every box is answered as a careful user would: no to a question, OK otherwise.
    DialogScript dialogs;
    dialogs.Otherwise([](const OpenDialog& dialog) { dialog.Click(GetDlgItem(dialog.Handle(), IDNO) ? IDNO : IDOK); });

    InstalledAddIn addIn;
    spreadsheet::Spreadsheet& excel = addIn.Excel();
    const std::string id = addIn.PlaceSalesQuery();
    ASSERT_EQ(id, DEFINITION_SHEET);
    // Drilled, so that the states and the member lists hold more.
    ASSERT_EQ(excel.Run("VNDrill", 5, 1, "Sheet1"), Value(true));
    excel.Save(genuine);
    ASSERT_EQ(dialogs.Shown().size(), 0u) << ShownSince(dialogs, 0);
    const DefinitionCells cells = FindCells(excel.Book().SheetNamed(DEFINITION_SHEET));
    ASSERT_GE(cells.hex.size(), 2u);
    ASSERT_FALSE(cells.other.empty());
    // Each mutation begins with the session connected and no query read: the query is only read from the workbook.
    ASSERT_EQ(excel.Run("VNDeleteQuery", 5, 2, "Sheet1"), Value(true));

    int worked = 0, told = 0;
    for (const int k : bad_input::Mutations())
    {
        const auto started = std::chrono::steady_clock::now();
        excel.Open(genuine);
        bad_input::Mutator mutator(SHEET_INPUT, k);
        const std::string damage = DamageDefinition(excel.Book().SheetNamed(DEFINITION_SHEET), cells, mutator);
        excel.Save(damagedBook);
        SCOPED_TRACE(bad_input::Replay(SHEET_INPUT, k) + "; damaged" + damage);

        try
        {
            const size_t problems = excel.Problems().size();
            excel.Open(damagedBook);
            const size_t before = dialogs.Shown().size();
            const Value connected = excel.Run("MakeConnection", false);
            ASSERT_EQ(connected, Value(true)) << ShownSince(dialogs, before);

            // A refresh and a page change, each working or telling why not.
            const auto works = [&](const char* what, const Value& answer, size_t from) {
                if (answer == Value(true))
                    return;
                EXPECT_NE(ShownSince(dialogs, from), "") << what << " failed without a word";
            };
            size_t from = dialogs.Shown().size();
            const Value refreshed = excel.Run("VNRefresh", 5, 2, "Sheet1");
            works("the refresh", refreshed, from);
            ++(refreshed == Value(true) ? worked : told);
            if (refreshed == Value(true))
            {
                EXPECT_NE(excel.Run("VNMGetQueryID", 5, 2, "Sheet1"), Value(std::string()))
                    << "a refreshed query is lost";
            }
            from = dialogs.Shown().size();
            works("the page change", excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 1), from);
            // The query read goes again with its sheets; a query that was never read leaves nothing to take.
            const bool deleted = excel.Run("VNDeleteQuery", 5, 2, "Sheet1") == Value(true);
            if (!deleted && refreshed == Value(true))
            {
                // Reading it again failed: the add-in starts afresh. Not every time, as Wine keeps a file open for
                // every load of a library.
                excel.CloseAddIn();
                addIn.Open();
            }
            const spreadsheet::Texts complaints = excel.Problems();
            EXPECT_EQ(complaints.size(), problems) << "the spreadsheet complains: " << complaints.back();
        }
        catch (const std::exception& failure)
        {
            FAIL() << "the spreadsheet refuses: " << failure.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, LONGEST_MUTATION);
        StillGoing();
        if (::testing::Test::HasFatalFailure())
            return;
    }
    std::printf("%d refreshes worked, %d failed with a message\n", worked, told);
}
