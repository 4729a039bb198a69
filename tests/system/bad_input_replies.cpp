// The tour of samples/ with one of the server's replies damaged on its way to the add-in: mutation k damages reply
// k modulo the number of replies that a clean tour gets, mostly in the content of its items and now and then in its
// framing. Each tour on a fresh client either prints what a clean tour prints (or the same sheets with a damaged value
// in them) or stops at a message box of the suite's own; it never crashes, hangs, reports a write or a commit that did
// not happen, or stops without telling why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "standins/spreadsheet/macro_file.h"
#include "support/text.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/time_limit.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/api/installed_add_in.h"
#include "tests/system/bad_input.h"
#include "tests/system/tour_lines.h"

using bad_input::Mutator;

namespace
{
constexpr std::string_view REPLIES_INPUT = "server replies";
constexpr auto LONGEST_TOUR = std::chrono::seconds(30);

// Damages the items of a decoded reply as a broken peer would: a text or a number changed, a type or a flag that
// makes no sense, a row cut short or repeated, the status turned. What the reply still frames is then encoded again.
class ItemDamage
{
public:
    explicit ItemDamage(Mutator& mutator) : m_mutator(mutator) {}

    void operator()(wire::Reply& reply)
    {
        for (size_t damages = 1 + (m_mutator.OneIn(4) ? m_mutator.Below(3) : 0); damages > 0; --damages)
        {
            const size_t kind = m_mutator.Below(20);
            if (kind == 0 || reply.results.empty())
                DamageStatus(reply);
            else
                DamageResult(reply.results[m_mutator.Below(reply.results.size())], kind);
        }
    }

private:
    void DamageStatus(wire::Reply& reply)
    {
        switch (m_mutator.Below(4))
        {
        case 0:
            reply.failed = !reply.failed;
            break;
        case 1:
            reply.message = m_mutator.Damage(reply.message);
            break;
        case 2:
            reply.results.clear();
            break;
        default:
            if (!reply.results.empty())
                reply.results.push_back(reply.results[m_mutator.Below(reply.results.size())]);
            break;
        }
    }

    void DamageResult(wire::Result& result, size_t kind)
    {
        if (kind <= 2)
        {
            DamageShape(result);
            return;
        }
        if (kind <= 4 && !result.axes.empty())
        {
            DamageAxis(result.axes[m_mutator.Below(result.axes.size())]);
            return;
        }
        if (result.cells.empty())
            return;
        wire::Cell& cell = result.cells[m_mutator.Below(result.cells.size())];
        if (kind <= 6)
            DamageKind(cell);
        else if (cell.IsText())
            cell.text = m_mutator.Damage(cell.text);
        else
            cell.number = DamagedNumber(cell.number);
    }

    // Rows are kept whole, or the layer would take the reply for a broken link every time.
    void DamageShape(wire::Result& result)
    {
        const size_t columns = std::max<size_t>(result.columns, 1);
        const size_t rows = result.cells.size() / columns;
        switch (m_mutator.Below(4))
        {
        case 0: // the last rows cut off
            if (rows > 1)
                result.cells.resize(columns * (1 + m_mutator.Below(rows - 1)));
            break;
        case 1: // a row repeated
            if (rows > 0)
            {
                const size_t row = m_mutator.Below(rows) * columns;
                result.cells.insert(result.cells.begin() + static_cast<ptrdiff_t>(row),
                                    result.cells.begin() + static_cast<ptrdiff_t>(row),
                                    result.cells.begin() + static_cast<ptrdiff_t>(row + columns));
            }
            break;
        case 2: // the same items in rows of another length
        {
            const std::uint32_t widths[] = {1, 2, static_cast<std::uint32_t>(result.cells.size())};
            if (const std::uint32_t width = widths[m_mutator.Below(std::size(widths))];
                width > 0 && result.cells.size() % width == 0)
                result.columns = width;
            break;
        }
        default:
            result.labeled = !result.labeled;
            break;
        }
    }

