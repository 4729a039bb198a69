// Gaps and separators. The layout gives them their size.
#pragma once

#include "toolbar/controls/control.h"

namespace bars
{
class TBSpacerCtl : public TBControl
{
public:
    using TBControl::TBControl;

    bool Enable(bool) override { return false; }
    WORD GetState() const override { return 0; }
    WORD SetState(WORD) override { return 0; }
};

// A gap counts as hidden. To show it is to give it a dark mark.
class TBGapCtl : public TBSpacerCtl
{
public:
    TBGapCtl(TBOBJECT& bar, DWORD id, WORD group, int count);

    bool IsHidden() const override { return true; }
    void Draw(HDC context) override;
    bool Show(bool show) override;

    int count; // of quarter buttons

private:
    bool m_marked;
};

class TBSeparatorCtl : public TBSpacerCtl
{
public:
    TBSeparatorCtl(TBOBJECT& bar, DWORD id, WORD group) : TBSpacerCtl(bar, TBKIND_SEPARATOR, id, group) {}

    void OnMouse(UINT message, POINT point) override { NotifyMouse(message, point); }
    bool IsHidden() const override { return m_hidden; }
    void Draw(HDC context) override;
    bool Show(bool show) override { return ChangeHidden(m_hidden, show); }

private:
    bool m_hidden = false;
};
} // namespace bars
