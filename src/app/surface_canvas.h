#pragma once

#include "canvas.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <span>

class QImage;

namespace lotto {

// The font of every text the program draws: chosen once, installed by the set-up.
QFont programFont();
// The height of a text's character cells, the line height of the program's font.
inline constexpr int textCellHeight = 16;

// Draws on a window's retained surface with the drawing conventions the windows are laid out
// for: line end points are not drawn, boxes cover left..right-1 x top..bottom-1, dotted pens
// are one pixel on and one off, texts are opaque.
//
// A line is the run of pixels from its start point up to, not including, its end point. A pen
// of width w covers a w x w square around every pixel of the run, centred on it; an even width
// puts its extra row or column above or to the left. So a box's outline stays centred on the
// box's edge pixels, as the windows' wide frames expect: a 3-pixel frame or box around
// (1,1)-(636,438) covers 0..637 x 0..439 and leaves 3..634 x 3..436 alone.
//
// Every call paints on its own, so canvases on one surface may overlap in time (a window's
// refresh inside its own paint) and the surface is never left with a painter open on it.
class SurfaceCanvas : public Canvas
{
public:
    // Draws on `surface` inside `clip` (client coordinates); an empty clip means everywhere.
    explicit SurfaceCanvas(QImage& surface, const QRect& clip = QRect());
    ~SurfaceCanvas() override;

    void drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                  Colour colour) override;
    void drawBox(int left, int top, int right, int bottom, int width, Colour colour) override;
    void drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour) override;
    void setTextColour(Colour colour) override;
    void setBackColour(Colour colour) override;
    void drawText(int x, int y, std::string_view text, int count) override;
    void drawBitmap(int x, int y, const QImage& bitmap) override;
    using Canvas::drawText;

private:
    // Starts `painter` on the surface, clipped; the caller ends it. False when the surface
    // cannot be painted on (a null image).
    bool begin();
    // Fills rectangles of client pixels with one colour.
    void fill(std::span<const QRect> rects, Colour colour);

    QImage& surface;
    QRect clip;
    QFont font;
    QPainter painter;
    Colour textColour = Colour{0, 0, 0};
    Colour backColour = Colour{255, 255, 255};
};

} // namespace lotto
