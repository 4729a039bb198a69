/*
 * Supplies what toolbars draw and label themselves with. ToolbarResources keeps the language
 * library, caption font, brush and stock names for its own lifetime, while the image strips are
 * counted apart from it. StockSizeSet ties a button size to such a strip through ShareStrip, so
 * two sizes that name the same bitmap hold one copy.
 */
#include "toolbar/resources.h"

#include <array>
#include <optional>

#include "standins/vnlocale/vnlocale.h"
#include "support/ctl3d.h"
#include "support/module.h"
#include "support/text.h"
#include "toolbar/library.h"
#include "toolbar/resource.h"

namespace bars
{
namespace
{
constexpr UINT IDS_STOCK_NAMES = 0;
constexpr size_t STOCK_NAMES_LENGTH = 149;

constexpr struct
{
    TBBUTTONSIZE size;
    int strip;
} STOCK_SIZES[] = {
    {DEFAULT_BUTTON_SIZE, IDB_SMALL_IMAGES},
    {{32, 30, 23, 20, TBSIZE_LARGE, FALSE}, IDB_LARGE_IMAGES},
    {{47, 47, 23, 20, TBSIZE_TEXT, TRUE}, IDB_LARGE_IMAGES},
    {{24, 22, 16, 15, TBSIZE_SMALLMONO, FALSE}, IDB_SMALL_MONO_IMAGES},
    {{32, 30, 23, 20, TBSIZE_LARGEMONO, FALSE}, IDB_LARGE_MONO_IMAGES},
    {{47, 47, 23, 20, TBSIZE_TEXTMONO, TRUE}, IDB_LARGE_MONO_IMAGES},
};

// The table holds weak pointers, so a strip lives just as long as some TBSIZESET holds it, and the
// next request loads it again.
std::shared_ptr<OwnedBitmap> ShareStrip(int bitmapId)
{
    static std::array<std::weak_ptr<OwnedBitmap>, IDB_LARGE_MONO_IMAGES - IDB_SMALL_IMAGES + 1> loaded;
    // The id indexes the table unchecked, so it must lie from IDB_SMALL_IMAGES to
    // IDB_LARGE_MONO_IMAGES.
    std::weak_ptr<OwnedBitmap>& entry = loaded[bitmapId - IDB_SMALL_IMAGES];
    std::shared_ptr<OwnedBitmap> strip = entry.lock();
    if (!strip)
        entry = strip = std::make_shared<OwnedBitmap>(LoadBitmapA(ThisModule(), MAKEINTRESOURCEA(bitmapId)));
    return strip;
}
} // namespace

std::optional<TBSIZESET> StockSizeSet(int setId)
{
    for (const auto& [size, strip] : STOCK_SIZES)
    {
        if (size.setId == setId)
            return TBSIZESET{size, ShareStrip(strip)};
    }
    return std::nullopt;
}

ToolbarResources::ToolbarResources()
    : m_language(INTGetLibHandle("VNBARSR")), m_faces(Share<FacePainter>()),
      m_captionFont(MakeFont(INTFONT_CAPTION, -(GetSystemMetrics(SM_CYCAPTION) / 2))),
      m_captionHeight(MetricsOf(m_captionFont.Get()).tmHeight), m_rubberBandBrush(LoadPatternBrush(IDB_RUBBER_BAND))
{
    // This comes before the early return because the destructor unregisters whether or not the
    // language library was found.
    Ctl3dRegister(ThisModule());
    if (!m_language)
        return;
    const std::string names = LoadResourceString(m_language.Get(), IDS_STOCK_NAMES).substr(0, STOCK_NAMES_LENGTH);
    for (const std::string_view name : Split(names, '*'))
        m_stockNames.emplace_back(name);
    // Pads a short list with empty names and drops any surplus.
    m_stockNames.resize(TBSTOCK_COUNT);
}

ToolbarResources::~ToolbarResources()
{
    Ctl3dUnregister(ThisModule());
}

OwnedMenu ToolbarResources::LoadFrameMenu() const
{
    return OwnedMenu(m_language ? LoadMenuA(m_language.Get(), "FakeSysMenu") : nullptr);
}

std::string ToolbarResources::StockName(int index) const
{
    return index >= 0 && index < std::ssize(m_stockNames) ? m_stockNames[index] : std::string();
}
} // namespace bars
