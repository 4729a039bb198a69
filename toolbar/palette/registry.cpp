#include "toolbar/palette/registry.h"

#include <algorithm>
#include <memory>

#include "support/text.h"
#include "toolbar/resources.h"

namespace bars
{
void Category::AddIcon(const TBPICON& icon, std::string_view iconName)
{
    TBPICON* last = icons.empty() ? nullptr : icons.back().get();
    TBPICON& added = *icons.emplace_back(std::make_shared<TBPICON>(icon));
    added.self = &added;
    added.rect = {0, 0, DEFAULT_BUTTON_SIZE.width, DEFAULT_BUTTON_SIZE.height};
    CopyText(iconName, added.name, sizeof added.name);
    (last ? last->next : firstIcon) = &added;
}

Category& TBPREGISTRY::Add(std::string_view name)
{
    Category& category = m_categories.emplace_back();
    CopyText(name, category.name, sizeof category.name);
    category.listIndex = NOT_LISTED;
    Relink();
    return category;
}

void TBPREGISTRY::Remove(const TBPCATEGORY* category)
{
    if (selected == category)
        selected = nullptr;
    m_categories.remove_if([category](const Category& known) { return &known == category; });
    Relink();
}

Category* TBPREGISTRY::Find(const TBPCATEGORY* category)
{
    const auto found = std::ranges::find_if(m_categories, [category](Category& known) { return &known == category; });
    return found == m_categories.end() ? nullptr : &*found;
}

bool TBPREGISTRY::Owns(const TBPICON* icon) const
{
    return std::ranges::any_of(m_categories, [icon](const Category& category) {
        return std::ranges::count(category.icons, icon, &IconPtr::get) != 0;
    });
}

void TBPREGISTRY::Relink()
{
    TBPCATEGORY* next = nullptr;
    for (auto category = m_categories.rbegin(); category != m_categories.rend(); ++category)
        category->next = std::exchange(next, &*category);
}
} // namespace bars
