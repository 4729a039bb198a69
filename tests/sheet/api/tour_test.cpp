// The tour of samples/, played as scripts/run plays it. The figures are those of the DEMO database file: SALES in
// 1996 and 1997 of camping equipment, its three products and sporting goods, in the eastern and then the western
// region.
#include <gtest/gtest.h>

#include <sstream>

#include "standins/spreadsheet/macro_file.h"
#include "tests/sheet/api/installed_add_in.h"

namespace
{
// Compared with the output character by character, so blanks and the final line break count;
// nothing may be indented or added inside the literal. A column is as wide as its widest entry:
// Canoes narrows from nine characters to eight when 133560.00 gives way to 71400.00. The drilled
// products add up to their parent, 131850.00 + 133560.00 + 29522.50 = 294932.50. After the edit
// they no longer do, because the typed 12345.00 replaces the total of 259995.00 and leaves the
// products alone.
constexpr char SHEETS[] = R"(The query VNQUERYDOC of SALES:
  | A                  | B         | C
1 | [Eastern region v] |           |
2 |                    |           |
3 |                    | Sales     |
4 |                    | Year 1996 | Year 1997
5 | Camping equipment  | 294932.50 |  57524.50
6 | Sporting goods     | 168212.00 |  30926.00

Camping equipment drilled to its products:
  | A                    | B         | C
1 | [Eastern region v]   |           |
2 |                      |           |
3 |                      | Sales     |
4 |                      | Year 1996 | Year 1997
5 | Camping equipment    | 294932.50 |  57524.50
6 | Tents                | 131850.00 |  25420.00
7 | Canoes               | 133560.00 |  25500.00
8 | Children's backpacks |  29522.50 |   6604.50
9 | Sporting goods       | 168212.00 |  30926.00

Rotated: products across, time down:
  | A                  | B                 | C         | D         | E                    | F
1 | [Eastern region v] |                   |           |           |                      |
2 |                    |                   |           |           |                      |
3 |                    | Sales             |           |           |                      |
4 |                    | Camping equipment | Tents     | Canoes    | Children's backpacks | Sporting goods
5 | Year 1996          |         294932.50 | 131850.00 | 133560.00 |             29522.50 |      168212.00
6 | Year 1997          |          57524.50 |  25420.00 |  25500.00 |              6604.50 |       30926.00

The second region of the page:
  | A                  | B                 | C         | D        | E                    | F
1 | [Western region v] |                   |           |          |                      |
2 |                    |                   |           |          |                      |
3 |                    | Sales             |           |          |                      |
4 |                    | Camping equipment | Tents     | Canoes   | Children's backpacks | Sporting goods
5 | Year 1996          |         259995.00 | 154050.00 | 71400.00 |             34545.00 |      196556.50
6 | Year 1997          |          49667.50 |  29140.00 | 12750.00 |              7777.50 |       36108.50

A new figure typed over B5:
  | A                  | B                 | C         | D        | E                    | F
1 | [Western region v] |                   |           |          |                      |
2 |                    |                   |           |          |                      |
3 |                    | Sales             |           |          |                      |
4 |                    | Camping equipment | Tents     | Canoes   | Children's backpacks | Sporting goods
5 | Year 1996          |          12345.00 | 154050.00 | 71400.00 |             34545.00 |      196556.50
6 | Year 1997          |          49667.50 |  29140.00 | 12750.00 |              7777.50 |       36108.50

Written to the server:
  | A                  | B                 | C         | D        | E                    | F
1 | [Western region v] |                   |           |          |                      |
2 |                    |                   |           |          |                      |
3 |                    | Sales             |           |          |                      |
4 |                    | Camping equipment | Tents     | Canoes   | Children's backpacks | Sporting goods
5 | Year 1996          |          12345.00 | 154050.00 | 71400.00 |             34545.00 |      196556.50
6 | Year 1997          |          49667.50 |  29140.00 | 12750.00 |              7777.50 |       36108.50

Committed to the database file.
)";
} // namespace

// Follows one edit to both of its ends, the printed sheets and the row in the database file. In
// that row 12345 is the new total for 1996, while 37080, 80134.5, 86500.5 and 56280 still add up
// to the old 259995, so the edit was not spread over the parts of the year. The later 49667.5 is
// the 1997 figure, the same as in the last sheet.
TEST(Tour, GoesFromAQueryToACommittedEdit)
{
    // The defaults open the add-in at once, with automation off. It is declared outside the try
    // block because the database file is read through it afterwards, and its destructor checks for
    // problems even when the macro fails.
    InstalledAddIn addIn;
    // Also outside the try block, so that the handler can still print what was written before the
    // failure.
    std::ostringstream out;
    try
    {
        spreadsheet::PlayMacroFile(addIn.Excel(), SourcePath("samples\\tour.macro"), out);
    }
    catch (const std::exception& failure)
    {
        // An exception becomes a test failure that shows the output so far, and with it the last
        // step that got through. The test then returns, since the comparisons below would only
        // fail again for the same reason.
        ADD_FAILURE() << failure.what() << "\nafter:\n" << out.str();
        return;
    }
    // This comes before the look at the file: a difference here shows which step of the tour went
    // wrong, where the file shows only the end result. As an EXPECT it lets the file be checked as
    // well.
    EXPECT_EQ(out.str(), SHEETS);
    // The new figure for 1996 in the file, the rest of the row as it was.
    EXPECT_EQ(
        addIn.DemoLine("  row 'CAMPING' 'WEST' "),
        "  row 'CAMPING' 'WEST' 12345 37080 11100 11880 14100 80134.5 21659.5 26280.5 32194.5 86500.5 33293 29784 "
        "23423.5 56280 17490.5 15061 23728.5 49667.5 49667.5 13693 16189.5 19785");
}
