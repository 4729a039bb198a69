// The categories and icons that the customizer offers. Callers get pointers to the records, linked as they expect.
#pragma once

#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "include/vnbars.h"

namespace bars
{
// Shared, so that an icon outlives its category while the owner hears of its drop.
using IconPtr = std::shared_ptr<TBPICON>;

constexpr short NOT_LISTED = -1;

struct Category : TBPCATEGORY
{
    std::vector<IconPtr> icons;

    void AddIcon(const TBPICON& icon, std::string_view iconName);
};

class TBPREGISTRY
{
public:
    Category& Add(std::string_view name);
    void Remove(const TBPCATEGORY* category);

    Category* First() { return m_categories.empty() ? nullptr : &m_categories.front(); }
    std::list<Category>& Categories() { return m_categories; }

    // These do not follow the pointer, which may be anything.
    Category* Find(const TBPCATEGORY* category);
    bool Owns(const TBPICON* icon) const;

    Category* selected = nullptr; // stays from one opening of the dialog to the next
    LPARAM ownerValue = 0;

private:
    void Relink();

    std::list<Category> m_categories;
};
} // namespace bars
