#include "sheet/base/excel/language.h"

#include "sheet/base/excel/workspace.h"
#include "standins/vnlocale/vnlocale.h"
#include "support/module.h"

namespace
{
std::optional<CLangLib> language;
}

CLangLib::CLangLib(const std::string& addInPath)
{
    const size_t end = addInPath.find_last_of(".\\/");
    if (end == std::string::npos || addInPath[end] != '.')
        return;
    m_stem = addInPath.substr(0, end);
    m_library.Reset(LoadLibraryA((m_stem + "L." + INTGetCountry()).c_str()));
}

std::string CLangLib::LoadText(UINT id, const char* builtIn, size_t longest) const
{
    const std::string text = LoadResourceString(m_library.Get(), id);
    return text.empty() ? builtIn : text.substr(0, longest);
}

const CLangLib* LanguageLibrary()
{
    return language ? &*language : nullptr;
}

void OpenLanguageLibrary()
{
    if (!language)
        language.emplace(GetAddInPath());
}

void CloseLanguageLibrary()
{
    language.reset();
}

std::string LoadText(UINT id, const char* builtIn, size_t longest)
{
    return language ? language->LoadText(id, builtIn, longest) : builtIn;
}
