#include "surface_canvas.h"

#include "text_cell_cache.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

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
// line is one rectangle; `visit` gets each run once it is complete.
template <typename Visit> void forEachRun(int x1, int y1, int x2, int y2, Visit visit)
{
    // Most lines of a chart are straight: one run, the end point left out.
    if (withinReach(x1) && withinReach(y1) && withinReach(x2) && withinReach(y2)) {
        if (y1 == y2) {
            if (x1 != x2)
                visit(x1 < x2 ? QRect(x1, y1, x2 - x1, 1) : QRect(x2 + 1, y1, x1 - x2, 1));
            return;
        }
        if (x1 == x2) {
            visit(y1 < y2 ? QRect(x1, y1, 1, y2 - y1) : QRect(x1, y2 + 1, 1, y1 - y2));
            return;
        }
    }
    // The run so far, inclusive.
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    QPoint last;
    forEachPixel(x1, y1, x2, y2, [&](QPoint pixel) {
        if (right >= left) {
            const bool alongRow = pixel.y() == last.y() && top == bottom;
            const bool alongColumn = pixel.x() == last.x() && left == right;
            last = pixel;
            if (alongRow || alongColumn) {
                left = std::min(left, pixel.x());
                right = std::max(right, pixel.x());
                top = std::min(top, pixel.y());
                bottom = std::max(bottom, pixel.y());
                return;
            }
            visit(QRect(QPoint(left, top), QPoint(right, bottom)));
        }
        left = right = pixel.x();
        top = bottom = pixel.y();
        last = pixel;
    });
    if (right >= left)
        visit(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// A pen of `width` around the pixels of `run`: centred, an even width's extra row or column
// above or to the left.
QRect widened(const QRect& run, int width)
{
    if (width <= 1)
        return run;
    const int before = width / 2;
    const int after = width - 1 - before;
    return run.adjusted(-before, -before, after, after);
}

QRgb opaque(Colour colour)
{
    return qRgb(colour.red, colour.green, colour.blue);
}

// Formats whose pixels are 32-bit words in which an opaque colour is 0xffRRGGBB, the window
// surface's among them.
bool holdsWords(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Surfaces whose pixels are whole bytes without a colour table: the canvas draws on these.
bool drawable(const QImage& surface)
{
    return !surface.isNull() && surface.depth() % 8 == 0 &&
           surface.format() != QImage::Format_Indexed8;
}

constexpr int ratioUnit = 1 << 16;

// Where a cell image starts for a cell edge at client coordinate `value`: at the device pixel
// holding the edge, and `phase` says where inside that pixel the edge lies. A cell that starts
// above or left of the surface starts its image at the surface's edge instead, so that its glyph
// positions stay what they would be on the surface itself; its phase is -1, it is not cached.
struct CellStart
{
    int pixel;
    int phase;
};

CellStart cellStart(int value, int scaledRatio)
{
    if (value < 0)
        return {0, -1};
    const std::int64_t scaled = std::int64_t{value} * scaledRatio;
    return {static_cast<int>(scaled / ratioUnit), static_cast<int>(scaled % ratioUnit)};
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

// An opaque colour as the surface stores it.
struct SurfaceCanvas::StoredColour
{
    std::array<uchar, 16> bytes{};
};

// The surface's pixel rows for one drawing call: taken afresh for every call, so that writing
// first detaches the surface from any copy made of it since.
class SurfaceCanvas::Rows
{
public:
    explicit Rows(QImage& surface)
        : format(surface.format()), bits(surface.bits()), stride(surface.bytesPerLine()),
          pixelBytes(surface.depth() / 8)
    {
    }

    StoredColour stored(Colour colour) const
    {
        StoredColour result;
        if (holdsWords(format)) {
            const QRgb word = opaque(colour);
            std::memcpy(result.bytes.data(), &word, sizeof word);
            return result;
        }
        // Whatever the format, exactly the pixel Qt's painter fills with.
        QImage pixel(1, 1, format);
        QPainter painter(&pixel);
        painter.fillRect(QRect(0, 0, 1, 1), qtColour(colour));
        painter.end();
        std::memcpy(result.bytes.data(), pixel.constBits(), static_cast<std::size_t>(pixelBytes));
        return result;
    }

    // Sets the device pixels of `area`, which lies within the surface.
    void fill(const QRect& area, const StoredColour& colour)
    {
        if (area.isEmpty())
            return;
        // One row pixel by pixel, the others copied from it: a whole window's box is a
        // megabyte.
        uchar* first = at(area.left(), area.top());
        if (pixelBytes == 4) {
            std::uint32_t word = 0;
            std::memcpy(&word, colour.bytes.data(), sizeof word);
            std::fill_n(reinterpret_cast<std::uint32_t*>(first), area.width(), word);
        } else {
            for (int x = 0; x < area.width(); ++x)
                std::memcpy(first + x * pixelBytes, colour.bytes.data(),
                            static_cast<std::size_t>(pixelBytes));
        }
        const std::size_t bytes = static_cast<std::size_t>(area.width()) * pixelBytes;
        for (int y = area.top() + 1; y <= area.bottom(); ++y)
            std::memcpy(at(area.left(), y), first, bytes);
    }

    // Copies the device pixels of `area`, which lies within the surface, from `from`, an image
    // in the surface's format whose top-left pixel is the surface's device pixel `origin` and
    // whose every pixel covers `scale` x `scale` device pixels.
    void copy(const QImage& from, QPoint origin, const QRect& area, int scale = 1)
    {
        if (area.isEmpty())
            return;
        const auto size = static_cast<std::size_t>(pixelBytes);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const uchar* source = from.constScanLine((y - origin.y()) / scale);
            uchar* target = at(area.left(), y);
            if (scale == 1) {
                std::memcpy(target, source + (area.left() - origin.x()) * pixelBytes,
                            static_cast<std::size_t>(area.width()) * size);
                continue;
            }
            for (int x = area.left(); x <= area.right(); ++x, target += pixelBytes)
                std::memcpy(target, source + (x - origin.x()) / scale * pixelBytes, size);
        }
    }

private:
    uchar* at(int x, int y) { return bits + y * stride + x * pixelBytes; }

    QImage::Format format;
    uchar* bits;
    qsizetype stride;
    int pixelBytes;
};

SurfaceCanvas::SurfaceCanvas(QImage& surface, const QRect& clip, TextCellCache* texts)
    : surface(surface), clip(clip), texts(texts), font(programFont())
{
    // Qt's painter scales a paint device by its pixel ratio truncated to 1/65536ths, and never
    // by less than 1; the canvas maps coordinates exactly as it does.
    const qreal ratio = static_cast<const QPaintDevice&>(surface).devicePixelRatio();
    scaledRatio = std::max(ratioUnit, qRound(ratio * ratioUnit));
    // On a surface the canvas cannot draw on, everything lies outside the clip.
    deviceClip = drawable(surface) ? surface.rect() : QRect();
    if (!clip.isEmpty())
        deviceClip &= toDevice(clip);
}

SurfaceCanvas::~SurfaceCanvas() = default;

int SurfaceCanvas::toDevice(int value) const
{
    // Rounded half away from zero, as Qt rounds a filled rectangle's edges.
    const std::int64_t scaled = std::int64_t{value} * scaledRatio;
    const std::int64_t half = ratioUnit / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / ratioUnit
                                        : -((half - scaled) / ratioUnit));
}

QRect SurfaceCanvas::toDevice(const QRect& rect) const
{
    const int left = toDevice(rect.left());
    const int top = toDevice(rect.top());
    return QRect(left, top, toDevice(rect.left() + rect.width()) - left,
                 toDevice(rect.top() + rect.height()) - top);
}

void SurfaceCanvas::fill(Rows& rows, const QRect& rect, const StoredColour& colour) const
{
    // Device edges, the right and bottom ones exclusive.
    int left = rect.left();
    int top = rect.top();
    int right = left + rect.width();
    int bottom = top + rect.height();
    if (scaledRatio != ratioUnit) {
        left = toDevice(left);
        top = toDevice(top);
        right = toDevice(right);
        bottom = toDevice(bottom);
    }
    left = std::max(left, deviceClip.left());
    top = std::max(top, deviceClip.top());
    right = std::min(right, deviceClip.right() + 1);
    bottom = std::min(bottom, deviceClip.bottom() + 1);
    if (left < right && top < bottom)
        rows.fill(QRect(left, top, right - left, bottom - top), colour);
}

void SurfaceCanvas::drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                             Colour colour)
{
    if (deviceClip.isEmpty())
        return;
    Rows rows(surface);
    const StoredColour pixel = rows.stored(colour);
    if (style == PenStyle::dot) {
        // A dotted pen is always one pixel wide: every other pixel, starting with the first.
        bool on = true;
        forEachPixel(x1, y1, x2, y2, [&](QPoint dot) {
            if (on)
                fill(rows, QRect(dot, dot), pixel);
            on = !on;
        });
        return;
    }
    forEachRun(x1, y1, x2, y2, [&](const QRect& run) { fill(rows, widened(run, width), pixel); });
}

void SurfaceCanvas::drawBox(int left, int top, int right, int bottom, int width, Colour colour)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom || deviceClip.isEmpty())
        return;
    // Far beyond the window the outline is never seen; moving it nearer keeps sizes in range.
    left = std::clamp(left, -reach, reach);
    right = std::clamp(right, -reach, reach);
    top = std::clamp(top, -reach, reach);
    bottom = std::clamp(bottom, -reach, reach);
    const QRect box(left, top, right - left, bottom - top);
    Rows rows(surface);
    const StoredColour pixel = rows.stored(colour);
    // A box at most two pixels wide or tall is all outline for a one-pixel pen, as the marks of
    // the patterns map are: one fill does it.
    if (width <= 1 && (box.width() <= 2 || box.height() <= 2)) {
        fill(rows, box, pixel);
        return;
    }
    fill(rows, box, rows.stored(colours::lightGrey));
    for (const QRect& side : {QRect(box.left(), box.top(), box.width(), 1),
                              QRect(box.left(), box.bottom(), box.width(), 1),
                              QRect(box.left(), box.top(), 1, box.height()),
                              QRect(box.right(), box.top(), 1, box.height())})
        fill(rows, widened(side, width), pixel);
}