    void DamageAxis(wire::Axis& axis)
    {
        switch (m_mutator.Below(4))
        {
        case 0:
            axis.name = m_mutator.Damage(axis.name);
            break;
        case 1:
        {
            static constexpr std::uint32_t sizes[] = {0, 1, 65535, 65536, 0x7FFFFFFF, 0xFFFFFFFF};
            axis.size = m_mutator.OneIn(2) ? sizes[m_mutator.Below(std::size(sizes))] : axis.size + 1;
            break;
        }
        case 2:
            if (!axis.members.empty())
            {
                std::string& member = axis.members[m_mutator.Below(axis.members.size())];
                member = m_mutator.Damage(member);
            }
            break;
        default:
            if (!axis.members.empty())
                axis.members.erase(axis.members.begin() + static_cast<ptrdiff_t>(m_mutator.Below(axis.members.size())));
            break;
        }
    }

    void DamageKind(wire::Cell& cell)
    {
        if (m_mutator.OneIn(3))
        {
            cell.present = !cell.present;
            return;
        }
        const wire::Type type = static_cast<wire::Type>(static_cast<int>(m_mutator.Below(12)) - 1);
        if (cell.IsText() && !(type == wire::Type::Text || type == wire::Type::Id))
            cell.number = 0;
        cell.type = type;
    }

    double DamagedNumber(double number)
    {
        static constexpr double specials[] = {0,
                                              -1,
                                              -2,
                                              0.5,
                                              65536,
                                              2147483648.0,
                                              -2147483649.0,
                                              1e308,
                                              std::numeric_limits<double>::infinity(),
                                              -std::numeric_limits<double>::infinity(),
                                              std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::denorm_min()};
        if (m_mutator.OneIn(2))
            return specials[m_mutator.Below(std::size(specials))];
        std::uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        bits ^= std::uint64_t{1} << m_mutator.Below(64);
        std::memcpy(&number, &bits, sizeof bits);
        return number;
    }

