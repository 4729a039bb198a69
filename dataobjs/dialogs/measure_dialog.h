// What the custom measures dialog and the expression builder share: their look, and how they list a database.
#pragma once

#include <vector>

#include "framework/dialogs.h"
#include "include/dataobjs/database.h"
#include "support/com_ptr.h"

inline constexpr UINT MSG_MISSING_ITEM = 2108;
inline constexpr UINT MSG_NO_SELECTION = 2113;
inline constexpr UINT MSG_MISSING_INTERFACE = 2122;
inline constexpr UINT MSG_CANNOT_ADD_TO_LIST = 2124;

struct ListedObject
{
    std::string name;
    std::string description;
};

using ListedObjects = std::optional<std::vector<ListedObject>>;

// The places at which the steps of a listing report their failure.
struct ListingLocations
{
    WORD source;
    WORD iterator;
    WORD iteratorInterface;
    WORD item;
};

// All answer nothing after pushing an error.
ListedObjects ListUserObjects(IDatabase* database, WORD types, const ListingLocations& locations);
ListedObjects ListCustomMeasures(IDatabase* database, const ListingLocations& locations);
std::optional<std::string> DescribeDimensions(IComponent* object, const ListingLocations& locations);

// Pushes the message and has the host show the error stack.
void ReportError(UINT message, WORD location);

class CMeasureDialog : public CComponentDialog
{
protected:
    explicit CMeasureDialog(UINT templateId, HWND parent = nullptr);

    bool OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the edit control only shows a text.
    virtual bool IsGreyField(int id) const = 0;

    void SetItemFont(int id, HFONT font) const;

    // A list of objects has the name and the description in two columns.
    void SetUpObjectList(int id) const;
    bool AddObjects(int listId, const std::vector<ListedObject>& objects, WORD location) const;
    ListedObject ObjectAt(int listId, int index) const;

    int FormulaLineCount() const;
    void ShowFormulaScrollBar(bool shown) const;
};
