/*
 * Plays a macro file line by line on a spreadsheet. The first word of a line selects a Player
 * method, which reads its own words in order and returns a result; Play then lets the spreadsheet
 * idle, checks for trouble, and stores or judges the result. Variables and queued answers last
 * from line to line, for the length of one file. Failures travel as a Refusal, which ends the
 * play.
 */
#include "standins/spreadsheet/macro_file.h"

#include <ostream>

#include "standins/spreadsheet/host/box_answers.h"
#include "standins/spreadsheet/model/words.h"

namespace spreadsheet
{
namespace
{
class Player
{
public:
    Player(Spreadsheet& spreadsheet, std::ostream& out)
        : m_spreadsheet(spreadsheet), m_app(spreadsheet.App()), m_out(out), m_answers(out)
    {
    }

    void Play(Words& line)
    {
        const Action action = ActionOf(line.Text());
        const Value result = (this->*action)(line);
        // Comes before the checks, so that a box or a complaint that turns up while idling counts
        // against this line.
        m_spreadsheet.Idle();
        m_out.flush();
        // An unanswered box is reported ahead of a complaint, and both ahead of a bad result.
        m_answers.CheckAllAnswered();
        if (!m_app.probe.complaints.empty())
            throw Refusal(m_app.probe.complaints.front());

        // "call F 1 -> x" stores the result as $x, even if it is false or an error. Without an
        // arrow, such a result fails the line.
        if (line.Skip("->"))
            m_variables['$' + line.Text()] = result;
        else if (result == Value(false) || std::holds_alternative<Error>(result))
            throw Refusal("the result is " + ToText(result));
        line.ExpectEnd();
    }

    // Checked only at the end, because an answer is queued on a line before the one that brings up
    // its box.
    void Finish() const { m_answers.CheckAllUsed(); }

private:
    using Action = Value (Player::*)(Words&);

    static Action ActionOf(const std::string& keyword)
    {
        static const std::map<std::string_view, Action> actions = {
            {"load", &Player::Load},
            {"unload", &Player::Unload},
            {"call", &Player::CallRegistered},
            {"export", &Player::CallExported},
            {"menu", &Player::ChooseMenuItem},
            {"pick", &Player::Pick},
            {"doubleclick", &Player::DoubleClick},
            {"answer", &Player::QueueAnswer},
            {"sheet", &Player::GoToSheet},
            {"select", &Player::Select},
            {"set", &Player::Set},
            {"type", &Player::Type},
            {"insert", &Player::ChangeLines<&Workbook::InsertLines>},
            {"delete", &Player::ChangeLines<&Workbook::DeleteLines>},
            {"calculate", &Player::Calculate},
            {"save", &Player::Save},
            {"reopen", &Player::Reopen},
            {"print", &Player::Print},
            {"say", &Player::Say},
            {"expect", &Player::Expect},
        };
        const auto found = actions.find(keyword);
        if (found == actions.end())
            throw Refusal("unknown action " + keyword);
        return found->second;
    }

    // Only an unquoted word that begins with "$" names a variable; in quotes it is a plain value.
    // Names are stored with their "$".
    Value ValueOf(const Word& word) const
    {
        if (word.quoted || !word.text.starts_with('$'))
            return word.AsValue();
        const auto found = m_variables.find(word.text);
        if (found == m_variables.end())
            throw Refusal("unknown variable " + word.text);
        return found->second;
    }

    std::vector<Value> Arguments(Words& line) const
    {
        std::vector<Value> values;
        // Stops in front of the arrow, which Play reads once the action is done.
        while (!line.AtEnd() && !line.NextIs("->"))
            values.push_back(ValueOf(line.Next()));
        return values;
    }

    Value Load(Words& line)
    {
        m_spreadsheet.OpenAddIn(line.Text());
        return {};
    }

    Value Unload(Words&)
    {
        m_spreadsheet.CloseAddIn();
        return {};
    }

    Value CallRegistered(Words& line)
    {
        // Read in a statement of its own: both the name and the arguments are taken from the line,
        // and C++ does not fix the order in which the arguments of a call are evaluated. Other
        // actions that read several words do the same.
        const std::string& name = line.Text();
        return m_app.Run(name, Arguments(line));
    }

    Value CallExported(Words& line)
    {
        const std::string& name = line.Text();
        // Two words come before the arguments, and both go into finding the procedure.
        const Procedure procedure = m_app.addIn.Exported(name, line.Text());
        return m_app.addIn.Invoke(procedure, Arguments(line));
    }

