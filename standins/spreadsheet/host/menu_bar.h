// The worksheet menu bar: a real Windows menu, with an action and a status text behind each command id.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "standins/spreadsheet/model/value.h"
#include "support/handles.h"

namespace spreadsheet
{
struct MenuItem
{
    std::string text; // "-" is a separator
    std::function<Value()> action;
    std::string status;
};

// Operations refuse a menu or an item that is not there.
class MenuBar
{
public:
    // A position from 0, or a text. In a text, case, "&" and trailing dots do not count.
    using Key = std::variant<int, std::string>;

    MenuBar() : m_bar(CreateMenu()) {}

    // Puts the bar on a window; no window takes it off again.
    void ShowOn(HWND window);

    std::optional<int> FindMenu(const Key& menu) const;
    std::optional<int> FindItem(const Key& menu, const Key& item) const;
    std::vector<std::string> Titles() const;
    std::vector<std::string> ItemTexts(const Key& menu) const;

    // Each answers the position of the first thing it added.
    int AddMenu(const std::string& title, std::optional<int> before = {});
    int AddItems(const Key& menu, std::span<const MenuItem> items);

    void RemoveBarMenu(const Key& menu);
    void RemoveItem(const Key& menu, const Key& item);

    UINT CommandId(const Key& menu, const Key& item) const;
    std::string StatusText(UINT id) const;
    Value Run(UINT id) const;

private:
    HMENU SubMenu(const Key& menu) const;
    void Redraw() const;

    OwnedMenu m_bar;
    HWND m_window = nullptr;
    std::map<UINT, MenuItem> m_commands;
    UINT m_lastId = 0;
};
} // namespace spreadsheet
