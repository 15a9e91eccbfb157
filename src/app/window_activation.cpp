#include "window_activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace lotto {

namespace {

// Lives with the window until the question is settled. The window system's answers to the
// showing (the expose, and the keyboard going to the window when the window manager gives it)
// come in order, so the question is asked once the events that came with the expose are done.
class ActivationOnShow : public QObject
{
public:
    explicit ActivationOnShow(QWidget& window) : QObject(&window), window(window)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (focus)
                keyboardMoved = true;
        });
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window.windowHandle()->isExposed() && !asked) {
            asked = true;
            QMetaObject::invokeMethod(this, &ActivationOnShow::settle, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void settle()
    {
        if (!keyboardMoved)
            window.activateWindow();
        deleteLater();
    }

    QWidget& window;
    bool keyboardMoved = false;
    bool asked = false;
};

} // namespace

void activateOnceShown(QWidget& window)
{
    if (!window.windowHandle() || window.windowHandle()->isExposed()) {
        window.activateWindow();
        return;
    }
    new ActivationOnShow(window);
}

} // namespace lotto
