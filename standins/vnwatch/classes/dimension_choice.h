// One dimension in a run of the Selector: its values, those that its selection holds, and those now wanted.
// The selection is not touched before Apply. Every failure leaves an entry on the error stack.
#pragma once

#include <string>
#include <vector>

#include "include/component.h"
#include "support/com_ptr.h"

class DimensionChoice
{
public:
    using Texts = std::vector<std::string>;

    DimensionChoice(IComponent* selection, short labelKind);

    const std::string& Name() const { return m_name; }
    const std::string& Title() const { return m_title; }
    bool IsCalled(std::string_view nameOrTitle) const;

    // Asks the server, the first time only. What follows needs it.
    bool Load();

    // All values of the dimension, in its own order.
    const Texts& Values() const { return m_values; }
    const Texts& Labels() const { return m_labels; }

    const Texts& Wanted() const { return m_wanted; }
    void Want(Texts values) { m_wanted = std::move(values); }

    // Takes the values in the dimension's order, unless they are the very ones that the selection holds.
    void WantPositions(const std::vector<int>& positions);

    bool IsChanged() const { return m_wanted != m_selected; }
    bool Apply();

private:
    ComPtr<IComponent> m_selection;
    short m_labelKind;
    std::string m_name;
    std::string m_title;
    bool m_loaded = false;
    Texts m_values;
    Texts m_labels;
    Texts m_selected;
    Texts m_wanted;
};

// The dimensions of a cube in the order of its edges, or the one of an edge node or a selection.
std::vector<DimensionChoice> ChoicesOf(IComponent* target, short labelKind);

// Pushes the text on the error stack, and answers false.
bool SelectorFails(const std::string& text);
