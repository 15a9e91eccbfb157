// The pixels the drawing surface puts on a window's retained image: where lines, boxes and frames
// begin and end, how wide pens sit on their lines, dotted pens, opaque texts, clipping, bitmaps
// and high-density surfaces.
#include "app/surface_canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <climits>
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
        QImage bitmap(2, 1, QImage::Format_RGB32);
        bitmap.setPixelColor(0, 0, Qt::white);
        bitmap.setPixelColor(1, 0, Qt::blue);
        canvas.drawBitmap(3, 6, bitmap);
    };
    QImage single = blankSurface(16, 13);
    QImage dense = blankSurface(16, 13, 2.0);
    scene(single);
    scene(dense);
    const QImage blocks =
        single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(picture(dense), picture(blocks));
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
        QImage counted = blankSurface(70, 20);
        SurfaceCanvas(counted).drawText(4, 1, "481516", row.count);
        QImage whole = blankSurface(70, 20);
        SurfaceCanvas(whole).drawText(4, 1, row.drawn);
        EXPECT_EQ(counted, whole);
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

} // namespace
} // namespace lotto
