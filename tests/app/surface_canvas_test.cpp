// The pixels the drawing surface puts on a window's retained image: where lines, boxes and frames
// begin and end, how wide pens sit on their lines, dotted pens, opaque texts, clipping, bitmaps,
// high-density surfaces, the cache of rendered texts and canvases that overlap in time.
#include "app/surface_canvas.h"
#include "app/text_cell_cache.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Rectangles in failure messages as x,y width x height.
static void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace lotto {
namespace {

// What a surface holds before a test draws on it: no colour the canvas draws with.
const QColor untouched(10, 200, 30);

QImage blankSurface(int width, int height, qreal ratio = 1.0)
{
    QImage surface(QSize(width, height) * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(untouched);
    return surface;
}

// The surface's device pixels, a letter per colour and a line per row: '.' untouched,
// 'g' light grey, 'R' red, 'B' blue, 'K' black, 'W' white, '?' anything else.
std::string picture(const QImage& surface)
{
    std::string rows;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const QColor pixel = surface.pixelColor(x, y);
            rows += pixel == untouched               ? '.'
                    : pixel == QColor(192, 192, 192) ? 'g'
                    : pixel == QColor(255, 0, 0)     ? 'R'
                    : pixel == QColor(0, 0, 255)     ? 'B'
                    : pixel == QColor(0, 0, 0)       ? 'K'
                    : pixel == QColor(255, 255, 255) ? 'W'
                                                     : '?';
        }
        rows += '\n';
    }
    return rows;
}

std::string rows(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += line + '\n';
    return joined;
}

// The smallest rectangle holding every pixel that differs between two surfaces.
QRect changedArea(const QImage& before, const QImage& after)
{
    QRect area;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

int advance(const std::string& text)
{
    return QFontMetrics(programFont()).horizontalAdvance(QString::fromLatin1(text));
}

// Empty when both surfaces hold the same pixels, else where and how they first differ.
std::string firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "different sizes";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       actual.pixelColor(x, y).name().toStdString() + " instead of " +
                       expected.pixelColor(x, y).name().toStdString();
    return "";
}

// Draws on two blank surfaces of width x height client pixels at `ratio`, one with `drawn` and
// the other with `expected`; empty when both end with the same pixels, else where they first
// differ.
using SurfaceDrawing = std::function<void(QImage&)>;
std::string drawnAsExpected(int width, int height, qreal ratio, const SurfaceDrawing& drawn,
                            const SurfaceDrawing& expected)
{
    QImage actual = blankSurface(width, height, ratio);
    drawn(actual);
    QImage wanted = blankSurface(width, height, ratio);
    expected(wanted);
    return firstDifference(actual, wanted);
}

// The bitmap of the test scenes: a white pixel and a blue one.
QImage whiteAndBlue()
{
    QImage bitmap(2, 1, QImage::Format_RGB32);
    bitmap.setPixelColor(0, 0, Qt::white);
    bitmap.setPixelColor(1, 0, Qt::blue);
    return bitmap;
}

QColor qtColour(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// An opaque text as QPainter paints it straight onto the surface: the cells filled with the back
// colour, the glyphs clipped to the cells.
void paintTextWithQPainter(QImage& surface, int x, int y, const std::string& text, Colour ink,
                           Colour back, const QRect& clip = QRect())
{
    QPainter painter(&surface);
    if (!clip.isEmpty())
        painter.setClipRect(clip);
    painter.setFont(programFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const QString characters = QString::fromLatin1(text);
    const QRect cell(x, y, metrics.horizontalAdvance(characters), textCellHeight);
    painter.fillRect(cell, qtColour(back));
    painter.setClipRect(clip.isEmpty() ? cell : clip & cell);
    painter.setPen(qtColour(ink));
    painter.drawText(QPoint(x, y + metrics.ascent()), characters);
}

// Client pixel [x, x + 1) covers the device pixels from round(x r) up to round((x + 1) r).
QImage inDeviceBlocks(const QImage& single, qreal ratio)
{
    QImage dense(single.size() * ratio, single.format());
    for (int y = 0; y < single.height(); ++y)
        for (int x = 0; x < single.width(); ++x)
            for (int deviceY = qRound(y * ratio); deviceY < qRound((y + 1) * ratio); ++deviceY)
                for (int deviceX = qRound(x * ratio); deviceX < qRound((x + 1) * ratio); ++deviceX)
                    dense.setPixel(deviceX, deviceY, single.pixel(x, y));
    return dense;
}

struct LineCase
{
    const char* name;
    int x1, y1, x2, y2;
    PenStyle style;
    int width;
    std::vector<std::string> expected;
};

// clang-format off
const LineCase lineCases[] = {
    {"left to right, the end point not drawn",
     1, 1, 6, 1, PenStyle::solid, 1,
     {"..........",
      ".RRRRR....",
      ".........."}},
    {"right to left, the end point not drawn",
     6, 1, 1, 1, PenStyle::solid, 1,
     {"..........",
      "..RRRRR...",
      ".........."}},
    {"downward",
     2, 0, 2, 3, PenStyle::solid, 1,
     {"..R.......",
      "..R.......",
      "..R.......",
      ".........."}},
    {"upward",
     2, 3, 2, 0, PenStyle::solid, 1,
     {"..........",
      "..R.......",
      "..R.......",
      "..R......."}},
    {"diagonal",
     1, 0, 5, 4, PenStyle::solid, 1,
     {".R........",
      "..R.......",
      "...R......",
      "....R.....",
      ".........."}},
    {"diagonal upward to the left",
     5, 4, 1, 0, PenStyle::solid, 1,
     {"..........",
      "..R.......",
      "...R......",
      "....R.....",
      ".....R...."}},
    {"to its own start: nothing",
     3, 1, 3, 1, PenStyle::solid, 1,
     {"..........",
      "..........",
      ".........."}},
    {"3 pixels wide: centred, to one pixel beyond the end",
     2, 2, 6, 2, PenStyle::solid, 3,
     {"..........",
      ".RRRRRR...",
      ".RRRRRR...",
      ".RRRRRR...",
      ".........."}},
    {"2 pixels wide: the extra row above",
     2, 2, 6, 2, PenStyle::solid, 2,
     {"..........",
      ".RRRRR....",
      ".RRRRR....",
      "..........",
      ".........."}},
    {"2 pixels wide, vertical: the extra column to the left",
     3, 1, 3, 4, PenStyle::solid, 2,
     {"..RR......",
      "..RR......",
      "..RR......",
      "..RR......",
      ".........."}},
    {"to a point far outside the window",
     2, 1, INT_MAX, 1, PenStyle::solid, 1,
     {"..........",
      "..RRRRRRRR",
      ".........."}},
    {"between points far outside the window",
     INT_MIN, INT_MIN, INT_MAX, INT_MAX, PenStyle::solid, 1,
     {"R.........",
      ".R........",
      "..R.......",
      "...R......",
      "....R....."}},
    {"dotted: one on, one off, from the start",
     0, 1, 9, 1, PenStyle::dot, 1,
     {"..........",
      "R.R.R.R.R.",
      ".........."}},
    {"dotted backwards: from the start too",
     9, 1, 0, 1, PenStyle::dot, 1,
     {"..........",
      ".R.R.R.R.R",
      ".........."}},
    {"dotted downward",
     1, 0, 1, 5, PenStyle::dot, 1,
     {".R........",
      "..........",
      ".R........",
      "..........",
      ".R........",
      ".........."}},
    {"dotted is always one pixel wide",
     0, 1, 7, 1, PenStyle::dot, 3,
     {"..........",
      "R.R.R.R...",
      ".........."}},
};
// clang-format on

TEST(SurfaceCanvasLine, Table)
{
    for (const LineCase& row : lineCases) {
        SCOPED_TRACE(row.name);
        QImage surface = blankSurface(10, static_cast<int>(row.expected.size()));
        SurfaceCanvas(surface).drawLine(row.x1, row.y1, row.x2, row.y2, row.style, row.width,
                                        colours::red);
        EXPECT_EQ(picture(surface), rows(row.expected));
    }
}

struct BoxCase
{
    const char* name;
    bool frame;
    int x1, y1, x2, y2;
    int width;
    std::vector<std::string> expected;
};

// clang-format off
const BoxCase boxCases[] = {
    {"a box covers left..right-1 x top..bottom-1",
     false, 2, 1, 8, 5, 1,
     {"..........",
      "..RRRRRR..",
      "..RggggR..",
      "..RggggR..",
      "..RRRRRR..",
      ".........."}},
    {"a box given by its other corners is the same box",
     false, 8, 5, 2, 1, 1,
     {"..........",
      "..RRRRRR..",
      "..RggggR..",
      "..RggggR..",
      "..RRRRRR..",
      ".........."}},
    {"a 3-pixel outline is centred on the box's edge pixels",
     false, 3, 2, 9, 8, 3,
     {"............",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "..RRRggRRR..",
      "..RRRggRRR..",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "............"}},
    {"a 2-pixel outline puts its extra pixel outside at the top and left",
     false, 3, 2, 9, 8, 2,
     {"............",
      "..RRRRRRR...",
      "..RRRRRRR...",
      "..RRgggRR...",
      "..RRgggRR...",
      "..RRgggRR...",
      "..RRRRRRR...",
      "..RRRRRRR...",
      "............",
      "............"}},
    {"a box reaching far outside the window",
     false, INT_MIN, 1, INT_MAX, 3, 1,
     {"..........",
      "RRRRRRRRRR",
      "RRRRRRRRRR",
      ".........."}},
    {"a box one pixel wide is all outline: a mark of the patterns map",
     false, 2, 1, 3, 7, 1,
     {"..........",
      "..R.......",
      "..R.......",
      "..R.......",
      "..R.......",
      "..R.......",
      "..R.......",
      ".........."}},
    {"a box two pixels tall is all outline",
     false, 1, 1, 7, 3, 1,
     {"..........",
      ".RRRRRR...",
      ".RRRRRR...",
      ".........."}},
    {"a box three pixels tall keeps a grey inside",
     false, 1, 1, 5, 4, 1,
     {"..........",
      ".RRRR.....",
      ".RggR.....",
      ".RRRR.....",
      ".........."}},
    {"an empty box draws nothing",
     false, 2, 2, 2, 5, 1,
     {"..........",
      "..........",
      "..........",
      "..........",
      "..........",
      ".........."}},
    {"a frame reaches its second corner and leaves the inside alone",
     true, 2, 1, 7, 4, 1,
     {"..........",
      "..RRRRRR..",
      "..R....R..",
      "..R....R..",
      "..RRRRRR..",
      ".........."}},
    {"a 3-pixel frame has full corners and leaves the inside alone",
     true, 3, 2, 8, 7, 3,
     {"............",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "..RRR..RRR..",
      "..RRR..RRR..",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "..RRRRRRRR..",
      "............"}},
};
// clang-format on

TEST(SurfaceCanvasBox, Table)
{
    for (const BoxCase& row : boxCases) {
        SCOPED_TRACE(row.name);
        QImage surface = blankSurface(static_cast<int>(row.expected.front().size()),
                                      static_cast<int>(row.expected.size()));
        SurfaceCanvas canvas(surface);
        if (row.frame)
            canvas.drawFrame(row.x1, row.y1, row.x2, row.y2, row.width, colours::red);
        else
            canvas.drawBox(row.x1, row.y1, row.x2, row.y2, row.width, colours::red);
        EXPECT_EQ(picture(surface), rows(row.expected));
    }
}

TEST(SurfaceCanvasBox, FillCoversWhatWasThere)
{
    QImage surface = blankSurface(6, 4);
    SurfaceCanvas canvas(surface);
    canvas.drawLine(0, 1, 6, 1, PenStyle::solid, 1, colours::blue);
    canvas.drawBox(1, 0, 5, 4, 1, colours::red);
    EXPECT_EQ(picture(surface), rows({
                                    ".RRRR.",
                                    "BRggRB",
                                    ".RggR.",
                                    ".RRRR.",
                                }));
}

TEST(SurfaceCanvasClip, NothingIsDrawnOutsideTheClip)
{
    QImage surface = blankSurface(10, 6);
    SurfaceCanvas canvas(surface, QRect(2, 1, 5, 3));
    canvas.drawBox(0, 0, 10, 6, 1, colours::red);
    canvas.drawLine(0, 2, 10, 2, PenStyle::solid, 1, colours::blue);
    EXPECT_EQ(picture(surface), rows({
                                    "..........",
                                    "..ggggg...",
                                    "..BBBBB...",
                                    "..ggggg...",
                                    "..........",
                                    "..........",
                                }));

    // Text cells and their ink stay inside the clip too.
    QImage wide = blankSurface(60, 20);
    SurfaceCanvas clipped(wide, QRect(5, 4, 20, 10));
    clipped.drawText(0, 0, "WWWWWW");
    EXPECT_EQ(changedArea(blankSurface(60, 20), wide), QRect(5, 4, 20, 10));
}

TEST(SurfaceCanvasBitmap, CopiedUnscaledOverWhatWasThere)
{
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.setPixelColor(0, 0, Qt::red);
    bitmap.setPixelColor(1, 0, Qt::blue);
    bitmap.setPixelColor(2, 0, Qt::black);
    bitmap.setPixelColor(0, 1, Qt::white);
    bitmap.setPixelColor(1, 1, QColor(192, 192, 192));
    bitmap.setPixelColor(2, 1, Qt::red);
    QImage surface = blankSurface(7, 4);
    SurfaceCanvas(surface).drawBitmap(2, 1, bitmap);
    EXPECT_EQ(picture(surface), rows({
                                    ".......",
                                    "..RBK..",
                                    "..WgR..",
                                    ".......",
                                }));
}

// Transparent and half-transparent bitmap pixels replace what was there, as QPainter copies
// them, on a surface of one or two device pixels per client pixel.
TEST(SurfaceCanvasBitmap, CopiedAsQPainterCopiesEvenWhereTransparent)
{
    QImage bitmap(3, 2, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, 0x00000000u);
    bitmap.setPixel(1, 0, 0x80ff0000u);
    bitmap.setPixel(2, 0, 0xff0000ffu);
    bitmap.setPixel(0, 1, 0x4000ff00u);
    bitmap.setPixel(1, 1, 0xffc0c0c0u);
    bitmap.setPixel(2, 1, 0x01ffffffu);
    for (const QImage& kind : {bitmap, bitmap.convertToFormat(QImage::Format_Indexed8)}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE("pixel ratio " + std::to_string(ratio) + ", format " +
                         std::to_string(kind.format()));
            EXPECT_EQ(drawnAsExpected(
                          7, 4, ratio,
                          [&](QImage& surface) { SurfaceCanvas(surface).drawBitmap(2, 1, kind); },
                          [&](QImage& painted) {
                              QPainter painter(&painted);
                              painter.setCompositionMode(QPainter::CompositionMode_Source);
                              painter.drawImage(QRect(2, 1, 3, 2), kind);
                          }),
                      "");
        }
    }
}

// One scene of everything but text, drawn on a surface of pixel ratio 1 and 2: at ratio 2 every
// client pixel must be a 2 x 2 block of the same colour, so 1-pixel lines meet the edges of
// boxes exactly instead of straddling them.
TEST(SurfaceCanvasPixelRatio, DoubleDensityIsTheSamePictureInBlocks)
{
    const auto scene = [](QImage& surface) {
        SurfaceCanvas canvas(surface);
        canvas.drawBox(2, 2, 12, 9, 1, colours::red);
        canvas.drawLine(2, 5, 12, 5, PenStyle::solid, 1, colours::blue);
        canvas.drawLine(7, 0, 7, 12, PenStyle::solid, 1, colours::black);
        canvas.drawLine(0, 11, 16, 11, PenStyle::dot, 1, colours::blue);
        canvas.drawLine(13, 1, 15, 9, PenStyle::solid, 2, colours::red);
        canvas.drawFrame(0, 0, 15, 12, 1, colours::black);
        canvas.drawBitmap(3, 6, whiteAndBlue());
    };
    QImage single = blankSurface(16, 13);
    QImage dense = blankSurface(16, 13, 2.0);
    scene(single);
    scene(dense);
    const QImage blocks =
        single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(picture(dense), picture(blocks));
}

// The same scene at fractional and whole ratios, with and without a clip: every client pixel
// covers the device pixels between its rounded edges, so the picture is the single-density one
// in blocks of one, two or three device pixels.
TEST(SurfaceCanvasPixelRatio, EveryRatioIsTheSamePictureInBlocks)
{
    const auto scene = [](QImage& surface, const QRect& clip) {
        SurfaceCanvas canvas(surface, clip);
        canvas.drawBox(2, 2, 12, 9, 1, colours::red);
        canvas.drawBox(9, 3, 14, 12, 2, colours::blue);
        canvas.drawLine(2, 5, 12, 5, PenStyle::solid, 1, colours::blue);
        canvas.drawLine(7, 0, 7, 12, PenStyle::solid, 3, colours::black);
        canvas.drawLine(0, 11, 16, 11, PenStyle::dot, 1, colours::blue);
        canvas.drawLine(13, 1, 15, 9, PenStyle::solid, 2, colours::red);
        canvas.drawLine(1, 12, 11, 8, PenStyle::dot, 1, colours::red);
        canvas.drawFrame(0, 0, 15, 12, 1, colours::black);
        canvas.drawBitmap(3, 6, whiteAndBlue());
    };
    for (const qreal ratio : {1.25, 1.5, 1.75, 2.0, 3.0}) {
        for (const QRect& clip : {QRect(), QRect(3, 1, 9, 7)}) {
            SCOPED_TRACE("pixel ratio " + std::to_string(ratio) +
                         (clip.isEmpty() ? ", everywhere" : ", clipped"));
            QImage single = blankSurface(16, 13);
            QImage dense = blankSurface(16, 13, ratio);
            scene(single, clip);
            scene(dense, clip);
            EXPECT_EQ(picture(dense), picture(inDeviceBlocks(single, ratio)));
        }
    }
}

// Boxes end where QPainter's filled rectangles end at any ratio, also where the ratio is not
// a whole number of 1/65536ths, so the windows' boxes and lines meet what Qt fills beside them.
TEST(SurfaceCanvasPixelRatio, BoxesCoverWhatQPainterFills)
{
    for (const qreal ratio : {1.1, 1.25, 1.3, 1.5, 1.75, 2.25}) {
        for (int left = 0; left < 12; ++left) {
            for (int width = 1; width <= 4; ++width) {
                SCOPED_TRACE("pixel ratio " + std::to_string(ratio) + ", box from " +
                             std::to_string(left) + " wide " + std::to_string(width));
                EXPECT_EQ(drawnAsExpected(
                              20, 5, ratio,
                              [&](QImage& surface) {
                                  SurfaceCanvas(surface).drawBox(left, 1, left + width, 4, 1,
                                                                 colours::lightGrey);
                              },
                              [&](QImage& painted) {
                                  QPainter(&painted).fillRect(QRect(left, 1, width, 3),
                                                              QColor(192, 192, 192));
                              }),
                          "");
            }
        }
    }
}

// Surfaces of other pixel formats hold the same lines, boxes and bitmaps, and the texts QPainter
// paints on them (its antialiasing blends a shade differently in some formats).
TEST(SurfaceCanvasFormat, EveryFormatHoldsTheSamePicture)
{
    const auto scene = [](QImage& surface) {
        SurfaceCanvas canvas(surface);
        canvas.drawBox(2, 2, 30, 19, 1, colours::red);
        canvas.drawLine(0, 1, 40, 1, PenStyle::dot, 1, colours::blue);
        canvas.drawFrame(32, 8, 38, 12, 1, colours::purple);
        canvas.drawBitmap(33, 5, whiteAndBlue());
        canvas.setTextColour(colours::darkBlue);
        canvas.setBackColour(colours::lightGrey);
        canvas.drawText(4, 3, "W 48");
    };
    const QRect textCell(4, 3, advance("W 48"), textCellHeight);
    QImage expected = blankSurface(40, 22);
    scene(expected);
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB888,
          QImage::Format_BGR888, QImage::Format_RGBX8888, QImage::Format_RGBA8888}) {
        SCOPED_TRACE("format " + std::to_string(format));
        QImage surface = blankSurface(40, 22).convertToFormat(format);
        scene(surface);
        QImage withText = surface.copy(textCell);
        paintTextWithQPainter(withText, 0, 0, "W 48", colours::darkBlue, colours::lightGrey);
        EXPECT_EQ(firstDifference(surface.copy(textCell), withText), "");
        // Outside the text, the same pixels as on the window surface.
        QImage others = surface.convertToFormat(QImage::Format_RGB32);
        QPainter(&others).fillRect(textCell, Qt::black);
        QImage expectedOthers = expected.copy();
        QPainter(&expectedOthers).fillRect(textCell, Qt::black);
        EXPECT_EQ(firstDifference(others, expectedOthers), "");
    }
}