void SurfaceCanvas::drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour)
{
    if (deviceClip.isEmpty())
        return;
    Rows rows(surface);
    const StoredColour pixel = rows.stored(colour);
    for (const auto& [fromX, fromY, toX, toY] :
         {std::array{x1, y1, x2, y1}, std::array{x2, y1, x2, y2}, std::array{x2, y2, x1, y2},
          std::array{x1, y2, x1, y1}})
        forEachRun(fromX, fromY, toX, toY,
                   [&](const QRect& run) { fill(rows, widened(run, width), pixel); });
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
    if (shown == 0 || !withinReach(x) || !withinReach(y) || deviceClip.isEmpty())
        return;
    // Cells wholly above, below or right of the clip are not even measured.
    if (toDevice(y + textCellHeight) <= deviceClip.top() || toDevice(y) > deviceClip.bottom() ||
        toDevice(x) > deviceClip.right())
        return;
    text = text.substr(0, shown);
    const CellStart startX = cellStart(x, scaledRatio);
    const CellStart startY = cellStart(y, scaledRatio);
    const QPoint origin(startX.pixel, startY.pixel);
    const bool cacheable = texts && startX.phase >= 0 && startY.phase >= 0;
    const TextCellKey key{text,
                          opaque(textColour) & 0xffffffu,
                          opaque(backColour) & 0xffffffu,
                          scaledRatio,
                          startX.phase,
                          startY.phase,
                          surface.format()};
    const TextCell* cell = cacheable ? texts->find(key) : nullptr;
    TextCell uncached;
    if (!cell) {
        uncached = renderText(x, y, text, origin);
        cell = cacheable ? &texts->insert(key, std::move(uncached)) : &uncached;
    }
    const QRect area = toDevice(QRect(x, y, cell->advance, textCellHeight)) & deviceClip;
    Rows(surface).copy(cell->pixels, origin, area);
}

