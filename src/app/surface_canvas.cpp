#include "surface_canvas.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace lotto {

namespace {

QColor qtColour(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// Coordinates beyond this lie far outside any window: what is drawn there is never seen.
constexpr int reach = 1 << 14;

bool withinReach(int value)
{
    return value >= -reach && value <= reach;
}

// Cuts a line that leaves the square of reach down to the part inside it, so that a chart
// scale gone wild costs no more than a line across the window and overflows nothing. False
// when nothing of the line is inside. The cut ends are rounded, which moves the visible pixels
// of such a line by a pixel at most.
bool cutToReach(int& x1, int& y1, int& x2, int& y2)
{
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    double from = 0.0;
    double to = 1.0;
    // Liang-Barsky: each side of the square limits the line's parameter range.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {static_cast<double>(x1) + reach, reach - static_cast<double>(x1),
                        static_cast<double>(y1) + reach, reach - static_cast<double>(y1)};
    for (int side = 0; side < 4; ++side) {
        if (p[side] == 0.0) {
            if (q[side] < 0.0)
                return false;
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0.0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    if (from > to)
        return false;
    const double startX = x1;
    const double startY = y1;
    x1 = static_cast<int>(std::lround(startX + from * dx));
    y1 = static_cast<int>(std::lround(startY + from * dy));
    x2 = static_cast<int>(std::lround(startX + to * dx));
    y2 = static_cast<int>(std::lround(startY + to * dy));
    return true;
}

// Visits the pixels of a line from (x1, y1) up to, not including, (x2, y2), in drawing order.
template <typename Visit> void forEachPixel(int x1, int y1, int x2, int y2, Visit visit)
{
    if (!(withinReach(x1) && withinReach(y1) && withinReach(x2) && withinReach(y2)) &&
        !cutToReach(x1, y1, x2, y2))
        return;
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        visit(QPoint(x, y));
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// The pixels of a line in runs that each lie in one row or one column, so that a straight
// line is one rectangle.
std::vector<QRect> lineRuns(int x1, int y1, int x2, int y2)
{
    std::vector<QRect> runs;
    QPoint last;
    forEachPixel(x1, y1, x2, y2, [&](QPoint pixel) {
        if (!runs.empty()) {
            QRect& run = runs.back();
            const bool alongRow = pixel.y() == last.y() && run.height() == 1;
            const bool alongColumn = pixel.x() == last.x() && run.width() == 1;
            if (alongRow || alongColumn)
                run = run.united(QRect(pixel, pixel));
            else
                runs.emplace_back(pixel, pixel);
        } else {
            runs.emplace_back(pixel, pixel);
        }
        last = pixel;
    });
    return runs;
}

// Every other pixel of a line, starting with its first.
std::vector<QRect> dots(int x1, int y1, int x2, int y2)
{
    std::vector<QRect> pixels;
    bool on = true;
    forEachPixel(x1, y1, x2, y2, [&](QPoint pixel) {
        if (on)
            pixels.emplace_back(pixel, pixel);
        on = !on;
    });
    return pixels;
}

// A pen of `width` around the pixels of `run`: centred, an even width's extra row or column
// above or to the left.
QRect widened(const QRect& run, int width)
{
    const int before = width / 2;
    const int after = width - 1 - before;
    return run.adjusted(-before, -before, after, after);
}

void widen(std::vector<QRect>& runs, int width)
{
    if (width > 1)
        for (QRect& run : runs)
            run = widened(run, width);
}

} // namespace

QFont programFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(14);
    // Asked for explicitly, so that the desktop's font settings cannot change the advances the
    // text positions were laid out with: full hinting gives whole-pixel advances, and grey
    // antialiasing never paints coloured fringes into the window's surface.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

SurfaceCanvas::SurfaceCanvas(QImage& surface, const QRect& clip)
    : surface(surface), clip(clip), font(programFont())
{
}

SurfaceCanvas::~SurfaceCanvas() = default;

bool SurfaceCanvas::begin()
{
    if (!painter.begin(&surface))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!clip.isEmpty())
        painter.setClipRect(clip);
    return true;
}

void SurfaceCanvas::fill(std::span<const QRect> rects, Colour colour)
{
    if (rects.empty() || !begin())
        return;
    // Without a pen a rectangle is filled exactly, one pass for all of them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(qtColour(colour));
    painter.drawRects(rects.data(), static_cast<int>(rects.size()));
    painter.end();
}

void SurfaceCanvas::drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                             Colour colour)
{
    if (style == PenStyle::dot) {
        // A dotted pen is always one pixel wide.
        fill(dots(x1, y1, x2, y2), colour);
        return;
    }
    std::vector<QRect> runs = lineRuns(x1, y1, x2, y2);
    widen(runs, width);
    fill(runs, colour);
}

void SurfaceCanvas::drawBox(int left, int top, int right, int bottom, int width, Colour colour)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return;
    // Far beyond the window the outline is never seen; moving it nearer keeps sizes in range.
    left = std::clamp(left, -reach, reach);
    right = std::clamp(right, -reach, reach);
    top = std::clamp(top, -reach, reach);
    bottom = std::clamp(bottom, -reach, reach);
    const QRect box(left, top, right - left, bottom - top);
    const QRect inside[] = {box};
    fill(inside, colours::lightGrey);
    std::vector<QRect> outline = {QRect(box.left(), box.top(), box.width(), 1),
                                  QRect(box.left(), box.bottom(), box.width(), 1),
                                  QRect(box.left(), box.top(), 1, box.height()),
                                  QRect(box.right(), box.top(), 1, box.height())};
    widen(outline, width);
    fill(outline, colour);
}

