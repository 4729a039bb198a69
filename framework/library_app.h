// The application object of a component library that reports on the error stack and has a language library, which is
// open from the first attachment to the last.
#pragma once

#include "framework/module_app.h"
#include "framework/resource_library.h"

class CLibraryApp : public CModuleApp
{
public:
    explicit CLibraryApp(const char* resourceLibraryName) : m_resourceLibraryName(resourceLibraryName) {}

    WORD AttachHost(HINSTANCE host) override;
    WORD DetachHost() override;

    CResourceLibrary& Resources() { return m_resourceLibrary; }

private:
    const char* m_resourceLibraryName;
    CResourceLibrary m_resourceLibrary;
};
