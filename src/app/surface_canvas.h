#pragma once

#include "canvas.h"

#include <QFont>
#include <QPainter>
#include <QRect>

class QImage;

namespace lotto {

// The font of every text the program draws: chosen once, installed by the set-up.
QFont programFont();

// Draws on a window's retained surface with the drawing conventions the windows are laid out
// for: line end points are not drawn, boxes cover left..right-1 x top..bottom-1, dotted pens
// are one pixel on and one off, texts are opaque.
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
    QPainter painter;
    Colour textColour = Colour{0, 0, 0};
    Colour backColour = Colour{255, 255, 255};
};

} // namespace lotto
