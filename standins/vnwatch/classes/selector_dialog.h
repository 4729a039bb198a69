// The Selector's dialog. It only fills in what is wanted of each dimension; the caller applies that after OK.
#pragma once

#include <span>

#include "framework/dialogs.h"
#include "standins/vnwatch/classes/dimension_choice.h"

class SelectorDialog final : public CComponentDialog
{
public:
    // The dimension to start on has been loaded.
    SelectorDialog(std::span<DimensionChoice> choices, size_t start) : m_choices(choices), m_shown(start) {}

    INT_PTR Run();

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

    void OnDimensionPicked();
    void ShowValues();
    void MarkAll(bool marked);
    void TakeMarks();
    void ShowCount();
    const DimensionChoice* FirstEmptied() const;

    std::span<DimensionChoice> m_choices;
    size_t m_shown;
};
