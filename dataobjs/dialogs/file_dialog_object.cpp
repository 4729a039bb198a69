/*
 * Runs the server file dialog as a component: callers set its properties, call Execute, and read
 * the result and the path back from the properties. The server's description and platform come
 * from the current session object. The object made with OBJFLAG_CLASS registers the class, and
 * CreateDefaultObject makes the instances.
 */
#include "dataobjs/dialogs/file_dialog_object.h"

#include "dataobjs/dialogs/server_file_dialog.h"
#include "dataobjs/module.h"
#include "dataobjs/server/session_access.h"
#include "include/dataobjs/file_dialog.h"

namespace
{
constexpr ULONG_PTR ACTION_DIALOG_ENDED = 4;
} // namespace

CFileDialogObject::CFileDialogObject(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_PRIVATE)
{
    CreateDispatchPart();
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(ResourceLibraryHandle(), RES_FILEDIALOG);
        CreateEventSourcePart();
    }
}

BOOL CFileDialogObject::Execute(ULONG_PTR action)
{
    IComponent* session = CurrentSessionObject();
    IHostApplication* host = GetHostApplication();
    // The base class sees the caller's action before the dialog opens and can refuse it.
    if (!session || !host || !host->HasDataDictionary() || !CComponent::Execute(action))
        return FALSE;

    CServerFileDlg dialog(
        TRUE, CompString(session, SESSPROP_DESCRIPTION).c_str(), CompShort(session, SESSPROP_PLATFORM),
        CompString(this, FILEDLGPROP_DEFEXT).c_str(), CompString(this, FILEDLGPROP_FILENAME).c_str(), TRUE,
        CompString(this, FILEDLGPROP_FILTER).c_str(), nullptr, CompString(this, FILEDLGPROP_TITLE).c_str());
    // Result and path are stored before the closing action is announced, so that whatever it sets
    // off already finds them. The path is written after a cancel too.
    CompWriteShort(this, FILEDLGPROP_RESULT, static_cast<short>(dialog.DoModalEx(HELP_OPEN_FILE)));
    CompSetString(this, FILEDLGPROP_FILENAME, dialog.GetPathName());
    return CComponent::Execute(ACTION_DIALOG_ENDED);
}

BOOL CFileDialogObject::GetResourceHandle(HINSTANCE* instance)
{
    return GetResourceLibraryHandle(instance);
}

// The reference to the new object passes to the caller.
BOOL CFileDialogObject::CreateDefaultObject(DWORD*, int, IComponent** object)
{
    if (!object)
        return FALSE;
    *object = NewComponent<CFileDialogObject>(INSTANCE_FLAGS).Detach();
    return *object != nullptr;
}
