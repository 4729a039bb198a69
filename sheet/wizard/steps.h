// The wizard's three steps over one query document: CForm1 chooses databases and measures, CForm2 lays the
// dimensions out on the edges, CForm4 takes the start cell. The driver (Run Wizard) runs them one after the other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sheet/wizard/resource_ids.h"
#include "sheet/wizard/tile_manager.h"
#include "sheet/wizard/wiz_dlg.h"
#include "support/handles.h"

class CForm1 : public CWizDlg
{
public:
    CForm1();

    std::vector<std::string> measureNames; // of the current database, in the session's order
    std::vector<BYTE> measureFlags;        // by the same position
    std::string startCell;
    int databaseIndex = -1;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    ListControl Databases() const { return List(IDC_DATABASE_BOX); }
    void FillDatabaseBox();
    void FillMeasureLists();
    void RefillChosen(const std::string& selectedDatabase);
    void OnDatabaseChosen();
    void AttachDatabase();
    void RemoveDatabase();
    void AddMeasures();
    void RemoveMeasures();
    bool ApplyChosenMeasures();
    void EnableChoice(bool on);
    void OnNext();
    void OnFinish();
};

class CForm2 : public CWizDlg
{
public:
    CForm2();

    std::string acrossName;
    std::string downName;
    std::string pageName;
    std::string startCell;

    // While the step is open.
    CTTMgr* TileManager() const { return m_manager.get(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    // Whether the host is switched off while the step builds its boxes again, or left as it is.
    enum class Host
    {
        LeftAsItIs,
        NotReady,
    };

    void CreateBoxes();
    void FillTiles();
    void TakeLayout();
    void Rebuild(Host host);
    void RunSelector();
    bool ChecksPass();
    void Leave(INT_PTR result);
    void DrawSelectorButton(const DRAWITEMSTRUCT& item) const;
    void PaintGuideLines() const;
    void CreateToolTip();

    struct SelectorKeys : Window
    {
        explicit SelectorKeys(CForm2& form) : form(form) {}
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
        CForm2& form;
    };
    void OnEnterOnSelector();

    std::unique_ptr<CTTMgr> m_manager;
    SelectorKeys m_selectorKeys{*this};
    OwnedBitmap m_selectorFace;
    OwnedBitmap m_selectorPressed;
    OwnedBrush m_dataAreaBrush;
    HWND m_toolTip = nullptr; // a child of the dialog, destroyed with it
};

class CForm4 : public CWizDlg
{
public:
    CForm4();

    std::string startCell;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    bool Exchange(bool read);
};