TextCell SurfaceCanvas::renderText(int x, int y, std::string_view text, QPoint origin)
{
    const QString characters =
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // The cell is rendered in the surface's own format, so that its glyphs blend into the back
    // colour exactly as they would on the surface.
    const QImage::Format format = surface.format();
    const auto likeSurface = [&](QSize size) {
        QImage image(size, format);
        image.setDotsPerMeterX(surface.dotsPerMeterX());
        image.setDotsPerMeterY(surface.dotsPerMeterY());
        return image;
    };
    if (!metrics) {
        // Measured as a painter on the surface measures: with the font it resolves for a device
        // of the surface's resolution.
        QImage device = likeSurface(QSize(1, 1));
        QPainter painter(&device);
        painter.setFont(font);
        metrics.emplace(painter.fontMetrics());
    }
    TextCell cell;
    cell.advance = metrics->horizontalAdvance(characters);
    const QSize size(toDevice(x + cell.advance) - origin.x(),
                     toDevice(y + textCellHeight) - origin.y());
    if (size.isEmpty())
        return cell;
    cell.pixels = likeSurface(size);
    cell.pixels.fill(qtColour(backColour));
    QPainter painter(&cell.pixels);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The surface's scale, shifted by whole device pixels: the glyphs land on the device grid
    // exactly as they would on the surface.
    const qreal ratio = static_cast<qreal>(scaledRatio) / ratioUnit;
    painter.setTransform(QTransform(ratio, 0, 0, ratio, -origin.x(), -origin.y()));
    painter.setFont(font);
    const QRect cellRect(x, y, cell.advance, textCellHeight);
    painter.fillRect(cellRect, qtColour(backColour));
    // Glyph ink that overhangs the cell stays inside it, so that a text replaces an older one
    // exactly as far as its cells reach and leaves no stray pixels beside them.
    painter.setClipRect(cellRect);
    painter.setPen(qtColour(textColour));
    painter.drawText(QPoint(x, y + metrics->ascent()), characters);
    return cell;
}

