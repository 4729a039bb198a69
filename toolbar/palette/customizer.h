// The "Toolbar Customizer" dialog, from which the user drags icons onto docked toolbars.
#pragma once

#include <memory>

#include "support/dialog.h"
#include "toolbar/drag_image.h"
#include "toolbar/faces.h"
#include "toolbar/palette/registry.h"

namespace bars
{
class Customizer : public Dialog
{
public:
    Customizer(TBPREGISTRY& registry, TBPEDITCALLBACK onEdit, bool enableEdit);

    // The owner may change the registry while the dialog is open.
    void AddToList(Category& category);
    void OnCategoryRemoved(int listIndex);
    void DrawTools();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowSelection();
    void OnSelectionChanged();
    IconPtr IconAt(POINT screenPoint) const;
    void ShowNameOf(const IconPtr& icon);
    void BeginDrag(POINT screenPoint);
    void CancelDrag();
    void FinishDrag(POINT screenPoint);

    TBPREGISTRY& m_registry;
    TBPEDITCALLBACK m_onEdit;
    bool m_enableEdit;
    std::shared_ptr<FacePainter> m_faces;
    OwnedBrush m_background;
    IconPtr m_hovered;
    IconPtr m_dragged;
    std::unique_ptr<TBDRAGIMAGE> m_image;
};
} // namespace bars
