#pragma once

#include "canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <optional>
#include <string_view>

class QImage;

namespace lotto {

struct TextCell;
class TextCellCache;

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
// Lines, boxes and frames are written straight into the surface's pixel rows, and texts are
// copied in from cells rendered once and kept in a text cell cache, so a canvas holds no
// painter: canvases on one surface may overlap in time (a window's refresh inside its own paint).
// On a surface of pixel ratio r, client pixel [x, x + 1) covers the device pixels from round(x r)
// up to round((x + 1) r), as Qt fills rectangles, so lines meet boxes at every ratio. Surfaces
// of fewer than 8 bits a pixel or with a colour table are left alone.
class SurfaceCanvas : public Canvas
{
public:
    // Draws on `surface` inside `clip` (client coordinates); an empty clip means everywhere.
    // Texts are kept in `texts` once rendered, when given; otherwise rendered on every draw.
    explicit SurfaceCanvas(QImage& surface, const QRect& clip = QRect(),
                           TextCellCache* texts = nullptr);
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
    // The surface's pixel rows for one drawing call.
    class Rows;
    struct StoredColour;

    // Where the pixel edge at client coordinate `value` falls among the device pixels, and the
    // device pixels a rectangle of client pixels covers.
    int toDevice(int value) const;
    QRect toDevice(const QRect& rect) const;
    // Fills the device pixels of client pixels `rect` that lie inside the clip.
    void fill(Rows& rows, const QRect& rect, const StoredColour& colour) const;
    // Renders a text's cells with QPainter into an image whose top-left pixel is device pixel
    // `origin` of the surface.
    TextCell renderText(int x, int y, std::string_view text, QPoint origin);
    // Draws the bitmap with QPainter, for the pixel ratios at which Qt's own scaling decides
    // which bitmap pixel lands where.
    void paintBitmap(int x, int y, const QImage& bitmap);

    QImage& surface;
    QRect clip;
    TextCellCache* texts;
    // The clip in the surface's device pixels, within the surface.
    QRect deviceClip;
    // Device pixels per client pixel in 1/65536ths, as Qt's painter scales the surface.
    int scaledRatio = 1 << 16;
    QFont font;
    // Measured when the first text that is not cached yet is drawn.
    std::optional<QFontMetrics> metrics;
    Colour textColour = Colour{0, 0, 0};
    Colour backColour = Colour{255, 255, 255};
};

} // namespace lotto
