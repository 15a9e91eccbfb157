#include "resources.h"

#include "bitmap_1_pixels.h"
#include "core/dialog_tables.h"
#include "core/menu_tables.h"
#include "mv_pixels.h"
#include "surface_canvas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace lotto {
namespace {

// Resource names match without regard to case: "DIALOG_5A" and "dialog_5a" name one dialog.
bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

template <typename Resource, std::size_t count>
const Resource& findResource(const Resource (&table)[count], std::string_view name,
                             const char* what)
{
    const auto found = std::ranges::find_if(
        table, [name](const Resource& resource) { return sameName(resource.name, name); });
    if (found == std::end(table))
        throw std::invalid_argument(std::string("no ") + what + " resource \"" + std::string(name) +
                                    "\"");
    return *found;
}

// Table texts are plain ASCII and shown exactly as written: the leading blanks of
// "  100 Draws" and "  8" line the items up.
QString tableText(const char* text)
{
    return QString::fromLatin1(text);
}

// Menus take '&' for the mark of a keyboard mnemonic; doubled, it shows as itself.
QString menuText(const char* text)
{
    return tableText(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// QMenuBar and QMenu both take popups and items; the tree is the same at every depth.
template <typename Container>
void addEntries(Container* into, std::span<const menus::MenuEntry> entries,
                const std::function<void(int)>& deliver)
{
    for (const menus::MenuEntry& entry : entries) {
        if (!entry.entries.empty()) {
            addEntries(into->addMenu(menuText(entry.text)), entry.entries, deliver);
            continue;
        }
        QAction* action = into->addAction(menuText(entry.text));
        action->setData(entry.id);
        QObject::connect(action, &QAction::triggered, action,
                         [deliver, id = entry.id] { deliver(id); });
    }
}

// The program's style with one change: a menu bar puts what follows its separator at its right
// end. Qt's own styles pack every popup to the left; only this hint lays them out the way the
// program's menus are meant, with Help at the right.
class MenuBarStyle : public QProxyStyle
{
public:
    MenuBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QAction* findAction(const QList<QAction*>& actions, int id)
{
    for (QAction* action : actions) {
        if (const QMenu* popup = action->menu<QMenu*>()) {
            if (QAction* found = findAction(popup->actions(), id))
                return found;
        } else if (action->data().isValid() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Dialog units of a font: a quarter of its average character width across and an eighth of
// its height down. The average is taken over the 52 Latin letters and rounded to whole
// pixels, the way the dialogs' layouts were measured; the font's own average (Qt's
// averageCharWidth, 6 px here against 8) favours narrow glyphs and would leave texts such as
// "Possible Selections:" longer than their boxes.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        charWidth = (letters + 26) / 52;
        charHeight = metrics.height();
    }

    int across(int units) const { return scaled(units, charWidth, 4); }
    int down(int units) const { return scaled(units, charHeight, 8); }
    QPoint point(int x, int y) const { return {across(x), down(y)}; }
    QRect rect(int x, int y, int width, int height) const
    {
        return {point(x, y), QSize(across(width), down(height))};
    }

private:
    // Rounded to the nearest pixel; dialog units are never negative.
    static int scaled(int units, int base, int divisor)
    {
        return (units * base + divisor / 2) / divisor;
    }

    int charWidth;
    int charHeight;
};

// The top-left corner of the parent's client area in global coordinates: a program window
// keeps its client area below the menu bar in a child named "clientArea".
QPoint clientOrigin(const QWidget* parent)
{
    if (!parent)
        return {};
    if (const auto* client =
            parent->findChild<QWidget*>(QStringLiteral("clientArea"), Qt::FindDirectChildrenOnly))
        return client->mapToGlobal(QPoint(0, 0));
    QPoint origin = parent->mapToGlobal(QPoint(0, 0));
    if (const auto* bar = parent->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        origin.ry() += bar->height();
    return origin;
}

void addControl(QDialog& dialog, const dialogs::DialogControl& control, const DialogUnits& units)
{
    const QRect rect = units.rect(control.x, control.y, control.width, control.height);
    switch (control.kind) {
    case dialogs::ControlKind::text:
    case dialogs::ControlKind::centredText: {
        auto* label = new QLabel(tableText(control.text), &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(
            (control.kind == dialogs::ControlKind::text ? Qt::AlignLeft : Qt::AlignHCenter) |
            Qt::AlignTop);
        label->setGeometry(rect);
        break;
    }
    case dialogs::ControlKind::icon: {
        // An icon is shown at its own size from the control's corner, never scaled.
        auto* icon = new QLabel(&dialog);
        icon->setObjectName(QStringLiteral("icon"));
        icon->setPixmap(QPixmap::fromImage(iconImage()));
        icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        icon->setGeometry(rect);
        break;
    }
    case dialogs::ControlKind::blackFrame: {
        auto* frame = new QFrame(&dialog);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        // The frame is only an outline over the texts; it must not take their clicks.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->setGeometry(rect);
        break;
    }
    case dialogs::ControlKind::okButton: {
        auto* ok = new QPushButton(tableText(control.text), &dialog);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(true);
        ok->setGeometry(rect);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        break;
    }
    }
}

// A screen reader reads a dialog's free texts only from three words up, so the About box's
// version line ("Version 1.0.0") would go unheard on its own: it is read as part of the text
// above it, the program's name. Its label keeps the text it shows.
void readShortLinesWithTheLineAbove(QDialog& dialog)
{
    constexpr qsizetype wordsReadAlone = 3;
    QLabel* above = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty())
            continue;
        const qsizetype words = label->text().split(u' ', Qt::SkipEmptyParts).size();
        if (words < wordsReadAlone && above) {
            const QString heard =
                above->accessibleName().isEmpty() ? above->text() : above->accessibleName();
            above->setAccessibleName(heard + QStringLiteral(", ") + label->text());
        } else
            above = label;
    }
}

} // namespace

QMenuBar* buildMenuBar(std::string_view menuName, QWidget* parent,
                       const std::function<void(int)>& deliver)
{
    const menus::MenuResource& resource = findResource(menus::menuResources, menuName, "menu");
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(tableText(resource.name));
    // The last popup, Help in every bar, stands at the right end, after a separator.
    const std::span<const menus::MenuEntry> popups = resource.popups;
    if (!popups.empty()) {
        addEntries(bar, popups.first(popups.size() - 1), deliver);
        bar->addSeparator();
        addEntries(bar, popups.last(1), deliver);
    }
    // A widget does not own its style: this one goes when the bar has gone.
    auto* style = new MenuBarStyle;
    bar->setStyle(style);
    QObject::connect(bar, &QObject::destroyed, [style] { delete style; });
    return bar;
}

QAction* findMenuAction(const QMenuBar* bar, int id)
{
    return bar ? findAction(bar->actions(), id) : nullptr;
}

std::string_view dialogForCommand(int id)
{
    const auto found =
        std::ranges::find(dialogs::dialogResources, id, &dialogs::DialogResource::command);
    return found == std::end(dialogs::dialogResources) ? std::string_view() : found->name;
}

QDialog* openDialog(std::string_view dialogName, QWidget* parent)
{
    const dialogs::DialogResource& resource =
        findResource(dialogs::dialogResources, dialogName, "dialog");

    // A caption and a close box; no context help button, no minimize or maximize box.
    auto* dialog = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(tableText(resource.name));
    dialog->setWindowTitle(tableText(resource.caption));
    // Every dialog, the About box included, uses the program's one font. The About box asks for
    // the 10-point system font: that is the system font itself, for which the program font
    // (DejaVu Sans Condensed at 14 px) stands in. 13 px (10 points at 96 dpi) would make the
    // product name wider than its 99 units and wrap it out of its one-line box.
    dialog->setFont(programFont());
    const DialogUnits units(dialog->font());
    dialog->setFixedSize(units.across(resource.width), units.down(resource.height));
    for (const dialogs::DialogControl& control : resource.controls)
        addControl(*dialog, control, units);
    if (resource.command == cmd::aboutBox)
        readShortLinesWithTheLineAbove(*dialog);
    dialog->move(clientOrigin(parent) + units.point(resource.x, resource.y));

    // The window underneath takes no input until the dialog closes. QDialog::open() would
    // narrow the modality to the parent window, so the dialog is shown directly: like open(),
    // show() returns at once and runs no event loop of its own.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setResult(0);
    dialog->show();
    return dialog;
}

namespace {

// The artwork as ready pixels, written from resources/*.xpm when the build is configured: the
// image only points at them, so nothing is parsed or copied at start. Premultiplied, the
// transparent pixels being 0 and the others opaque, the pictures are drawn as they are.
QImage readyImage(const std::uint32_t* data, int width, int height, bool transparent)
{
    return QImage(reinterpret_cast<const uchar*>(data), width, height, width * 4,
                  transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace

QImage iconImage()
{
    return readyImage(pixels::mv::data, pixels::mv::width, pixels::mv::height,
                      pixels::mv::transparent);
}

QImage bitmapImage()
{
    return readyImage(pixels::bitmap_1::data, pixels::bitmap_1::width, pixels::bitmap_1::height,
                      pixels::bitmap_1::transparent);
}

QString iconPath()
{
    return QStringLiteral(":/mv.xpm");
}

QString bitmapPath()
{
    return QStringLiteral(":/bitmap_1.xpm");
}

} // namespace lotto
