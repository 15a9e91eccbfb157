#include "window_keys.h"

#include "core/command_ids.h"
#include "core/key_commands.h"
#include "program_window.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace lotto {

namespace {

int bells = 0;

// A lone Alt opens the menu bar of the window it went down in when it is let go there with
// nothing else in between: no other key, no mouse button, and the window kept the keyboard all
// along. A chord that the window manager takes (Alt+F4, Alt+Tab, Alt and a drag) shows the
// window only the Alt going down, then the keyboard going to the window manager and coming
// back; the Alt coming up may follow once the close request or the other window is already
// on its way, and must not open a menu over it.
QPointer<ProgramWindow> loneAltWindow;

bool loneAltIn(const ProgramWindow& window)
{
    return loneAltWindow == &window;
}

// The menu bars follow a lone Alt of their own where the style has them answer it, and forget
// it at every activation change that any object of the program gets: one such change, to an
// object that does nothing with it, ends theirs too.
void endLoneAlt(QObject& watch)
{
    if (!loneAltWindow)
        return;
    loneAltWindow = nullptr;
    QEvent change(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&watch, &change);
}

// Ends a lone Alt at everything that makes it part of something else.
class LoneAltBreaks : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit LoneAltBreaks(QObject* parent) : QObject(parent) {}

    // The keyboard leaving the window for a grab, or the mouse taken for a drag: Qt passes the
    // first on only when the keyboard does not come back soon, the second not at all, but the
    // window manager's chords come and go fast.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (!loneAltWindow || type != "xcb_generic_event_t")
            return false;
        switch (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) {
        case XCB_FOCUS_OUT:
            if (static_cast<const xcb_focus_out_event_t*>(message)->detail !=
                XCB_NOTIFY_DETAIL_POINTER)
                endLoneAlt(*this);
            break;
        case XCB_LEAVE_NOTIFY:
            if (static_cast<const xcb_leave_notify_event_t*>(message)->mode == XCB_NOTIFY_MODE_GRAB)
                endLoneAlt(*this);
            break;
        default:
            break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!loneAltWindow)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::WindowDeactivate:
            loneAltWindow = nullptr;
            break;
        case QEvent::FocusOut:
            // The menu bar taking the keys for the lone Alt itself is its end, not a break.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MenuBarFocusReason)
                loneAltWindow = nullptr;
            break;
        default:
            break;
        }
        return false;
    }
};

void watchLoneAltBreaks()
{
    static QPointer<LoneAltBreaks> watch;
    if (watch)
        return;
    watch = new LoneAltBreaks(qApp);
    qApp->installEventFilter(watch);
    qApp->installNativeEventFilter(watch);
}

std::optional<Key> keyOf(const QKeyEvent& event, int& digit)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        return Key::escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::enter;
    case Qt::Key_Left:
        return Key::left;
    case Qt::Key_Right:
        return Key::right;
    case Qt::Key_PageUp:
        return Key::pageUp;
    case Qt::Key_PageDown:
        return Key::pageDown;
    case Qt::Key_Home:
        return Key::home;
    case Qt::Key_End:
        return Key::end;
    case Qt::Key_Up:
        return Key::up;
    case Qt::Key_Down:
        return Key::down;
    case Qt::Key_Plus:
        return Key::plus;
    case Qt::Key_Minus:
        return Key::minus;
    case Qt::Key_F1:
        return Key::help;
    case Qt::Key_Space:
        return Key::space;
    default:
        break;
    }
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) {
        digit = event.key() - Qt::Key_0;
        return Key::digit;
    }
    return std::nullopt;
}

void openMenuBar(ProgramWindow& window)
{
    QMenuBar* bar = window.menu();
    if (!bar)
        return;
    // Activates the first entry that can be used, passing over separators and greyed or hidden
    // ones.
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
            bar->setActiveAction(action);
            return;
        }
    }
}

// Opens the menu of the menu bar's title `title`, as a click on it would.
void openMenuTitled(ProgramWindow& window, const QString& title)
{
    QMenuBar* bar = window.menu();
    if (!bar)
        return;
    for (QAction* action : bar->actions()) {
        if (action->text() == title && action->isEnabled() && action->menu()) {
            bar->setActiveAction(action);
            return;
        }
    }
}

void copyPicture(ProgramWindow& window)
{
    // The client area as `render` draws it, the drawn surface with the buttons over it: the
    // focus mark that the keys have put on a button is no part of the picture.
    const bool marked = window.testAttribute(Qt::WA_KeyboardFocusChange);
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QImage picture = window.clientArea()->grab().toImage();
    window.setAttribute(Qt::WA_KeyboardFocusChange, marked);
    QApplication::clipboard()->setImage(picture.convertToFormat(QImage::Format_RGB32));
}

// The main window's buttons take the focus from the keyboard only, so that a screen used with
// the mouse alone never shows a focus mark.
bool mainWindowKey(ProgramWindow& window, QKeyEvent* event)
{
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    const bool onButton = focused && focused->window() == &window;
    switch (event->key()) {
    case Qt::Key_F1:
        openMenuTitled(window, QStringLiteral("Help"));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onButton)
            focused->click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (onButton)
            return false;
        const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
        const QList<QPushButton*> buttons =
            window.clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        if (!buttons.isEmpty())
            (forward ? buttons.front() : buttons.back())
                ->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    default:
        return false;
    }
}