void SurfaceCanvas::drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour)
{
    std::vector<QRect> runs;
    for (const auto& [fromX, fromY, toX, toY] :
         {std::array{x1, y1, x2, y1}, std::array{x2, y1, x2, y2}, std::array{x2, y2, x1, y2},
          std::array{x1, y2, x1, y1}}) {
        const std::vector<QRect> side = lineRuns(fromX, fromY, toX, toY);
        runs.insert(runs.end(), side.begin(), side.end());
    }
    widen(runs, width);
    fill(runs, colour);
}

void SurfaceCanvas::setTextColour(Colour colour)
{
    textColour = colour;
}

void SurfaceCanvas::setBackColour(Colour colour)
{
    backColour = colour;
}

void SurfaceCanvas::drawText(int x, int y, std::string_view text, int count)
{
    // The program's texts are Latin-1: one byte is one character.
    const std::size_t shown = std::min(static_cast<std::size_t>(std::max(count, 0)), text.size());
    if (shown == 0 || !withinReach(x) || !withinReach(y) || !begin())
        return;
    const QString characters = QString::fromLatin1(text.data(), static_cast<qsizetype>(shown));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect cell(x, y, metrics.horizontalAdvance(characters), textCellHeight);
    painter.fillRect(cell, qtColour(backColour));
    // Glyph ink that overhangs the cell stays inside it, so that a text replaces an older one
    // exactly as far as its cells reach and leaves no stray pixels beside them.
    painter.setClipRect(clip.isEmpty() ? cell : clip & cell);
    painter.setPen(qtColour(textColour));
    painter.drawText(QPoint(x, y + metrics.ascent()), characters);
    painter.end();
}

void SurfaceCanvas::drawBitmap(int x, int y, const QImage& bitmap)
{
    if (bitmap.isNull() || !withinReach(x) || !withinReach(y) || !begin())
        return;
    // One bitmap pixel per client pixel, whatever the surface's pixel ratio, copied over what
    // was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(x, y, bitmap.width(), bitmap.height()), bitmap);
    painter.end();
}

} // namespace lotto
