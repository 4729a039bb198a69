// The host's data dictionary.
#pragma once

#include "framework/module_app.h"
#include "include/dataobjs/dictionary.h"

// Null when the host has none.
inline ComPtr<IDataDictionary> GetDataDictionary()
{
    IHostApplication* host = HostApplication();
    IComponent* dictionary = nullptr;
    return host && host->GetDataDictionary(&dictionary) ? QueryAs<IDataDictionary>(dictionary) : nullptr;
}