// The canvas writes the surface's pixels itself: a copy of the surface that shares them, taken
// between two calls, must keep the picture it had.
TEST(SurfaceCanvasSurface, ACopyTakenBetweenCallsKeepsItsPixels)
{
    struct Drawing
    {
        const char* name;
        std::function<void(SurfaceCanvas&)> draw;
    };
    const Drawing drawings[] = {
        {"line",
         [](SurfaceCanvas& c) { c.drawLine(0, 2, 9, 2, PenStyle::solid, 1, colours::red); }},
        {"dots", [](SurfaceCanvas& c) { c.drawLine(0, 2, 9, 2, PenStyle::dot, 1, colours::red); }},
        {"box", [](SurfaceCanvas& c) { c.drawBox(1, 1, 8, 5, 1, colours::red); }},
        {"frame", [](SurfaceCanvas& c) { c.drawFrame(1, 1, 8, 5, 1, colours::red); }},
        {"text", [](SurfaceCanvas& c) { c.drawText(0, 0, "1"); }},
        {"bitmap",
         [](SurfaceCanvas& c) {
             QImage bitmap(2, 2, QImage::Format_RGB32);
             bitmap.fill(Qt::red);
             c.drawBitmap(1, 1, bitmap);
         }},
    };
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        QImage surface = blankSurface(10, 6);
        SurfaceCanvas canvas(surface);
        canvas.drawLine(0, 0, 10, 0, PenStyle::solid, 1, colours::blue);
        const QImage copy = surface;
        const std::string before = picture(copy);
        drawing.draw(canvas);
        EXPECT_EQ(picture(copy), before);
        EXPECT_NE(picture(surface), before);
    }
}

