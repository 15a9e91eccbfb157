// Paints the program's artwork and writes it as XPM text into a resource folder:
//   mv.xpm        the program icon "MV", 32 x 32: a yellow ball with "MV" on it, and the same
//                 pixels as mv.png for the desktop's icon theme, whose loaders do not all read
//                 XPM any more;
//   bitmap_1.xpm  the main window's emblem "BITMAP_1", 149 x 170: a yellow ball with "Lotto" and
//                 "6/48" over a banner, on the light grey of the window background;
//   icons/lotto648-<size>.png
//                 the desktop icon for the hicolor theme at 16, 22, 24, 32, 48, 64, 128 and 256
//                 pixels, each painted at its own size: up to 32 pixels the ball with "MV" (at
//                 32 pixels the very pixels of mv.png), from 48 pixels the emblem's ball with
//                 "Lotto" and "6/48", smoothly edged.
// The two resources of the program use only the sixteen colours of the classic VGA palette, so
// they look the same on every display depth the program may meet. Their shapes and texts are
// painted without antialiasing: a blended edge would fall between palette colours. So are the
// small desktop icons, which stay crisp that way; the large ones are antialiased, in the same
// colours, as desktops show them beside other smooth icons.
//
// Usage: make_artwork <resource folder>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace lotto {
namespace {

struct PaletteEntry
{
    char key; // the character that stands for the colour in the XPM rows
    QRgb rgb;
};

// The sixteen colours, in VGA order. ' ' is kept for the icon's transparent pixels.
constexpr std::array<PaletteEntry, 16> palette{{
    {'0', qRgb(0, 0, 0)},
    {'1', qRgb(128, 0, 0)},
    {'2', qRgb(0, 128, 0)},
    {'3', qRgb(128, 128, 0)},
    {'4', qRgb(0, 0, 128)},
    {'5', qRgb(128, 0, 128)},
    {'6', qRgb(0, 128, 128)},
    {'7', qRgb(192, 192, 192)},
    {'8', qRgb(128, 128, 128)},
    {'9', qRgb(255, 0, 0)},
    {'a', qRgb(0, 255, 0)},
    {'b', qRgb(255, 255, 0)},
    {'c', qRgb(0, 0, 255)},
    {'d', qRgb(255, 0, 255)},
    {'e', qRgb(0, 255, 255)},
    {'f', qRgb(255, 255, 255)},
}};

const QColor black(0, 0, 0);
const QColor olive(128, 128, 0);
const QColor navy(0, 0, 128);
const QColor lightGrey(192, 192, 192);
const QColor darkGrey(128, 128, 128);
const QColor red(255, 0, 0);
const QColor maroon(128, 0, 0);
const QColor yellow(255, 255, 0);
const QColor white(255, 255, 255);

constexpr char transparentKey = ' ';

// The palette entry nearest to `rgb` (squared distance in RGB).
int nearestEntry(QRgb rgb)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(rgb) - qRed(palette[i].rgb);
        const int dg = qGreen(rgb) - qGreen(palette[i].rgb);
        const int db = qBlue(rgb) - qBlue(palette[i].rgb);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Writes `image` quantised to the palette. Pixels with alpha below one half become transparent.
// Only the colours that occur are listed, in palette order, so the file is the same on every run.
bool writeXpm(const QImage& image, const QString& path, const char* name)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::array<bool, palette.size()> used{};
    bool anyTransparent = false;
    QList<QByteArray> rows;
    for (int y = 0; y < argb.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) < 128) {
                row += transparentKey;
                anyTransparent = true;
                continue;
            }
            const int entry = nearestEntry(pixel);
            used[entry] = true;
            row += palette[entry].key;
        }
        rows.append(row);
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    const int colourCount =
        int(std::count(used.begin(), used.end(), true)) + (anyTransparent ? 1 : 0);
    out << "/* XPM */\n"
        << "static const char* const " << name << "[] = {\n"
        << "/* columns rows colours chars-per-pixel */\n"
        << '"' << argb.width() << ' ' << argb.height() << ' ' << colourCount << " 1\",\n";
    if (anyTransparent)
        out << '"' << transparentKey << " c None\",\n";
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (used[i])
            out << '"' << palette[i].key << " c "
                << QColor(palette[i].rgb).name(QColor::HexRgb).toUpper() << "\",\n";
    }
    out << "/* pixels */\n";
    for (int y = 0; y < rows.size(); ++y)
        out << '"' << rows[y] << '"' << (y + 1 < rows.size() ? ",\n" : "\n");
    out << "};\n";
    return out.status() == QTextStream::Ok && file.flush();
}

QFont artFont(const QString& family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A shaded ball inside `bounds`: yellow body, an olive crescent on the lower right for its
// shadow, a white glint on the upper left and a black rim `rim` pixels wide. The rim is drawn
// as an outline last so that it stays closed all round.
void paintBall(QPainter& painter, const QRect& bounds, int rim)
{
    const QRectF outline = QRectF(bounds).adjusted(rim / 2.0, rim / 2.0, -rim / 2.0, -rim / 2.0);
    QPainterPath shadow;
    shadow.addEllipse(outline);
    QPainterPath lit;
    const qreal shift = outline.width() / 12;
    lit.addEllipse(outline.adjusted(-shift, -shift, -shift, -shift));
    painter.setPen(Qt::NoPen);
    painter.setBrush(olive);
    painter.drawPath(shadow);
    painter.setBrush(yellow);
    painter.drawPath(shadow.intersected(lit));

    const int glint = bounds.width() / 6;
    const QRect glintRect(bounds.left() + bounds.width() / 5, bounds.top() + bounds.height() / 6,
                          glint, glint * 2 / 3);
    painter.setBrush(white);
    painter.drawEllipse(glintRect);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(black, rim));
    painter.drawEllipse(outline);
}