    Mutator& m_mutator;
};

// A reply spelt out, for a mutation played again alone.
std::string Spelled(std::string_view bytes)
{
    wire::Reply reply;
    if (!wire::Decode(bytes, reply))
        return Format("%zu bytes that are no reply", bytes.size());
    std::string text = Format("%s \"%s\"", reply.failed ? "failed" : "ok", reply.message.c_str());
    for (const wire::Result& result : reply.results)
    {
        text += Format("\n  %u columns%s", result.columns, result.labeled ? ", labeled" : "");
        for (const wire::Axis& axis : result.axes)
        {
            text += Format(" [%s %u:", axis.name.c_str(), axis.size);
            for (const std::string& member : axis.members)
                text += " " + member;
            text += "]";
        }
        for (const wire::Cell& cell : result.cells)
            text += cell.IsText()  ? Format(" %d:\"%s\"", static_cast<int>(cell.type), cell.text.c_str())
                    : cell.present ? Format(" %d:%.10g", static_cast<int>(cell.type), cell.number)
                                   : Format(" %d:-", static_cast<int>(cell.type));
    }
    return text;
}

struct Tamper
{
    long target = 0; // the reply to damage, from 1; 0 damages none
    int k = 0;
    long replies = 0; // how many came
    std::string damaged;
    bool reached = false;
    std::string statement; // the one whose reply was damaged
};

BOOL WINAPI DamageReply(void* context, long n, const char* reply, long size, const char** tampered, long* tamperedSize)
{
    Tamper& tamper = *static_cast<Tamper*>(context);
    tamper.replies = n;
    if (n != tamper.target)
        return FALSE;
    tamper.reached = true;
    tamper.statement = TextOrEmpty(NL_TestSentText(n - 1));
    Mutator mutator(REPLIES_INPUT, tamper.k);
    const std::string_view bytes(reply, static_cast<size_t>(size));
    wire::Reply decoded;
    if (mutator.OneIn(4) || !wire::Decode(bytes, decoded))
        tamper.damaged = mutator.Damage(bytes);
    else
    {
        ItemDamage{mutator}(decoded);
        tamper.damaged = wire::Encode(decoded);
    }
    if (bad_input::Mutations().size() == 1)
        std::printf("%s\nThe reply:\n%s\nDamaged:\n%s\n", tamper.statement.c_str(), Spelled(bytes).c_str(),
                    Spelled(tamper.damaged).c_str());
    *tampered = tamper.damaged.data();
    *tamperedSize = static_cast<long>(tamper.damaged.size());
    return TRUE;
}

struct Outcome
{
    long replies = 0;
    bool reached = false;
    std::string statement;
    std::string played;
    std::string refusal; // "" when the tour ran to its end
    std::vector<ShownDialog> shown;
    spreadsheet::Value typed;
    std::string database;
    std::chrono::duration<double> took{};
};

Outcome PlayTour(long target, int k)
{
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    // Closing the add-in after a failure may report the lost connection, or ask whether to keep the changes.
    DialogScript answers;
    answers.Otherwise([](const OpenDialog& dialog) {
        dialog.Click(GetDlgItem(dialog.Handle(), IDNO)       ? IDNO
                     : GetDlgItem(dialog.Handle(), IDCANCEL) ? IDCANCEL
                                                             : IDOK);
    });
    {
        InstalledAddIn addIn;
        WireProbe probe;
        Tamper tamper{target, k};
        NL_TestTamperReplies(DamageReply, &tamper);
        std::ostringstream out;
        try
        {
            spreadsheet::PlayMacroFile(addIn.Excel(), TourPath(), out);
        }
        catch (const std::exception& failure)
        {
            outcome.refusal = failure.what();
        }
        NL_TestTamperReplies(nullptr, nullptr);
        outcome.replies = tamper.replies;
        outcome.reached = tamper.reached;
        outcome.statement = tamper.statement;
        outcome.played = out.str();
        outcome.typed = addIn.Excel().Get("B5");
        outcome.database = ReadWholeFile(addIn.Client().Server().DemoPath());
    }
    outcome.shown = answers.Shown();
    if (bad_input::Mutations().size() == 1)
    {
        for (const ShownDialog& dialog : outcome.shown)
            std::printf("Shown: %s: %s\n", dialog.caption.c_str(), dialog.text.c_str());
    }
    outcome.took = std::chrono::steady_clock::now() - start;
    return outcome;
}

// A box tells something when, past its caption, it holds more than blanks and control bytes.
bool Tells(const std::string& box)
{
    const size_t colon = box.find(':');
    return colon != std::string::npos &&
           std::any_of(box.begin() + static_cast<ptrdiff_t>(colon) + 1, box.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' ' && c != '\x7f'; });
}

// The sheets, each as its columns and its rows: a damaged figure or label may be shown as it came, but the sheets
// keep their rows and columns. The heading line names the columns and each row begins with the number after the last
// one's, which no damaged label can change, while a label may hold a '|', a line break or digits.
std::vector<long> Shape(const std::string& played)
{
    std::vector<long> shape;
    for (size_t start = 0; start < played.size();)
    {
        const size_t end = std::min(played.find("\n\n", start), played.size());
        long columns = 0, rows = 0;
        std::istringstream sheet(played.substr(start, end - start));
        for (std::string line; std::getline(sheet, line);)
        {
            if (line.starts_with("  | A "))
                columns = std::count(line.begin(), line.end(), '|');
            else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) &&
                     line.find(" | ") == line.find_first_not_of("0123456789") && std::atol(line.c_str()) == rows + 1)
                ++rows;
        }
        shape.push_back(columns * 1000 + rows);
        start = end + 2;
    }
    return shape;
}