// Texts draw on whatever the windows drew before them, so the cell rectangle decides what an
// older text keeps.
class SurfaceCanvasText : public ::testing::Test
{
protected:
    QImage surface = blankSurface(70, 20);
    SurfaceCanvas canvas{surface};
};

TEST_F(SurfaceCanvasText, ProgramFontHasSixteenPixelCells)
{
    const QFont font = programFont();
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans Condensed");
    EXPECT_EQ(QFontMetrics(font).height(), textCellHeight);
    EXPECT_EQ(textCellHeight, 16);
}

TEST_F(SurfaceCanvasText, NewCanvasDrawsBlackOnWhiteInExactlyTheCell)
{
    canvas.drawText(3, 2, "H1");
    EXPECT_EQ(changedArea(blankSurface(70, 20), surface), QRect(3, 2, advance("H1"), 16));
    bool black = false;
    for (int y = 2; y < 18; ++y) {
        for (int x = 3; x < 3 + advance("H1"); ++x) {
            const QColor pixel = surface.pixelColor(x, y);
            black = black || pixel == Qt::black;
            // Antialiased ink blends the text colour into the back colour, nothing else.
            EXPECT_TRUE(pixel.red() == pixel.green() && pixel.green() == pixel.blue())
                << "at " << x << "," << y;
        }
    }
    EXPECT_TRUE(black);
    EXPECT_EQ(surface.pixelColor(3, 2), Qt::white);
}

