// The wizard's steps as the Run Wizard command opens them, in front of Excel's window.
#include <functional>

#include "sheet/query/query_doc.h"
#include "sheet/wizard/modal_dialogs.h"
#include "sheet/wizard/steps.h"

namespace
{
using StepMaker = std::function<std::unique_ptr<CWizDlg>()>;

// In step order.
const StepMaker STEPS[] = {
    [] { return std::make_unique<CForm1>(); },
    [] { return std::make_unique<CForm2>(); },
    [] { return std::make_unique<CForm4>(); },
};
} // namespace

int ShowWizardStep(CQueryDoc& query, HWND parent, int step)
{
    if (step < WIZARD_FIRST_STEP || step > WIZARD_LAST_STEP)
        return IDCANCEL;
    const std::unique_ptr<CWizDlg> dialog = STEPS[step - WIZARD_FIRST_STEP]();
    dialog->queryDoc = &query;
    dialog->excelWindow = parent;
    dialog->SetParentWindow(parent);
    query.Wizard().step = step - WIZARD_FIRST_STEP;
    const INT_PTR result = dialog->DoModal();
    return result == -1 ? IDCANCEL : static_cast<int>(result);
}
