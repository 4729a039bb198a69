/*
 * Keeps a Windows menu and a map of commands in step. The menu itself is the record of order and
 * texts: each Key is looked up in it afresh, so positions shift as entries come and go, while
 * command ids stay fixed. Adding an item enters its id in the map and removing it takes the id
 * out; StatusText and Run start from the id alone.
 */
#include "standins/spreadsheet/host/menu_bar.h"

#include <algorithm>

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr char SEPARATOR[] = "-";

std::vector<std::string> TextsOf(HMENU menu)
{
    std::vector<std::string> texts;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        char text[xlMaxTextLength + 1] = "";
        // A separator has no text, so it reads back as the same "-" that AddItems accepts.
        texts.emplace_back(GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION) > 0 ? text : SEPARATOR);
    }
    return texts;
}

// Reduces a text to what counts in a comparison: "&Save As...\tF12" becomes "SAVE AS".
std::string Bare(std::string_view text)
{
    std::string bare = ToUpper(text.substr(0, text.find('\t')));
    std::erase(bare, '&');
    // If nothing but dots is left, the search gives npos, and npos + 1 is 0, so the whole text
    // goes.
    return bare.erase(bare.find_last_not_of('.') + 1);
}

std::optional<int> Find(HMENU menu, const MenuBar::Key& key)
{
    const std::vector<std::string> texts = TextsOf(menu);
    const auto* text = std::get_if<std::string>(&key);
    // A text that is not found gives the size of the list, which the range check below rejects
    // like any other bad position.
    const int position =
        text ? static_cast<int>(std::ranges::find(texts, Bare(*text), Bare) - texts.begin()) : std::get<int>(key);
    return position >= 0 && position < std::ssize(texts) ? std::optional(position) : std::nullopt;
}

int Require(HMENU menu, const MenuBar::Key& key)
{
    if (const std::optional<int> position = Find(menu, key))
        return *position;
    const auto* text = std::get_if<std::string>(&key);
    // Positions count from 0 inside and from 1 in the message.
    throw Refusal("the menu has no entry " + (text ? *text : std::to_string(std::get<int>(key) + 1)));
}
} // namespace

void MenuBar::ShowOn(HWND window)
{
    // Windows destroys a menu together with the window it is assigned to. To keep the bar, take it
    // off with ShowOn(nullptr) before the window goes.
    if (m_window)
        SetMenu(m_window, nullptr);
    m_window = window;
    if (m_window)
        SetMenu(m_window, m_bar.Get());
}

std::optional<int> MenuBar::FindMenu(const Key& menu) const
{
    return Find(m_bar.Get(), menu);
}

std::optional<int> MenuBar::FindItem(const Key& menu, const Key& item) const
{
    return Find(SubMenu(menu), item);
}

std::vector<std::string> MenuBar::Titles() const
{
    return TextsOf(m_bar.Get());
}

std::vector<std::string> MenuBar::ItemTexts(const Key& menu) const
{
    return TextsOf(SubMenu(menu));
}

int MenuBar::AddMenu(const std::string& title, std::optional<int> before)
{
    // Without `before`, the position is one past the last menu, which appends.
    const int position = before.value_or(GetMenuItemCount(m_bar.Get()));
    InsertMenuA(m_bar.Get(), position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()),
                title.c_str());
    Redraw();
    return position;
}

int MenuBar::AddItems(const Key& menu, std::span<const MenuItem> items)
{
    const HMENU subMenu = SubMenu(menu);
    const int first = GetMenuItemCount(subMenu);
    for (const MenuItem& item : items)
    {
        // A separator gets no id and no entry in the map. Other ids count up from 1 and are not
        // reused, so the id of a removed item cannot start a newer one.
        if (item.text == SEPARATOR)
            AppendMenuA(subMenu, MF_SEPARATOR, 0, nullptr);
        else if (AppendMenuA(subMenu, MF_STRING, ++m_lastId, item.text.c_str()))
            m_commands.emplace(m_lastId, item);
    }
    return first;
}

void MenuBar::RemoveBarMenu(const Key& menu)
{
    const int position = Require(m_bar.Get(), menu);
    // Deleting the menu alone would leave the commands of its items in the map. Each pass removes
    // the item at 0, until none is left.
    while (FindItem(position, 0))
        RemoveItem(position, 0);
    DeleteMenu(m_bar.Get(), position, MF_BYPOSITION);
    Redraw();
}

void MenuBar::RemoveItem(const Key& menu, const Key& item)
{
    // The id must be read while the item still exists. A separator has the id 0, which is never in
    // the map.
    m_commands.erase(CommandId(menu, item));
    DeleteMenu(SubMenu(menu), Require(SubMenu(menu), item), MF_BYPOSITION);
}

UINT MenuBar::CommandId(const Key& menu, const Key& item) const
{
    const HMENU subMenu = SubMenu(menu);
    return GetMenuItemID(subMenu, Require(subMenu, item));
}

std::string MenuBar::StatusText(UINT id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? "" : found->second.status;
}

Value MenuBar::Run(UINT id) const
{
    const auto found = m_commands.find(id);
    if (found == m_commands.end())
        throw Refusal(Format("no menu item has the id %u", id));

    // A copy, because the command may delete its own item.
    const std::function<Value()> action = found->second.action;
    return action();
}

HMENU MenuBar::SubMenu(const Key& menu) const
{
    return GetSubMenu(m_bar.Get(), Require(m_bar.Get(), menu));
}

void MenuBar::Redraw() const
{
    if (m_window)
        DrawMenuBar(m_window);
}
} // namespace spreadsheet
