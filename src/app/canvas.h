#pragma once

#include "core/colour.h"

#include <string_view>

class QImage;

namespace lotto {

enum class PenStyle
{
    solid,
    dot
};

// The drawing surface of one window's client area. Coordinates are client pixels, x to the
// right and y downward. Pens and brushes live for one call; only the text and back colours
// carry over between calls. A new canvas draws black text on white.
class Canvas
{
public:
    virtual ~Canvas() = default;

    // A line from (x1, y1) to (x2, y2); the end point itself is not drawn.
    virtual void drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                          Colour colour) = 0;
    // A light grey box covering left..right-1 x top..bottom-1, outlined with a solid pen.
    virtual void drawBox(int left, int top, int right, int bottom, int width, Colour colour) = 0;
    // Four solid lines (x1,y1) -> (x2,y1) -> (x2,y2) -> (x1,y2) -> (x1,y1); the inside stays.
    virtual void drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour) = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setBackColour(Colour colour) = 0;
    // The first `count` characters of `text` (all of them when it is shorter), opaque: the
    // character cells are filled with the back colour. (x, y) is the top-left of the first cell.
    virtual void drawText(int x, int y, std::string_view text, int count) = 0;
    virtual void drawBitmap(int x, int y, const QImage& bitmap) = 0;

    // Convenience: the whole text.
    void drawText(int x, int y, std::string_view text)
    {
        drawText(x, y, text, static_cast<int>(text.size()));
    }
};

} // namespace lotto
