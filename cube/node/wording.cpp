#include "cube/node/wording.h"

#include "cube/node/node_support.h"
#include "standins/vnlocale/vnlocale.h"
#include "support/module.h"

namespace
{
// The library answers a number below this for a failure, as the system's loader once did; that is nothing to free.
constexpr UINT_PTR LOWEST_LIBRARY_HANDLE = 32;

OwnedModule OpenWordingLibrary()
{
    const HINSTANCE library = INTGetLibHandle(PICKLG_LIBRARY);
    return OwnedModule(reinterpret_cast<UINT_PTR>(library) < LOWEST_LIBRARY_HANDLE ? nullptr : library);
}
} // namespace

std::optional<std::string> GetDrillDescription(const DrillRecord& drill)
{
    constexpr int DESCRIPTION_SIZE = 500;

    const OwnedModule library = OpenWordingLibrary();
    if (!library)
        return Failed(MSG_NO_WORDING_LIBRARY, 4600);
    const auto describe = FindExport<decltype(&DrillDescFillBuf)>(library.Get(), PICKLG_DRILL_DESCRIPTION);
    if (!describe)
        return Failed(MSG_NO_WORDING_FUNCTION, 4601);
    char text[DESCRIPTION_SIZE + 1] = "";
    describe(&drill, text, DESCRIPTION_SIZE);
    return text;
}

ValueWording::ValueWording(UINT noLibrary, UINT noFunction, WORD location)
    : m_library(OpenWordingLibrary()),
      m_describe(FindExport<decltype(&MakeLngScript)>(m_library.Get(), PICKLG_LIST_DESCRIPTION))
{
    if (!m_library)
        PushCubeError(noLibrary, location);
    else if (!m_describe)
        PushCubeError(noFunction, location + 1);
}

std::optional<std::string> ValueWording::Describe(const std::string& labelVariable, DM_HANDLE list,
                                                  const std::string& dimensionLabel) const
{
    const DM_HANDLE variable = labelVariable.empty() ? 0 : DM_VarRegister(ServerDatabase(), labelVariable.c_str(), 0);
    const Bstr text(m_describe(variable, list, 0, dimensionLabel.c_str()));
    return text ? std::optional(BstrText(text.Get())) : std::nullopt;
}