// Letters whose ink overhangs their advance: what sticks out would stay behind when a shorter
// text replaces this one.
TEST_F(SurfaceCanvasText, InkStaysInsideTheCells)
{
    canvas.drawText(5, 2, "jTfW/");
    EXPECT_EQ(changedArea(blankSurface(70, 20), surface), QRect(5, 2, advance("jTfW/"), 16));
}

TEST_F(SurfaceCanvasText, TextAndBackColoursApply)
{
    canvas.setTextColour(colours::red);
    canvas.setBackColour(colours::lightGrey);
    canvas.drawText(3, 2, "H");
    EXPECT_EQ(surface.pixelColor(3, 2), QColor(192, 192, 192));
    bool red = false;
    for (int y = 2; y < 18; ++y)
        for (int x = 3; x < 3 + advance("H"); ++x)
            red = red || surface.pixelColor(x, y) == Qt::red;
    EXPECT_TRUE(red);
}

TEST_F(SurfaceCanvasText, ShorterTextReplacesALongerOneOnlyAsFarAsItReaches)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawText(2, 2, "888888");
    const QImage longer = surface.copy();
    canvas.drawText(2, 2, " 1");

    QImage alone = blankSurface(70, 20);
    SurfaceCanvas aloneCanvas(alone);
    aloneCanvas.setBackColour(colours::lightGrey);
    aloneCanvas.drawText(2, 2, " 1");

    const int reach = 2 + advance(" 1");
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            ASSERT_EQ(surface.pixel(x, y), (x < reach ? alone : longer).pixel(x, y))
                << "at " << x << "," << y;
    // The end of the longer text is still there to be kept.
    bool inkBeyondReach = false;
    for (int y = 2; y < 18; ++y)
        for (int x = reach; x < 2 + advance("888888"); ++x)
            inkBeyondReach = inkBeyondReach || longer.pixelColor(x, y) != QColor(192, 192, 192);
    EXPECT_TRUE(inkBeyondReach);
}