void SurfaceCanvas::drawBitmap(int x, int y, const QImage& bitmap)
{
    if (bitmap.isNull() || !withinReach(x) || !withinReach(y) || deviceClip.isEmpty())
        return;
    // One bitmap pixel per client pixel, whatever the surface's pixel ratio, copied over what
    // was there. At a whole ratio every bitmap pixel is a square of device pixels; at a
    // fractional one Qt's scaling decides the pixels' borders, so Qt draws it.
    const QImage::Format format = surface.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        scaledRatio % ratioUnit != 0) {
        paintBitmap(x, y, bitmap);
        return;
    }
    const QRect area = toDevice(QRect(x, y, bitmap.width(), bitmap.height())) & deviceClip;
    if (area.isEmpty())
        return;
    // Qt copies a bitmap premultiplied, its alpha included, even onto a surface without alpha.
    const QImage pixels = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Rows(surface).copy(pixels, QPoint(toDevice(x), toDevice(y)), area, scaledRatio / ratioUnit);
}

void SurfaceCanvas::paintBitmap(int x, int y, const QImage& bitmap)
{
    // A painter for this call alone: no canvas keeps one open on the surface.
    QPainter painter;
    if (!painter.begin(&surface))
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!clip.isEmpty())
        painter.setClipRect(clip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(x, y, bitmap.width(), bitmap.height()), bitmap);
}

} // namespace lotto
