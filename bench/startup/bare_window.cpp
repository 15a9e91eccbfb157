// The yardsticks for the program's start-up: the least a Qt Widgets program does to put a
// 640 x 480 window on the screen, ended right after its first paint.
//   bare_window [--text | --widgets]
// With --text the window also shows one push button with a caption in the program's font: the
// first text a Qt program draws loads the font database, which the window without text never
// does. With --widgets it is the main window's likeness in plain Qt: the same menu bar, the same
// eleven captioned push buttons at the same places and a picture of the same size, in the same
// font and size, and the clock stops at the first paint of the area below the menu bar, as for
// the program. The yardsticks together show how much of the program's start-up Qt itself takes.

#include "core/menu_tables.h"
#include "quit_after_paint.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>
#include <span>

namespace {

QFont programFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(14);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

template <typename Container>
void addEntries(Container* into, std::span<const lotto::menus::MenuEntry> entries)
{
    for (const lotto::menus::MenuEntry& entry : entries) {
        if (!entry.entries.empty())
            addEntries(into->addMenu(QString::fromLatin1(entry.text)), entry.entries);
        else
            into->addAction(QString::fromLatin1(entry.text));
    }
}

struct Button
{
    const char* caption;
    int x, y, width, height;
};

// The main window's buttons, in client coordinates.
constexpr Button buttons[] = {
    {"Frequency Analyses", 10, 260, 229, 35},
    {"Regression Analyses", 30, 295, 229, 35},
    {"Conjunction Analyses", 50, 330, 229, 35},
    {"'OVERDUE' Chart", 70, 365, 229, 35},
    {"Frequency Chart", 90, 400, 229, 35},
    {"Patterns", 399, 260, 229, 35},
    {"Skipping Habit Table", 379, 295, 229, 35},
    {"Archives and Trend Analyses", 359, 330, 229, 35},
    {"Enter New or Change Old Data", 339, 365, 229, 35},
    {"Random Generator", 319, 400, 229, 35},
    {"Exit Program", 259, 260, 120, 70},
};

} // namespace

int main(int argc, char** argv)
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    const bool withWidgets = argc > 1 && std::strcmp(argv[1], "--widgets") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare window");
    QWidget* painted = &window;
    if (withWidgets) {
        QApplication::setFont(programFont());
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QMenuBar(&window);
        bar->setNativeMenuBar(false);
        addEntries(bar, std::span<const lotto::menus::MenuEntry>(lotto::menus::menum));
        layout->setMenuBar(bar);
        auto* client = new QWidget(&window);
        client->setFixedSize(640, 441);
        layout->addWidget(client);
        QImage picture(149, 170, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(0, 0, 128));
        auto* label = new QLabel(client);
        label->setPixmap(QPixmap::fromImage(picture));
        label->setGeometry(245, 30, 149, 170);
        for (const Button& entry : buttons) {
            auto* button = new QPushButton(QString::fromLatin1(entry.caption), client);
            button->setGeometry(entry.x, entry.y, entry.width, entry.height);
        }
        window.setFixedSize(640, 441 + bar->heightForWidth(640));
        painted = client;
    } else {
        window.resize(640, 480);
    }
    if (withText) {
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(14);
        QApplication::setFont(font);
        auto* button = new QPushButton(QStringLiteral("Exit Program"), &window);
        button->setGeometry(259, 260, 120, 70);
    }
    window.show();
    QTimer::singleShot(0, painted, [painted] { new lotto::QuitAfterPaint(*painted); });
    return QApplication::exec();
}