struct CountCase
{
    const char* name;
    int count;
    const char* drawn;
};

TEST_F(SurfaceCanvasText, CountDecidesTheCharactersDrawn)
{
    const CountCase cases[] = {
        {"fewer than the text", 3, "481"},    {"all of it", 6, "481516"},
        {"more than the text", 40, "481516"}, {"none", 0, ""},
        {"a negative count", -2, ""},
    };
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(drawnAsExpected(
                      70, 20, 1.0,
                      [&](QImage& counted) {
                          SurfaceCanvas(counted).drawText(4, 1, "481516", row.count);
                      },
                      [&](QImage& whole) { SurfaceCanvas(whole).drawText(4, 1, row.drawn); }),
                  "");
    }
}

// A text drawn again in other colours at the same spot must not come back in the colours it was
// drawn in before.
TEST_F(SurfaceCanvasText, ATextDrawnAgainInOtherColoursShowsTheNewColours)
{
    struct ColourCase
    {
        const char* name;
        Colour ink;
        Colour back;
    };
    const ColourCase cases[] = {
        {"another text colour", colours::blue, colours::lightGrey},
        {"another back colour", colours::red, colours::white},
        {"both", colours::blue, colours::white},
    };
    for (const ColourCase& row : cases) {
        SCOPED_TRACE(row.name);
        TextCellCache texts{1 << 20};
        EXPECT_EQ(
            drawnAsExpected(
                70, 20, 1.0,
                [&](QImage& twice) {
                    SurfaceCanvas first(twice, QRect(), &texts);
                    first.setTextColour(colours::red);
                    first.setBackColour(colours::lightGrey);
                    first.drawText(3, 2, "48");
                    first.setTextColour(row.ink);
                    first.setBackColour(row.back);
                    first.drawText(3, 2, "48");
                },
                [&](QImage& once) { paintTextWithQPainter(once, 3, 2, "48", row.ink, row.back); }),
            "");
    }
}

