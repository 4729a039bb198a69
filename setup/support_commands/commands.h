// The commands that VNAIDE16 runs for the installer. docs/setup.md lists them.
#pragma once

#include <optional>
#include <string_view>

#include "setup/support_commands/drives.h"
#include "setup/support_commands/result_file.h"

// The command's exit code. Nothing after a bad command line or -V, which end the program without a signal.
std::optional<int> RunSupportCommand(std::string_view commandLine, ResultFile& results, const Drives& drives);
