// SPREADSHEET.EXE: plays a macro file, opens its window for a user, or does one after the other.
#include <iostream>

#include "standins/spreadsheet/host/box_answers.h"
#include "standins/spreadsheet/macro_file.h"

namespace
{
using namespace spreadsheet;

constexpr char USAGE[] = "usage: SPREADSHEET [--addin FILE.XLL] [--excel-version 8.0] [--window] [MACRO-FILE]\n";
constexpr int EXIT_USAGE = 2;

struct CommandLine
{
    Options options;
    std::string addIn;
    std::string macroFile;
    bool window = false;
};

std::optional<CommandLine> Parse(std::span<char*> arguments)
{
    CommandLine line;
    for (size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string_view argument = arguments[index];
        const bool hasValue = index + 1 < arguments.size();
        if (argument == "--window")
            line.window = true;
        else if (argument == "--addin" && hasValue)
            line.addIn = arguments[++index];
        else if (argument == "--excel-version" && hasValue)
            line.options.version = arguments[++index];
        else if (!argument.starts_with("--") && line.macroFile.empty())
            line.macroFile = argument;
        else
            return std::nullopt;
    }
    return line.window || !line.macroFile.empty() ? std::optional(line) : std::nullopt;
}

void ServeUser(Spreadsheet& spreadsheet)
{
    spreadsheet.Show();
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;)
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void Work(const CommandLine& line, const BoxAnswers* unattended)
{
    Spreadsheet spreadsheet(line.options);
    if (!line.addIn.empty())
        spreadsheet.OpenAddIn(line.addIn);
    if (unattended)
        unattended->CheckAllAnswered();
    if (!line.macroFile.empty())
        PlayMacroFile(spreadsheet, line.macroFile, std::cout);
    if (line.window)
        ServeUser(spreadsheet);
}
} // namespace

int main(int count, char* arguments[])
{
    const std::optional<CommandLine> line = Parse(std::span(arguments, count).subspan(1));
    if (!line)
    {
        std::cerr << USAGE;
        return EXIT_USAGE;
    }

    // Without a user, a box that comes while the add-in opens or closes must not wait either.
    const auto unattended = line->window ? nullptr : std::make_unique<BoxAnswers>(std::cout);
    try
    {
        Work(*line, unattended.get());
        if (unattended)
            unattended->CheckAllAnswered();
        return EXIT_SUCCESS;
    }
    catch (const Refusal& refusal)
    {
        std::cerr << refusal.what() << '\n';
        return EXIT_FAILURE;
    }
}