// Texts land exactly where and as QPainter paints them at every pixel ratio and wherever their
// cells start inside a device pixel, drawn once or again: partly outside the surface and
// clipped too.
TEST(SurfaceCanvasTextRatio, TextsAreWhatQPainterPaintsAtEveryRatio)
{
    struct Spot
    {
        int x, y;
        QRect clip;
    };
    const Spot spots[] = {{0, 0, QRect()}, {1, 1, QRect()},           {2, 3, QRect()},
                          {3, 2, QRect()}, {-4, -3, QRect()},         {5, 1, QRect(9, 4, 11, 6)},
                          {7, 0, QRect()}, {2, 2, QRect(0, 0, 6, 19)}};
    // Texts once rendered are kept, so the second drawing of each comes from the cache.
    TextCellCache texts{8u << 20};
    for (const qreal ratio : {1.0, 1.1, 1.25, 1.5, 2.0}) {
        for (const Spot& spot : spots) {
            for (const std::string text : {"12", " 7.50", "jTfW/", "\xe9t\xe9"}) {
                for (const int time : {1, 2}) {
                    SCOPED_TRACE("pixel ratio " + std::to_string(ratio) + ", '" + text + "' at " +
                                 std::to_string(spot.x) + "," + std::to_string(spot.y) +
                                 (spot.clip.isEmpty() ? "" : " clipped") + ", drawing " +
                                 std::to_string(time));
                    EXPECT_EQ(drawnAsExpected(
                                  40, 20, ratio,
                                  [&](QImage& surface) {
                                      SurfaceCanvas canvas(surface, spot.clip, &texts);
                                      canvas.setTextColour(colours::darkRed);
                                      canvas.setBackColour(colours::lightGrey);
                                      canvas.drawText(spot.x, spot.y, text);
                                  },
                                  [&](QImage& painted) {
                                      paintTextWithQPainter(painted, spot.x, spot.y, text,
                                                            colours::darkRed, colours::lightGrey,
                                                            spot.clip);
                                  }),
                              "");
                }
            }
        }
    }
}

