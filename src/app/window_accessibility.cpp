#include "window_accessibility.h"

#include "accessible_description.h"
#include "program_window.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <optional>
#include <utility>

namespace lotto {

namespace {

// Says a window's summary whenever it comes to the front (when it opens, and when a window
// over it closes), and the menus of its menu bar as they open.
class ActivationWatch : public QObject
{
public:
    ActivationWatch(QWidget* client, ProgramWindow& window) : QObject(client), window(window)
    {
        window.installEventFilter(this);
        // A menu of the menu bar says that it is one as it opens, after the focus events of
        // its opening (Orca says only the latest), with the item it opens on.
        if (QMenuBar* bar = window.menu())
            for (QAction* title : bar->actions())
                if (QMenu* menu = title->menu())
                    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                        QMetaObject::invokeMethod(
                            this, [this, menu] { announceMenu(this->window, *menu); },
                            Qt::QueuedConnection);
                    });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Said once the window's own focus event has gone out: Orca keeps only the latest of
        // the focus moves it has not yet spoken.
        if (watched == &window && event->type() == QEvent::WindowActivate)
            QMetaObject::invokeMethod(
                this, [this] { announceActivation(window); }, Qt::QueuedConnection);
        return false;
    }

private:
    ProgramWindow& window;
};

QAccessibleInterface* clientAreaFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType() ||
        object->objectName() != QLatin1String("clientArea") ||
        !qobject_cast<ProgramWindow*>(object->parent()))
        return nullptr;
    auto* client = new ClientAccessible(static_cast<QWidget*>(object));
    if (ProgramWindow* window = client->programWindow())
        new ActivationWatch(static_cast<QWidget*>(object), *window);
    return client;
}

// The accessible client area of `window`, while anything listens for what it says.
ClientAccessible* listenedClient(ProgramWindow& window)
{
    if (!QAccessible::isActive() && !accessibleEventWatcher())
        return nullptr;
    return dynamic_cast<ClientAccessible*>(
        QAccessible::queryAccessibleInterface(window.clientArea()));
}

} // namespace

void installWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(clientAreaFactory);
        return true;
    }();
    (void)installed;
}

void announceViewChange(ProgramWindow& window)
{
    ClientAccessible* client = listenedClient(window);
    if (!client)
        return;
    client->update(window.description());
    // A window behind another one keeps still; it speaks up when it comes to the front.
    const std::optional<std::string> words = client->announcer.afterDrawing(client->current);
    if (words && window.isActiveWindow())
        client->speak(*words);
}

void announceActivation(ProgramWindow& window)
{
    ClientAccessible* client = listenedClient(window);
    if (!client)
        return;
    client->update(window.description());
    std::string words = std::exchange(client->onReturn, {});
    const std::string summary = client->announcer.onActivation(client->current);
    if (!words.empty() && !summary.empty())
        words += ". ";
    client->speak(words + summary);
}

void announceMenu(ProgramWindow& window, const QMenu& menu)
{
    if (!menu.isVisible())
        return;
    std::string words =
        menuWords(menu.title().remove(QLatin1Char('&')).toStdString(),
                  menu.activeAction() ? menu.activeAction()->text().toStdString() : std::string());
    announce(window, words);
}

void announceOnReturn(ProgramWindow& window, std::string words)
{
    if (ClientAccessible* client = listenedClient(window))
        client->onReturn = std::move(words);
}

void announce(ProgramWindow& window, const std::string& words)
{
    if (ClientAccessible* client = listenedClient(window))
        client->speak(words);
}

} // namespace lotto

namespace lotto {

void watchAnnouncements(AnnouncementWatcher newWatcher)
{
    setAccessibleEventWatcher(newWatcher);
}

} // namespace lotto
