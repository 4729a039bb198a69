#include "setup/installer_input.h"

#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"

std::vector<std::string> SplitWords(std::string_view line, size_t count)
{
    std::vector<std::string> words;
    for (const std::string_view word : Split(line, ' '))
    {
        if (!word.empty())
            words.emplace_back(word);
    }
    words.resize(count);
    return words;
}

std::optional<std::string> RegisteredPath(const std::string& key)
{
    const std::optional<std::string> path = ReadRegistryPath(HKEY_CLASSES_ROOT, JoinPath(SUITE_KEY, key));
    return path && !path->empty() ? path : std::nullopt;
}