// A window's refresh can draw through a second canvas while its paint still holds the first.
TEST(SurfaceCanvasNesting, TwoCanvasesOnOneSurfaceBothDraw)
{
    QImage surface = blankSurface(6, 3);
    SurfaceCanvas outer(surface);
    outer.drawLine(0, 0, 6, 0, PenStyle::solid, 1, colours::red);
    {
        SurfaceCanvas inner(surface);
        inner.drawLine(0, 1, 6, 1, PenStyle::solid, 1, colours::blue);
        outer.drawLine(0, 2, 6, 2, PenStyle::solid, 1, colours::black);
    }
    EXPECT_EQ(picture(surface), rows({
                                    "RRRRRR",
                                    "BBBBBB",
                                    "KKKKKK",
                                }));
}

// A refresh's canvas has colours of its own: the paint's texts keep the colours the paint set.
TEST(SurfaceCanvasNesting, EachCanvasKeepsItsOwnTextColours)
{
    EXPECT_EQ(drawnAsExpected(
                  70, 20, 1.0,
                  [](QImage& surface) {
                      SurfaceCanvas outer(surface);
                      outer.setTextColour(colours::red);
                      outer.setBackColour(colours::lightGrey);
                      outer.drawText(3, 2, "8");
                      {
                          SurfaceCanvas inner(surface);
                          inner.setTextColour(colours::blue);
                          inner.drawText(30, 2, "8");
                          outer.drawText(15, 2, "8");
                      }
                      outer.drawText(45, 2, "8");
                  },
                  [](QImage& painted) {
                      paintTextWithQPainter(painted, 3, 2, "8", colours::red, colours::lightGrey);
                      paintTextWithQPainter(painted, 30, 2, "8", colours::blue, colours::white);
                      paintTextWithQPainter(painted, 15, 2, "8", colours::red, colours::lightGrey);
                      paintTextWithQPainter(painted, 45, 2, "8", colours::red, colours::lightGrey);
                  }),
              "");
}