// Text with a one-pixel shadow down and to the right, centred on `centreX` with its baseline
// at `baseline`.
void paintShadowedText(QPainter& painter, const QString& text, const QFont& font, int centreX,
                       int baseline, const QColor& face, const QColor& shade)
{
    painter.setFont(font);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    const int x = centreX - width / 2;
    painter.setPen(shade);
    painter.drawText(x + 1, baseline + 1, text);
    painter.setPen(face);
    painter.drawText(x, baseline, text);
}

// The ball with "MV", `size` pixels square, without antialiasing. At 32 pixels it is the
// program icon "MV".
QImage paintLetteredBall(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    paintBall(painter, QRect(0, 0, size, size), 1);
    // The lettering keeps the proportions of the 32-pixel icon: 14 pixels high, baseline at 21.
    paintShadowedText(painter, "MV",
                      artFont("DejaVu Sans Condensed", (size * 14 + 16) / 32, QFont::Bold),
                      size / 2, (size * 21 + 16) / 32, navy, olive);
    return image;
}

QImage paintIcon()
{
    return paintLetteredBall(32);
}

// The emblem's ball with its two lines of name, `size` pixels square, antialiased. The ball,
// the texts and the rim keep the emblem's proportions (a ball of 135 pixels there).
QImage paintEmblemBall(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const auto scaled = [size](int emblemPixels) { return (emblemPixels * size + 67) / 135; };
    paintBall(painter, QRect(0, 0, size, size), std::max(1, scaled(2)));
    const auto smooth = [](QFont font) {
        font.setStyleStrategy(QFont::PreferMatch);
        return font;
    };
    paintShadowedText(painter, "Lotto", smooth(artFont("DejaVu Serif", scaled(34), QFont::Bold)),
                      size / 2, scaled(60), navy, olive);
    paintShadowedText(painter, "6/48", smooth(artFont("DejaVu Sans", scaled(40), QFont::Black)),
                      size / 2, scaled(104), red, maroon);
    return image;
}

QImage paintThemeIcon(int size)
{
    return size <= 32 ? paintLetteredBall(size) : paintEmblemBall(size);
}

constexpr std::array themeIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QImage paintBitmap()
{
    QImage image(149, 170, QImage::Format_RGB32);
    image.fill(lightGrey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);

    // The ball, with the two lines of the name on it.
    const QRect ball(7, 5, 135, 135);
    painter.setPen(Qt::NoPen);
    painter.setBrush(darkGrey);
    painter.drawEllipse(ball.translated(3, 3));
    paintBall(painter, ball, 2);
    paintShadowedText(painter, "Lotto", artFont("DejaVu Serif", 34, QFont::Bold), 74, 65, navy,
                      olive);
    paintShadowedText(painter, "6/48", artFont("DejaVu Sans", 40, QFont::Black), 74, 109, red,
                      maroon);

    // The banner across the foot of the ball: a yellow band with folded ends.
    const int bandTop = 131;
    const int bandBottom = 155;
    const QPolygon leftEnd({{2, bandTop + 8},
                            {20, bandTop + 8},
                            {20, bandBottom + 8},
                            {2, bandBottom + 8},
                            {9, (bandTop + bandBottom) / 2 + 8}});
    const QPolygon rightEnd({{146, bandTop + 8},
                             {128, bandTop + 8},
                             {128, bandBottom + 8},
                             {146, bandBottom + 8},
                             {139, (bandTop + bandBottom) / 2 + 8}});
    painter.setPen(black);
    painter.setBrush(olive);
    painter.drawPolygon(leftEnd);
    painter.drawPolygon(rightEnd);
    painter.setBrush(yellow);
    painter.drawRect(QRect(QPoint(14, bandTop), QPoint(134, bandBottom)));
    paintShadowedText(painter, "MARVANE", artFont("DejaVu Sans Condensed", 17, QFont::Bold), 74,
                      bandBottom - 6, navy, olive);
    return image;
}

} // namespace
} // namespace lotto

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    // Painting needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The PNG is read back from the XPM, so the two icons cannot differ by a pixel.
    bool written = lotto::writeXpm(lotto::paintIcon(), folder + "/mv.xpm", "mv") &&
                   QImage(folder + "/mv.xpm", "XPM").save(folder + "/mv.png", "PNG") &&
                   lotto::writeXpm(lotto::paintBitmap(), folder + "/bitmap_1.xpm", "bitmap_1") &&
                   QDir(folder).mkpath("icons");
    for (const int size : lotto::themeIconSizes) {
        if (!written)
            break;
        written = lotto::paintThemeIcon(size).save(
            folder + QString("/icons/lotto648-%1.png").arg(size), "PNG");
    }
    if (!written) {
        std::fprintf(stderr, "make_artwork: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