// The sheets printed before the tour stopped, but the one it stopped in, are those of a clean tour.
bool BeginsAsClean(const std::vector<long>& clean, std::vector<long> before)
{
    if (!before.empty())
        before.pop_back();
    return before.size() <= clean.size() && std::equal(before.begin(), before.end(), clean.begin());
}
} // namespace

TEST(BadInput, ServerReplies)
{
    const Outcome clean = PlayTour(0, 0);
    ASSERT_EQ(clean.refusal, "");
    ASSERT_GT(clean.replies, 0);
    std::string original;
    {
        InstalledClient client;
        original = ReadWholeFile(client.Server().DemoPath());
    }
    ASSERT_NE(clean.database, original);
    const int typedLine = LineOfTour("set B5 "), commitLine = LineOfTour("call VNCommit ");
    const int measureLine = LineOfTour("export VNAddMeasure ");

    std::chrono::duration<double> longest{};
    int stopped = 0, changed = 0;
    for (const int k : bad_input::Mutations())
    {
        const long target = 1 + k % clean.replies;
        // Should the program crash, the backtrace follows the mutation that did it.
        std::printf("%s\n", bad_input::Replay(REPLIES_INPUT, k).c_str());
        std::fflush(stdout);
        const Outcome broken = PlayTour(target, k);
        longest = std::max(longest, broken.took);
        SCOPED_TRACE(Format("reply %ld of %ld: ", target, clean.replies) + bad_input::Replay(REPLIES_INPUT, k) + "\n" +
                     broken.refusal);
        EXPECT_TRUE(broken.reached) << "the tour got fewer replies than a clean one";
        EXPECT_LT(broken.took, LONGEST_TOUR) << "the tour took too long";
        if (broken.refusal.empty())
        {
            // A damaged figure cannot be told from a figure; damage to the layout can, except where the answer
            // chose it: a member that the damaged answer calls a leaf is not drilled, as any leaf.
            if (broken.statement.find(".DRILL(") == std::string::npos)
            {
                EXPECT_EQ(Shape(broken.played), Shape(clean.played)) << "the sheets went wrong:\n" << broken.played;
            }
            changed += broken.played != clean.played;
        }
        else
        {
            ++stopped;
            const std::string box = StoppingBox(broken.refusal);
            // The answer of a macro call is its message where it asks for what a damaged list no longer holds: a
            // measure, or a cell of the tour that the query, laid out after a damaged answer, no longer has.
            const bool laidOutOtherwise = !BeginsAsClean(Shape(clean.played), Shape(broken.played));
            const bool answered =
                broken.refusal.ends_with("FALSE") && (LineOfRefusal(broken.refusal) == measureLine || laidOutOtherwise);
            EXPECT_TRUE(Tells(box) || answered) << "the tour stopped without a message:\n" << broken.played;
            // What was printed before the box is what a clean tour prints up to there.
            if (!box.empty())
            {
                EXPECT_TRUE(BeginsAsClean(Shape(clean.played), Shape(PrintedBeforeBox(broken.played, box))))
                    << "a sheet went wrong:\n"
                    << broken.played;
            }
        }
        const int line = broken.refusal.empty() ? INT_MAX : LineOfRefusal(broken.refusal);
        if (line > commitLine)
        {
            EXPECT_EQ(broken.database, clean.database) << "a commit was reported that did not happen";
        }
        else if (line < commitLine)
        {
            EXPECT_EQ(broken.database, original) << "the file changed without a commit";
        }
        else
        {
            EXPECT_TRUE(broken.database == original || broken.database == clean.database) << "the file is broken";
        }
        if (line > typedLine)
        {
            EXPECT_EQ(broken.typed, spreadsheet::Value(12345.0)) << "the typed figure is gone";
        }
        StillGoing();
    }
    std::printf("%d replies; %d tours stopped with a message, %d printed other figures; the longest took %.1f s\n",
                static_cast<int>(clean.replies), stopped, changed, longest.count());
}
