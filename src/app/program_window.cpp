#include "program_window.h"

#include "core/window_kind_table.h"
#include "recording_canvas.h"
#include "resources.h"
#include "surface_canvas.h"
#include "window_accessibility.h"
#include "window_keys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lotto {

// The client area below the menu bar: shows the window's surface, hosts the buttons at client
// coordinates and hands left-button presses elsewhere to the window.
class ClientArea : public QWidget
{
public:
    explicit ClientArea(ProgramWindow& window) : QWidget(&window), window(window)
    {
        setObjectName("clientArea");
        setFixedSize(ProgramWindow::clientWidth, ProgramWindow::clientHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), window.surface_,
                          QRectF(event->rect().topLeft() * window.surface_.devicePixelRatio(),
                                 event->rect().size() * window.surface_.devicePixelRatio()));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            const QPoint at = event->position().toPoint();
            window.leftButtonDown(at.x(), at.y());
        }
    }

private:
    ProgramWindow& window;
};

namespace {

// The chart rectangle that a repaint request redraws; the outer border and the button row
// below it keep their pixels.
const QRect chartRect(QPoint(3, 3), QPoint(636, 393));

} // namespace

AcquiredCanvas::AcquiredCanvas(ProgramWindow& window, std::unique_ptr<Canvas> canvas)
    : window_(&window), canvas_(std::move(canvas))
{
}

void AcquiredCanvas::release()
{
    if (!canvas_)
        return;
    canvas_.reset();
    window_->client_->update();
    announceViewChange(*window_);
}

ProgramWindow::ProgramWindow(ProgramState& state, ProgramWindow* owner, ViewKind kind)
    : QWidget(owner, Qt::Window), state(state), kind_(kind), owner_(owner)
{
    const WindowKindInfo& info = kindInfo(kind);
    setWindowTitle(QString::fromLatin1(info.title.data(), qsizetype(info.title.size())));
    // Analysis windows are destroyed when they close; the main window lives as long as main().
    if (owner)
        setAttribute(Qt::WA_DeleteOnClose);

    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    surface_ = QImage(QSize(clientWidth, clientHeight) * ratio, QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
    surface_.fill(QColor(192, 192, 192));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = buildMenuBar(info.menu, this, [this](int id) { command(id); });
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);
    client_ = new ClientArea(*this);
    layout->addWidget(client_);
    watchWindowKeys(*this);
    // The bar's own size hint lays its popups out for the narrowest bar, where Help, kept at the
    // right end, wraps onto a second row; the height that counts is the one at full width.
    setFixedSize(clientWidth, clientHeight + menuBar_->heightForWidth(clientWidth));

    state.openWindows.enter(*this);
    installWindowAccessibility();
}

ProgramWindow::~ProgramWindow()
{
    state.openWindows.leave(*this);
}

QWidget* ProgramWindow::clientArea() const
{
    return client_;
}

QAction* ProgramWindow::menuItem(int id) const
{
    return findMenuAction(menuBar_, id);
}

void ProgramWindow::setMenuItemEnabled(int id, bool enabled)
{
    if (QAction* action = menuItem(id))
        action->setEnabled(enabled);
}

QPushButton* ProgramWindow::button(int id) const
{
    return client_->findChild<QPushButton*>(QString("button%1").arg(id),
                                            Qt::FindDirectChildrenOnly);
}

void ProgramWindow::addButtons(std::span<const ButtonSpec> buttons)
{
    for (const ButtonSpec& entry : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), client_);
        button->setObjectName(QString("button%1").arg(entry.id));
        button->setGeometry(entry.x, entry.y, entry.width, entry.height);
        button->setAutoDefault(false);
        button->setDefault(false);
        // Tab reaches the buttons, a click gives them no focus: the focus mark appears only
        // once the keyboard has been used.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, id = entry.id] { command(id); });
    }
}

std::unique_ptr<Canvas> ProgramWindow::makeCanvas(const QRect& clip)
{
    auto surfaceCanvas = std::make_unique<SurfaceCanvas>(surface_, clip, &state.textCells);
    if (!recorder_)
        return surfaceCanvas;
    struct Recorded : TeeCanvas
    {
        Recorded(std::unique_ptr<Canvas> surface, RecordingCanvas& recorder)
            : TeeCanvas(*surface, recorder), surface(std::move(surface))
        {
        }
        std::unique_ptr<Canvas> surface;
    };
    return std::make_unique<Recorded>(std::move(surfaceCanvas), *recorder_);
}

AcquiredCanvas ProgramWindow::acquireCanvas()
{
    return AcquiredCanvas(*this, makeCanvas(QRect()));
}

void ProgramWindow::paintAll()
{
    repaintPending_ = false;
    {
        auto canvas = makeCanvas(pictureRect());
        paint(*canvas);
    }
    painted_ = true;
    client_->update();
    announceViewChange(*this);
}

void ProgramWindow::requestRepaint()
{
    if (repaintPending_)
        return;
    repaintPending_ = true;
    QMetaObject::invokeMethod(this, &ProgramWindow::runPendingRepaint, Qt::QueuedConnection);
}

void ProgramWindow::runPendingRepaint()
{
    if (!repaintPending_)
        return;
    repaintPending_ = false;
    const QRect area = repaintRect();
    {
        auto canvas = makeCanvas(area);
        paint(*canvas);
    }
    client_->update(area);
    announceViewChange(*this);
}

QRect ProgramWindow::repaintRect() const
{
    return chartRect;
}

void ProgramWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!painted_)
        paintAll();
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    // Analysis windows close only through their Exit commands, which keep the active view and
    // the menus right: a close request from the window manager (its close button, Alt+F4) is
    // the window's Exit, and does nothing where Exit does nothing. The main window closes by
    // "Exit Program" or its system menu.
    if (owner_ && !closing_) {
        event->ignore();
        command(kindInfo(kind_).level == WindowLevel::second ? cmd::exitSecondLevel
                                                             : cmd::exitFirstLevel);
    } else {
        event->accept();
    }
}

void ProgramWindow::keyPressEvent(QKeyEvent* event)
{
    if (!handleWindowKey(*this, event))
        QWidget::keyPressEvent(event);
}

void ProgramWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!handleWindowKeyRelease(*this, event))
        QWidget::keyReleaseEvent(event);
}

ViewDescription ProgramWindow::description() const
{
    return describeView(state.history, state.session, state.randomPicks, kind_);
}

void ProgramWindow::command(int id)
{
    // A modal dialog holds the input of every window beneath it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isAncestorOf(this))
        return;
    state.openWindows.command(*this, id);
}

// The refresh draws at once, and the screen shows it as soon as the canvas is released.
void ProgramWindow::refresh()
{
    AcquiredCanvas canvas = acquireCanvas();
    refreshArea(*canvas);
    releaseCanvas(std::move(canvas));
}

} // namespace lotto
