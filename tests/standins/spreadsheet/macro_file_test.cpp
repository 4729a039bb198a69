#include "standins/spreadsheet/macro_file.h"

#include <sstream>

#include "tests/standins/spreadsheet/fixture.h"

namespace
{
class MacroFile : public testing::Test
{
protected:
    // What the macro printed, and then why it stopped.
    std::string Play(const std::string& lines)
    {
        WriteWholeFile(path, lines);
        spreadsheet::Spreadsheet excel({.automation = false});
        excel.OpenAddIn(BinaryPath("SAMPLE.XLL"));
        std::ostringstream out;
        try
        {
            PlayMacroFile(excel, path, out);
        }
        catch (const Refusal& refusal)
        {
            const std::string_view reason = refusal.what();
            out << reason.substr(reason.starts_with(path) ? path.size() : 0);
        }
        return out.str();
    }

    // The program's exit code.
    DWORD PlayInProgram(const std::string& lines)
    {
        WriteWholeFile(path, lines);
        std::string command = '"' + BinaryPath("SPREADSHEET.EXE") + "\" --addin SAMPLE.XLL \"" + path + '"';
        STARTUPINFOA startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(
            CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
        const OwnedHandle process(started.hProcess), thread(started.hThread);
        WaitForSingleObject(process.Get(), INFINITE);
        DWORD code = MAXDWORD;
        GetExitCodeProcess(process.Get(), &code);
        return code;
    }

    const TemporaryDirectory folder;
    const std::string path = folder.Path("test.macro");
};

TEST_F(MacroFile, PlaysEveryKindOfLine)
{
    const std::string book = '"' + folder.Path("a.book") + "\"\n";
    EXPECT_EQ(Play(R"(# A comment
        call Scale 5 2 -> ten
        set B2 $ten
        type C2 "=B2*10"
        calculate
        set A3:A4 2
        menu Sample "Build Table"
        call AddPageList
        insert rows 4
        delete columns B
        doubleclick D3
        save )" + book +
                   "set A3 0\nreopen " + book + R"(pick Pages "West"
        expect A1 1
        answer no
        export AskUser J -> button
        say "The button was" $button
        print)"),
              "Sample: Go on? [no]\n"
              "The button was 7\n"
              "  | A | B   | C | D      | E\n"
              "1 | 1 |     |   |        | [West v]\n"
              "2 |   | 100 |   |        |\n"
              "3 | 2 | 200 |   | marked |\n"
              "4 |   |     |   |        |\n"
              "5 | 2 | 200 |   |        |\n\n");
}

TEST_F(MacroFile, StopsAtTheFirstLineThatFails)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\njump\nsay 1", "(2): unknown action jump"},
        {"set A1", "(1): the line ends too early"},
        {"set A1 1 2", "(1): unexpected 2"},
        {"set A1 \"1\"\nexpect A1 1", "(2): A1 is \"1\", not 1"},
        {"export Leak A", "(1): the result is FALSE"},
        {"menu Sample Absent", "(1): the menu has no entry Absent"},
        {"call AskUser", "Sample: Go on? [no answer]\n(1): nobody answers the message Sample: Go on?"},
        {"answer yes", "no message box came for the answer yes"},
    };
    for (const auto& [lines, output] : cases)
        EXPECT_EQ(Play(lines), output);
}

TEST_F(MacroFile, DecidesTheProgramsExitCode)
{
    EXPECT_EQ(PlayInProgram("answer yes\ncall AskUser"), 0u);
    EXPECT_EQ(PlayInProgram("call AskUser"), 1u);
}
} // namespace
