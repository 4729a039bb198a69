#include "toolbar/drag_image.h"

#include <memory>

namespace bars
{
TBDRAGIMAGE::TBDRAGIMAGE(const RECT& rect, POINT mouse)
    : m_rect(rect), m_grip{mouse.x - rect.left, mouse.y - rect.top}, m_image(SizeOf(rect)), m_covered(SizeOf(rect)),
      m_nextCovered(SizeOf(rect))
{
}

TBDRAGIMAGE::~TBDRAGIMAGE()
{
    if (m_moved)
        Blit(ClientDC(nullptr).Get(), m_rect, m_covered.Get());
}

std::unique_ptr<TBDRAGIMAGE> TBDRAGIMAGE::Lift(const RECT& rect, POINT mouse, Leaves leaves)
{
    const RECT desktop = RectAt({GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)},
                                {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)});
    const ClientDC screen(nullptr);
    RECT visible{};
    if (!screen.Get() || !IntersectRect(&visible, &rect, &desktop))
        return nullptr;
    auto lifted = std::make_unique<TBDRAGIMAGE>(visible, mouse);
    if (!lifted->m_image || !lifted->m_covered || !lifted->m_nextCovered)
        return nullptr;

    const RECT whole = RectAt({}, SizeOf(visible));
    Blit(lifted->m_image.Get(), whole, screen.Get(), TopLeft(visible));
    if (leaves == Leaves::Original)
        Blit(lifted->m_covered.Get(), whole, lifted->m_image.Get());
    else
        Fill(lifted->m_covered.Get(), whole, LIGHT_GREY);
    return lifted;
}

void TBDRAGIMAGE::Follow(POINT mouse)
{
    MoveTo({mouse.x - m_grip.x, mouse.y - m_grip.y});
}

void TBDRAGIMAGE::SlideTo(POINT corner)
{
    constexpr int STEPS = 8;
    constexpr DWORD STEP_MILLISECONDS = 5;
    for (int left = STEPS; left > 0; --left)
    {
        MoveTo({m_rect.left + (corner.x - m_rect.left) / left, m_rect.top + (corner.y - m_rect.top) / left});
        Sleep(STEP_MILLISECONDS);
    }
}

// Where the old and the new place overlap, the screen goes from image to image: nothing flickers.
void TBDRAGIMAGE::MoveTo(POINT corner)
{
    const ClientDC screen(nullptr);
    const RECT whole = RectAt({}, SizeOf(m_rect));
    const POINT step{corner.x - m_rect.left, corner.y - m_rect.top};

    Blit(m_nextCovered.Get(), whole, screen.Get(), corner);
    Blit(m_nextCovered.Get(), Shifted(whole, -step.x, -step.y), m_covered.Get());
    Blit(m_covered.Get(), Shifted(whole, step.x, step.y), m_image.Get());
    Blit(screen.Get(), m_rect, m_covered.Get());

    m_rect = Shifted(m_rect, step.x, step.y);
    Blit(screen.Get(), m_rect, m_image.Get());
    Blit(m_covered.Get(), whole, m_nextCovered.Get());
    m_moved = true;
}
} // namespace bars
