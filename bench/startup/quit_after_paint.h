#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace lotto {

// Ends the user-interface loop right after `widget` has next been painted on the screen. Both
// start-up programs stop the clock this way, so the two measurements end at the same point:
// the first picture on the screen, not merely the request for it.
class QuitAfterPaint : public QObject
{
public:
    explicit QuitAfterPaint(QWidget& widget) : QObject(&widget)
    {
        widget.installEventFilter(this);
        // If the first paint has already gone by, this asks for one more; if it is still on its
        // way, the two come as one.
        widget.update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !quitting) {
            quitting = true;
            // Queued, so the paint this event starts is finished first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting = false;
};

} // namespace lotto
