// The add-in's code on a connected client with DEMO, with this program as the add-in that Excel calls for the image
// sheet's formulas, and a script for the dialogs.
#pragma once

#include "tests/harness/dialogs.h"
#include "tests/sheet/fixture/query_client.h"
#include "tests/sheet/render/hand_made_query.h"

class WizardClient : public QueryClient
{
protected:
    // The texts of the add-in that the fixture loaded stay open.
    WizardClient()
    {
        UseLanguageLibrary();
        excel.App().addIn.Unload();
        RegisterWorksheetFunctions(excel);
    }

    DialogScript script;
};
