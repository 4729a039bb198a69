// What toolbars share while any of them lives: the language library, fonts, brushes, and the stock images.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "include/vnbars.h"
#include "toolbar/faces.h"

namespace bars
{
constexpr TBBUTTONSIZE DEFAULT_BUTTON_SIZE{24, 22, 16, 15, TBSIZE_SMALL, FALSE};

// A button size with its strip of stock images. A caller's own size has no strip.
struct TBSIZESET : TBBUTTONSIZE
{
    std::shared_ptr<OwnedBitmap> strip;
};

// Nothing for an unknown id. Bars that use the same strip share it.
std::optional<TBSIZESET> StockSizeSet(int setId);

// Get it with Share.
class ToolbarResources : Pinned
{
public:
    ToolbarResources();
    ~ToolbarResources();

    const FacePainter& Faces() const { return *m_faces; }
    HFONT CaptionFont() const { return m_captionFont.Get(); }
    int CaptionHeight() const { return m_captionHeight; }
    HBRUSH RubberBandBrush() const { return m_rubberBandBrush.Get(); }

    // Without the language library there is neither a menu nor a name.
    OwnedMenu LoadFrameMenu() const;
    std::string StockName(int index) const;

private:
    OwnedModule m_language;
    std::shared_ptr<FacePainter> m_faces;
    OwnedFont m_captionFont;
    int m_captionHeight;
    OwnedBrush m_rubberBandBrush;
    std::vector<std::string> m_stockNames;
};
} // namespace bars
