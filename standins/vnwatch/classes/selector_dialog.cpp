/*
 * Shows one dimension at a time and turns the marks in its list into wanted values. `m_shown` is
 * the position of the shown dimension in `m_choices`, and its choice must be loaded before
 * ShowValues runs. Marks are taken over as soon as they change, so switching dimensions loses
 * nothing. The selections themselves are not touched here.
 */
#include "standins/vnwatch/classes/selector_dialog.h"

#include <algorithm>
#include <set>

#include "framework/module_app.h"
#include "standins/vnwatch/classes/selector_ids.h"
#include "support/module.h"

INT_PTR SelectorDialog::Run()
{
    // A client's own dialog may be what starts the Selector, and has to be disabled meanwhile.
    SetParentWindow(GetActiveWindow());
    return DoModalFromModule(ThisModule(), IDD_SELECTOR, 0);
}

bool SelectorDialog::OnInitDialog()
{
    CComponentDialog::OnInitDialog();
    const ListControl dimensions = List(IDC_SELECTOR_DIMENSION);
    for (const DimensionChoice& choice : m_choices)
        dimensions.Add(choice.Title());
    dimensions.Select(static_cast<int>(m_shown));
    ShowValues();
    FocusItem(IDC_SELECTOR_VALUES);
    // False tells Windows that the focus was already set and must not be moved to the first
    // control.
    return false;
}

bool SelectorDialog::OnCommand(int id, int code)
{
    if (id == IDC_SELECTOR_DIMENSION && code == CBN_SELCHANGE)
        OnDimensionPicked();
    else if (id == IDC_SELECTOR_VALUES && code == LBN_SELCHANGE)
        TakeMarks();
    else if (id == IDC_SELECTOR_ALL || id == IDC_SELECTOR_NONE)
        MarkAll(id == IDC_SELECTOR_ALL);
    else
        return CComponentDialog::OnCommand(id, code);
    return true;
}

void SelectorDialog::OnOK()
{
    // The window stays open while a changed dimension has no values, since Apply would refuse it.
    if (!FirstEmptied())
        CComponentDialog::OnOK();
}

void SelectorDialog::OnDimensionPicked()
{
    const ListControl dimensions = List(IDC_SELECTOR_DIMENSION);
    const int picked = dimensions.Selection();
    // Load may ask the server and fail. `m_shown` moves only on success; otherwise the old
    // dimension is picked again, so that the title and the values on show still belong together,
    // and the errors are shown.
    if (picked >= 0 && m_choices[picked].Load())
    {
        m_shown = picked;
        ShowValues();
        return;
    }
    dimensions.Select(static_cast<int>(m_shown));
    HostServices()->ShowErrors();
}

void SelectorDialog::ShowValues()
{
    const DimensionChoice& choice = m_choices[m_shown];
    const std::set<std::string_view> wanted(choice.Wanted().begin(), choice.Wanted().end());
    const ListControl list = List(IDC_SELECTOR_VALUES);
    // Drawing is off while the list is filled, or a long one would repaint again and again.
    // Turning it on does not repaint by itself, hence the InvalidateRect.
    SendMessageA(list.Handle(), WM_SETREDRAW, FALSE, 0);
    list.Clear();
    for (const std::string& label : choice.Labels())
        list.Add(label);

    // From the end, so that the first marked value is the one left in view.
    for (int position = list.Count() - 1; position >= 0; --position)
    {
        // A position in the list is taken as the position in Values, so the list must keep the
        // order in which the labels were added.
        if (wanted.contains(choice.Values()[position]))
            SendMessageA(list.Handle(), LB_SETSEL, TRUE, position);
    }
    SendMessageA(list.Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list.Handle(), nullptr, TRUE);
    ShowCount();
}

void SelectorDialog::MarkAll(bool marked)
{
    // Position -1 stands for all entries. LB_SETSEL sends no LBN_SELCHANGE, so the marks have to
    // be taken over here.
    SendMessageA(Item(IDC_SELECTOR_VALUES), LB_SETSEL, marked, -1);
    TakeMarks();
}

void SelectorDialog::TakeMarks()
{
    // The list must allow multiple selection; for any other, LB_GETSELCOUNT answers LB_ERR, which
    // is -1 and no usable size.
    const HWND list = Item(IDC_SELECTOR_VALUES);
    std::vector<int> positions(SendMessageA(list, LB_GETSELCOUNT, 0, 0));
    SendMessageA(list, LB_GETSELITEMS, positions.size(), reinterpret_cast<LPARAM>(positions.data()));
    m_choices[m_shown].WantPositions(positions);
    ShowCount();
}

void SelectorDialog::ShowCount()
{
    const DimensionChoice& choice = m_choices[m_shown];
    const std::string count = std::to_string(choice.Wanted().size()) + " of " + std::to_string(choice.Values().size());
    // The emptied dimension may be another than the one shown, so the message names it. Otherwise
    // the text reads like "3 of 12 selected".
    const DimensionChoice* emptied = FirstEmptied();
    SetItemText(IDC_SELECTOR_COUNT,
                emptied ? "Select at least one value of " + emptied->Title() + "." : count + " selected");
    EnableItem(IDOK, !emptied);
}

const DimensionChoice* SelectorDialog::FirstEmptied() const
{
    // A selection that was empty from the start and left so does not count, and so does not block
    // OK. The pointer leads into `m_choices` and is valid only while that is not resized.
    const auto found = std::ranges::find_if(
        m_choices, [](const DimensionChoice& choice) { return choice.IsChanged() && choice.Wanted().empty(); });
    return found == m_choices.end() ? nullptr : &*found;
}