    Value ChooseMenuItem(Words& line)
    {
        const std::string& menu = line.Text();
        return m_spreadsheet.ChooseMenuItem(menu, line.Text());
    }

    Value Pick(Words& line)
    {
        // The control may come from a variable; the word after it is taken as it stands.
        const std::string control = ToText(ValueOf(line.Next()));
        return m_spreadsheet.Pick(control, line.Text());
    }

    Value DoubleClick(Words& line) { return m_spreadsheet.DoubleClick(line.Text()); }

    Value QueueAnswer(Words& line)
    {
        m_answers.Queue(line.Text());
        return {};
    }

    Value GoToSheet(Words& line)
    {
        const std::string& name = line.Text();
        // A sheet that does not exist yet is added first, so one line both creates and activates
        // it.
        if (!m_app.Book().FindSheet(name))
            m_spreadsheet.AddSheet(name);
        m_spreadsheet.Activate(name);
        return {};
    }

    Value Select(Words& line)
    {
        m_spreadsheet.Select(line.Text());
        return {};
    }

    Value Set(Words& line)
    {
        const std::string& area = line.Text();
        // The value may be a variable, whereas Type passes on its word as text: "type A1 $x" does
        // not look up $x.
        m_spreadsheet.Set(area, ValueOf(line.Next()));
        return {};
    }

    Value Type(Words& line)
    {
        const std::string& area = line.Text();
        m_spreadsheet.Type(area, line.Text());
        return {};
    }

    // Serves both "insert" and "delete"; the Workbook method to call is fixed at compile time.
    template <void (Workbook::*change)(Sheet&, Axis, int, int)>
    Value ChangeLines(Words& line)
    {
        const bool rows = line.Skip("rows");
        if (!rows && !line.Skip("columns"))
            throw Refusal("rows or columns?");
        // Rows are written from 1 and columns as letters, and both become indexes from 0. "insert
        // rows 3 2" gives first 2 and count 2; "insert columns C" gives first 2 and, with no
        // number, count 1.
        const int first = rows ? line.Integer() - 1 : ParseColumn(line.Text());
        const int count = line.AtEnd() ? 1 : line.Integer();
        (m_app.Book().*change)(m_app.ActiveSheet(), rows ? Axis::Rows : Axis::Columns, first, count);
        return {};
    }

    Value Calculate(Words&)
    {
        m_spreadsheet.Calculate();
        return {};
    }

    Value Save(Words& line)
    {
        m_spreadsheet.Save(line.Text());
        return {};
    }

    Value Reopen(Words& line)
    {
        m_spreadsheet.Open(line.Text());
        return {};
    }

    Value Print(Words& line)
    {
        m_out << m_spreadsheet.Table(line.AtEnd() ? "" : line.Text()) << '\n';
        return {};
    }

    Value Say(Words& line)
    {
        // Empty for the first value and a space from then on, so there is no space at the end of
        // the line.
        const char* separator = "";
        for (const Value& value : Arguments(line))
            m_out << std::exchange(separator, " ") << ToText(value);
        m_out << '\n';
        return {};
    }

    Value Expect(Words& line)
    {
        const Word& subject = line.Next();
        // A leading "$" means a variable here, so a cell has to be written A1 and not $A$1.
        const Value actual = subject.text.starts_with('$') ? ValueOf(subject) : m_spreadsheet.Get(subject.text);
        const Value expected = ValueOf(line.Next());
        // An empty value also matches an expected value whose text is empty, such as "".
        if (actual != expected && !(IsEmpty(actual) && ToText(expected).empty()))
            throw Refusal(subject.text + " is " + (IsEmpty(actual) ? "empty" : ValueWord(actual)) + ", not " +
                          ValueWord(expected));
        return {};
    }

    Spreadsheet& m_spreadsheet;
    Application& m_app;
    std::ostream& m_out;
    // Its hook is in place for as long as the player exists, so boxes are dealt with on all lines.
    BoxAnswers m_answers;
    std::map<std::string, Value> m_variables;
};
} // namespace

void PlayMacroFile(Spreadsheet& spreadsheet, const std::string& path, std::ostream& out)
{
    Player player(spreadsheet, out);
    // A Refusal from a line skips Finish, so the failure of that line is what gets reported and
    // not the answers left over because of it.
    ReadLines(path, [&player](Words& line) { player.Play(line); });
    player.Finish();
}
} // namespace spreadsheet