// The cache of rendered texts stays within its bytes by dropping the cells used longest ago.
class TextCellCacheTest : public ::testing::Test
{
protected:
    static TextCellKey key(std::string_view text)
    {
        return TextCellKey{text, 0x000000, 0xc0c0c0, 1 << 16, 0, 0, QImage::Format_RGB32};
    }
    // 5 x 5 pixels of 4 bytes: 100 bytes.
    static TextCell cell() { return TextCell{QImage(5, 5, QImage::Format_RGB32), 5}; }

    TextCellCache cache{300};
};

TEST_F(TextCellCacheTest, DropsTheCellsUsedLongestAgo)
{
    cache.insert(key("a"), cell());
    cache.insert(key("b"), cell());
    cache.insert(key("c"), cell());
    ASSERT_NE(cache.find(key("a")), nullptr);
    cache.insert(key("d"), cell());

    EXPECT_EQ(cache.find(key("b")), nullptr);
    EXPECT_NE(cache.find(key("a")), nullptr);
    EXPECT_NE(cache.find(key("c")), nullptr);
    EXPECT_NE(cache.find(key("d")), nullptr);
    EXPECT_LE(cache.bytes(), 300u);
}

TEST_F(TextCellCacheTest, KeepsItsOwnCopyOfTheCharacters)
{
    std::string text = "12";
    cache.insert(key(text), cell());
    text = "99";
    EXPECT_NE(cache.find(key("12")), nullptr);
    EXPECT_EQ(cache.find(key("99")), nullptr);
}

TEST_F(TextCellCacheTest, ACellLargerThanTheBudgetStaysAlone)
{
    cache.insert(key("a"), cell());
    const TextCell& large =
        cache.insert(key("b"), TextCell{QImage(20, 5, QImage::Format_RGB32), 20});
    EXPECT_EQ(large.advance, 20);
    EXPECT_EQ(cache.find(key("a")), nullptr);
    EXPECT_NE(cache.find(key("b")), nullptr);
}

} // namespace
} // namespace lotto
