// A piece of the screen that follows the mouse while a control or a customizer icon is dragged.
#pragma once

#include <memory>

#include "toolbar/drawing.h"

namespace bars
{
// Destroying it puts back what it covers.
class TBDRAGIMAGE : Pinned
{
public:
    enum class Leaves
    {
        Hole,
        Original
    };

    // Everything is in screen coordinates. Null when the bitmaps cannot be made.
    static std::unique_ptr<TBDRAGIMAGE> Lift(const RECT& rect, POINT mouse, Leaves leaves);
    TBDRAGIMAGE(const RECT& rect, POINT mouse);
    ~TBDRAGIMAGE();

    void Follow(POINT mouse);
    void SlideTo(POINT corner);
    POINT Corner() const { return TopLeft(m_rect); }

private:
    void MoveTo(POINT corner);

    RECT m_rect;
    POINT m_grip;
    Canvas m_image;
    Canvas m_covered;
    Canvas m_nextCovered;
    bool m_moved = false;
};
} // namespace bars
