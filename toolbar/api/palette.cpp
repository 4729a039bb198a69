// The exports of the customizer. A process has one registry, from its first use until all categories are deleted.
#include <cstring>

#include "support/text.h"
#include "toolbar/faces.h"
#include "toolbar/library.h"
#include "toolbar/palette/customizer.h"

using namespace bars;

namespace
{
// Categories and their icons are kept in one registry, created by the first added category or the
// first opening of the dialog. Pointers that callers hand back are looked up in it before they are
// followed. While the dialog is open, additions and deletions are passed on to it through
// g_openDialog, and the registry must outlive it. Deleting everything in that time therefore
// empties the registry and leaves freeing it to TBPSHOWCUSTOMIZER.
std::unique_ptr<TBPREGISTRY> g_registry;
// Points to a local variable of TBPSHOWCUSTOMIZER and is set only while that dialog runs; null
// means none is open.
Customizer* g_openDialog = nullptr;
bool g_freeAtClose = false;

TBPREGISTRY& Registry()
{
    if (!g_registry)
        g_registry = std::make_unique<TBPREGISTRY>();
    return *g_registry;
}

bool IsKnown(const TBPCATEGORY* category)
{
    return g_registry && g_registry->Find(category);
}

WORD IconFace(WORD style, bool twoState)
{
    // A two-state icon may start in any style but disabled, the others only up or down. A style
    // that is not allowed gives face 0.
    const bool allowed = twoState ? style != TBCS_DISABLED : style == TBCS_UP || style == TBCS_DOWN;
    return allowed ? FaceOfStyle(style) : 0;
}

BOOL AddIcon(TBPCATEGORY* category, const char* name, const TBPICON& icon)
{
    return IsKnown(category) && Guarded([&] {
               g_registry->Find(category)->AddIcon(icon, TextOrEmpty(name));
               if (g_openDialog)
                   g_openDialog->DrawTools();
               return true;
           });
}

void DeleteAllCategories()
{
    if (!g_openDialog)
    {
        g_registry.reset();
        return;
    }
    // The dialog works on a reference to the registry, so the categories go one by one and the
    // registry stays. First is asked again each round because the category just deleted can no
    // longer lead to the next.
    while (Category* category = g_registry->First())
        TBPDELCLASS(category);
    g_freeAtClose = true;
}
} // namespace

TBPCATEGORY* WINAPI TBPADDCLASS(const char* name)
{
    if (!name)
        return nullptr;
    return Guarded([name] {
        Category& category = Registry().Add(name);
        // A new category cancels a pending release; otherwise closing the dialog would delete it
        // along with the registry.
        g_freeAtClose = false;
        if (g_openDialog)
            g_openDialog->AddToList(category);
        return &category;
    });
}

TBPCATEGORY* WINAPI TBPISCLASS(const char* name)
{
    TBPCATEGORY* category = g_registry && name ? g_registry->First() : nullptr;
    // The comparison is exact, including case, and the first match in the list is returned.
    while (category && std::strcmp(category->name, name) != 0)
        category = category->next;
    return category;
}

BOOL WINAPI TBPADDICON(TBPCATEGORY* category, const char* name, HBITMAP bitmap, WORD kind, WORD style, DWORD userValue)
{
    return AddIcon(category, name,
                   {userValue, bitmap, static_cast<short>(kind), IconFace(style, kind & TBBUTTON_TWOSTATE)});
}

BOOL WINAPI TBPADDSTOCKICON(TBPCATEGORY* category, const char* name, int stockIndex, WORD style, DWORD userValue)
{
    return AddIcon(category, name, {userValue, nullptr, static_cast<short>(stockIndex), IconFace(style, false)});
}

BOOL WINAPI TBPDELCLASS(TBPCATEGORY* category)
{
    if (g_registry && category == TBP_ALL_CATEGORIES)
    {
        DeleteAllCategories();
        return TRUE;
    }
    if (!IsKnown(category))
        return FALSE;
    // Copied first because the category can no longer be read after Remove, while the dialog still
    // needs its place in the list.
    const short listIndex = category->listIndex;
    g_registry->Remove(category);
    if (g_openDialog)
        g_openDialog->OnCategoryRemoved(listIndex);
    return TRUE;
}

TBPCATEGORY* WINAPI TBPENUMCLASSES(TBPCATEGORY* after, short* iconCount, TBPCATEGORY** found)
{
    Category* category = nullptr;
    // A null start gives the first category, a known one its successor. An unknown pointer is not
    // followed and ends the enumeration with null and a count of 0.
    if (g_registry && !after)
        category = g_registry->First();
    else if (IsKnown(after))
        category = g_registry->Find(after->next);
    if (iconCount)
        *iconCount = static_cast<short>(category ? category->icons.size() : 0);
    if (found)
        *found = category;
    return category;
}

TBPICON* WINAPI TBPENUMICONS(TBPCATEGORY* category, TBPICON* after)
{
    // Once an icon is given, it alone decides the next one and category is ignored.
    if (after)
        return g_registry && g_registry->Owns(after) ? after->next : nullptr;
    return IsKnown(category) ? category->firstIcon : nullptr;
}

BOOL WINAPI TBPSHOWCUSTOMIZER(LPARAM value, TBPEDITCALLBACK onEdit, BOOL enableEdit)
{
    // The dialog has no owner to disable, so the command that opened it can be given again.
    if (g_openDialog)
        return FALSE;
    const bool shown = Guarded([=] {
        Registry().ownerValue = value;
        Customizer dialog(Registry(), onEdit, enableEdit);
        const ScopedValue open(g_openDialog, &dialog);
        return dialog.DoModal() != -1;
    });
    // By now the dialog has been destroyed, so nothing here still refers to the registry. The
    // exchange also clears the request, so that it does not apply to the next dialog.
    if (std::exchange(g_freeAtClose, false))
        g_registry.reset();
    return shown;
}