// Hands the keys back to the window once a menu has closed. Leaving the menu bar by Escape
// gives the focus back to the widget that had it before, but where no widget had it (the
// windows take their keys themselves) the bar keeps it, unmarked, and would swallow Escape and
// every other key from then on.
class MenuBarKeys : public QObject
{
public:
    MenuBarKeys(QMenuBar& bar, ProgramWindow& window) : QObject(&bar), bar(bar), window(window)
    {
        bar.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &bar)
            return false;
        // A style that answers a lone Alt itself gives the bar the keys with no mark on its
        // first title; the first menu opens then, as for F10.
        if (event->type() == QEvent::FocusIn && loneAltIn(window) &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
            loneAltWindow = nullptr;
            QMetaObject::invokeMethod(
                this, [this] { openMenuBar(window); }, Qt::QueuedConnection);
            return false;
        }
        if (event->type() != QEvent::KeyPress || bar.activeAction())
            return false;
        bar.clearFocus();
        QApplication::sendEvent(&window, event);
        return true;
    }

private:
    QMenuBar& bar;
    ProgramWindow& window;
};

// Gives the command of a key to the window, as its button or menu item would; false when the
// key stands for nothing there.
bool deliverKey(ProgramWindow& window, const KeyAction& action)
{
    if (action.command == 0)
        return false;
    // A greyed menu item or button gives nothing to its key either.
    const QAction* item = window.menuItem(action.command);
    const QPushButton* button = window.button(action.command);
    if ((item && !item->isEnabled()) || (button && !button->isEnabled()))
        return true;
    // The conjunction analyzer keeps a clicked number until another click withdraws it; a key
    // that steps the number chooses anew from the number shown, so it withdraws the click as a
    // click outside the chart would.
    if (window.kind() == ViewKind::conjunctionAnalyzer &&
        (action.command == cmd::numberUp || action.command == cmd::numberDown))
        window.leftButtonDown(-1, -1);
    const SessionState& session = window.programState().session;
    int before = session.selectedDraw;
    window.command(action.command);
    while (action.repeatWhileMoving && session.selectedDraw != before) {
        before = session.selectedDraw;
        window.command(action.command);
    }
    return true;
}

// The button an arrow key leads to from `from` in the main window, as the buttons lie: the
// nearest one whose middle is more in the arrow's direction than across it; `from` itself
// where there is none.
QPushButton* buttonTowards(ProgramWindow& window, QPushButton* from, int key)
{
    const QPoint start = from->geometry().center();
    QPushButton* best = from;
    int bestScore = 0;
    for (QPushButton* button :
         window.clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        const QPoint step = button->geometry().center() - start;
        int along = 0;
        int across = 0;
        switch (key) {
        case Qt::Key_Left:
            along = -step.x(), across = step.y();
            break;
        case Qt::Key_Right:
            along = step.x(), across = step.y();
            break;
        case Qt::Key_Up:
            along = -step.y(), across = step.x();
            break;
        default:
            along = step.y(), across = step.x();
            break;
        }
        const int score = along + 2 * std::abs(across);
        if (along > std::abs(across) && (best == from || score < bestScore))
            best = button, bestScore = score;
    }
    return best;
}

// Keys that reach a focused button of an analysis window go to the window first: the arrows,
// the digits and + and - act on the window as they do with no button focused, and only Space
// (and Tab, which moves on) is the button's own. In the main window the arrows move among the
// buttons as they lie.
class ButtonKeys : public QObject
{
public:
    ButtonKeys(QWidget& client, ProgramWindow& window) : QObject(&client), window(window)
    {
        client.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            auto* added = static_cast<QChildEvent*>(event)->child();
            if (qobject_cast<QPushButton*>(added))
                added->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::KeyPress || !qobject_cast<QPushButton*>(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                           key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (window.kind() == ViewKind::none) {
            if (!arrow || key->modifiers() & ~Qt::KeypadModifier)
                return false;
            auto* from = static_cast<QPushButton*>(watched);
            buttonTowards(window, from, key->key())
                ->setFocus(key->key() == Qt::Key_Left || key->key() == Qt::Key_Up
                               ? Qt::BacktabFocusReason
                               : Qt::TabFocusReason);
            return true;
        }
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab)
            return false;
        return handleWindowKey(window, key);
    }

private:
    ProgramWindow& window;
};

} // namespace

void watchWindowKeys(ProgramWindow& window)
{
    watchLoneAltBreaks();
    if (QMenuBar* bar = window.menu())
        new MenuBarKeys(*bar, window);
    new ButtonKeys(*window.clientArea(), window);
    // The window holds the focus until the keys give it to a button, so that coming to the
    // front gives no button the focus (nor its mark).
    window.setFocus(Qt::OtherFocusReason);
}

bool handleWindowKey(ProgramWindow& window, QKeyEvent* event)
{
    const bool alt = event->key() == Qt::Key_Alt;
    if (!alt)
        loneAltWindow = nullptr;
    else if (!event->isAutoRepeat())
        // The press itself may or may not carry Alt among its modifiers (X reports the state
        // before it); no other modifier may be held.
        loneAltWindow =
            event->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier) ? nullptr : &window;
    if (alt)
        return false;

    if (event->matches(QKeySequence::Copy)) {
        copyPicture(window);
        return true;
    }
    if (event->key() == Qt::Key_F10 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        openMenuBar(window);
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (window.kind() == ViewKind::none)
        return mainWindowKey(window, event);

    int digit = 0;
    const std::optional<Key> key = keyOf(*event, digit);
    if (!key)
        return false;
    return deliverKey(window, keyAction(window.kind(), *key, digit));
}

bool handleWindowKeyRelease(ProgramWindow& window, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Alt || event->isAutoRepeat())
        return false;
    // Where the style has the menu bar answer a lone Alt itself, the release does not come
    // here (MenuBarKeys opens the menu instead).
    const bool open = loneAltIn(window) && window.isActiveWindow() && window.menu();
    loneAltWindow = nullptr;
    if (open)
        openMenuBar(window);
    return open;
}

void ringBell()
{
    ++bells;
    QApplication::beep();
}

int bellsRung()
{
    return bells;
}

} // namespace lotto
