#include "program_window.h"

#include "command_ids.h"
#include "recording_canvas.h"
#include "resources.h"
#include "surface_canvas.h"
#include "window_kinds.h"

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

// Items the main window greys while an analysis window is open.
constexpr int mainWindowHelpItems[] = {cmd::aboutBox,
                                       cmd::helpFrequencyAnalyzer,
                                       cmd::helpRegressionAnalyzer,
                                       cmd::helpConjunctionAnalyzer,
                                       cmd::helpOverdueChart,
                                       cmd::helpFrequencyChart,
                                       cmd::helpPatterns,
                                       cmd::helpEnterData,
                                       cmd::helpTrendGraph,
                                       cmd::helpSkippingTable,
                                       cmd::helpRandomGenerator};

constexpr int goItems[] = {301, 302, 303, 304, 401, 402, 403, 404};
constexpr int goSteps[] = {100, 200, 500, 1000};

int view(const SessionState& session)
{
    return static_cast<int>(session.activeView);
}

bool isDateSelect(ViewKind kind)
{
    return kind == ViewKind::chartDateSelect || kind == ViewKind::entryDateSelect ||
           kind == ViewKind::graphDateSelect;
}

// The refresh command each kind answers, or 0.
int refreshOf(ViewKind kind)
{
    switch (kind) {
    case ViewKind::chartDateSelect:
    case ViewKind::entryDateSelect:
    case ViewKind::graphDateSelect:
        return cmd::refreshCalendar;
    case ViewKind::patterns:
        return cmd::refreshPatterns;
    case ViewKind::skippingTable:
        return cmd::refreshSkippingTable;
    case ViewKind::drawEntry:
        return cmd::refreshEntry;
    default:
        return 0;
    }
}

} // namespace

ProgramWindow::ProgramWindow(ProgramState& state, ProgramWindow* owner, ViewKind kind,
                             const QString& title, std::string_view menuName)
    : QWidget(owner, Qt::Window), state(state), kind_(kind), owner_(owner)
{
    setWindowTitle(title);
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
    menuBar_ = buildMenuBar(menuName, this, [this](int id) { command(id); });
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);
    client_ = new ClientArea(*this);
    layout->addWidget(client_);
    setFixedSize(layout->totalSizeHint());

    state.openWindows.push_back(this);
}

ProgramWindow::~ProgramWindow()
{
    std::erase(state.openWindows, this);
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
        button->setFocusPolicy(Qt::NoFocus);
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

std::unique_ptr<Canvas> ProgramWindow::acquireCanvas()
{
    return makeCanvas(QRect());
}

void ProgramWindow::releaseCanvas(std::unique_ptr<Canvas> canvas)
{
    canvas.reset();
    client_->update();
}

void ProgramWindow::paintAll()
{
    repaintPending_ = false;
    {
        auto canvas = makeCanvas(QRect());
        paint(*canvas);
    }
    painted_ = true;
    client_->update();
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
    {
        auto canvas = makeCanvas(chartRect);
        paint(*canvas);
    }
    client_->update(chartRect);
}

void ProgramWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!painted_)
        paintAll();
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    // Analysis windows close only through their Exit buttons, which keep the active view and
    // the menus right; the main window closes by "Exit Program" or its system menu.
    if (owner_ && !closing_)
        event->ignore();
    else
        event->accept();
}

// The command table.
void ProgramWindow::command(int id)
{
    // A modal dialog holds the input of every window beneath it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isAncestorOf(this))
        return;
    if (ownCommand(id))
        return;

    SessionState& session = state.session;
    const int active = view(session);

    if (id >= cmd::openFrequencyAnalyzer && id <= cmd::openRandomGenerator) {
        if (active == 0)
            openAnalysisWindow(static_cast<ViewKind>(id - cmd::openFrequencyAnalyzer + 1));
        return;
    }
    switch (id) {
    case cmd::exitProgram:
        if (active == 0 && !state.openWindows.empty()) {
            ProgramWindow* main = state.openWindows.front();
            main->closing_ = true;
            main->close();
        }
        return;
    case cmd::exitFirstLevel:
        if (active >= 1 && active <= 10)
            closeInnermost();
        return;
    case cmd::exitSecondLevel:
        if (active >= 11)
            closeInnermost();
        return;
    case cmd::numberDown:
        session.testedNumber = session.testedNumber > 1 ? session.testedNumber - 1 : 48;
        showNumberOrPeriodChange();
        return;
    case cmd::numberUp:
        session.testedNumber = session.testedNumber >= 48 ? 1 : session.testedNumber + 1;
        showNumberOrPeriodChange();
        return;
    case cmd::newRandomPick:
        if (ProgramWindow* window = state.innermost(); window && active == 10) {
            window->requestRepaint();
            state.kinds->pickRandomNumbers(state.randomPicks);
        }
        return;
    case cmd::openSecondLevel:
        if (active == 5 || active == 7 || active == 8)
            openAnalysisWindow(active == 5   ? ViewKind::frequencyChart
                               : active == 7 ? ViewKind::drawEntry
                                             : ViewKind::trendGraph);
        return;
    case cmd::refreshCalendar:
    case cmd::refreshPatterns:
    case cmd::refreshSkippingTable:
    case cmd::refreshEntry:
        issueRefresh(id);
        return;
    default:
        break;
    }
    if (id >= cmd::numberToTestFirst && id <= cmd::numberToTestLast) {
        session.testedNumber = id - cmd::numberToTestBase;
        showNumberOrPeriodChange();
    } else if (id >= cmd::periodButtonFirst && id <= cmd::periodButtonLast) {
        session.period = id - cmd::periodButtonFirst + 1;
        if (ProgramWindow* window = state.innermost())
            window->requestRepaint();
    } else if (id >= cmd::timePeriodFirst && id <= cmd::timePeriodLast) {
        session.period = id - cmd::timePeriodFirst + 1;
        showNumberOrPeriodChange();
    } else if ((id >= cmd::oneDrawBack && id <= cmd::lastEnteredDraw) ||
               (id >= cmd::goBackFirst && id <= cmd::goBackLast) ||
               (id >= cmd::goForwardFirst && id <= cmd::goForwardLast)) {
        moveSelection(id);
    } else if (std::string_view dialog = dialogForCommand(id); !dialog.empty()) {
        openDialog(dialog, this);
    }
}

// Number and period changes redraw the Skipping Habit Table's table in place and repaint
// every other window.
void ProgramWindow::showNumberOrPeriodChange()
{
    if (state.session.activeView == ViewKind::skippingTable)
        issueRefresh(cmd::refreshSkippingTable);
    else if (ProgramWindow* window = state.innermost())
        window->requestRepaint();
}

void ProgramWindow::issueRefresh(int id)
{
    ProgramWindow* window = state.innermost();
    if (window && refreshOf(window->kind()) == id && window->kind() == state.session.activeView)
        window->refresh(id);
}

void ProgramWindow::openAnalysisWindow(ViewKind kind)
{
    ProgramWindow* parent = state.innermost();
    if (!parent || !state.kinds)
        return;
    if (isSecondLevel(kind)) {
        for (int item : goItems)
            parent->setMenuItemEnabled(item, false);
        parent->setMenuItemEnabled(kind == ViewKind::frequencyChart ? cmd::helpChartDateSelect
                                   : kind == ViewKind::drawEntry    ? cmd::helpEntryDateSelect
                                                                    : cmd::helpGraphDateSelect,
                                   false);
    } else {
        for (int item : mainWindowHelpItems)
            parent->setMenuItemEnabled(item, false);
    }
    ProgramWindow* window = state.kinds->create(kind, *parent, state);
    window->show();
    window->raise();
    window->activateWindow();
}

void ProgramWindow::closeInnermost()
{
    ProgramWindow* window = state.innermost();
    ProgramWindow* parent = window ? window->owner() : nullptr;
    if (!window || !parent)
        return;
    SessionState& session = state.session;
    if (isSecondLevel(session.activeView)) {
        for (int item : goItems)
            parent->setMenuItemEnabled(item, true);
        switch (session.activeView) {
        case ViewKind::frequencyChart:
            session.activeView = ViewKind::chartDateSelect;
            parent->setMenuItemEnabled(cmd::helpChartDateSelect, true);
            break;
        case ViewKind::trendGraph:
            session.activeView = ViewKind::graphDateSelect;
            parent->setMenuItemEnabled(cmd::helpGraphDateSelect, true);
            break;
        default:
            session.activeView = ViewKind::entryDateSelect;
            parent->setMenuItemEnabled(cmd::helpEntryDateSelect, true);
            break;
        }
    } else {
        for (int item : mainWindowHelpItems)
            parent->setMenuItemEnabled(item, true);
        session.activeView = ViewKind::none;
    }
    // The window leaves the stack at once, so that the innermost window is right even before
    // Qt gets round to deleting it.
    std::erase(state.openWindows, window);
    window->closing_ = true;
    window->close();
    // The window beneath shows again; a date selection window redraws, as its draw may have
    // changed.
    if (isDateSelect(parent->kind()))
        parent->paintAll();
    parent->activateWindow();
}

void ProgramWindow::moveSelection(int id)
{
    SessionState& session = state.session;
    const ViewKind active = session.activeView;
    if (!isDateSelect(active))
        return;
    if (active == ViewKind::entryDateSelect) {
        int& row = session.selectedRow;
        const int before = row;
        switch (id) {
        case cmd::oneDrawBack:
            row = row > 1 ? row - 1 : row;
            break;
        case cmd::oneDrawAhead:
            row = row < 209 ? row + 1 : row;
            break;
        case cmd::eightDrawsBack:
            row = row > 8 ? row - 8 : 1;
            break;
        case cmd::eightDrawsAhead:
            row = row < 202 ? row + 8 : 209;
            break;
        case cmd::lastEnteredDraw:
            row = 208;
            break;
        default:
            return; // no such button or menu in this window
        }
        session.selectedDraw += row - before;
    } else {
        int& draw = session.selectedDraw;
        const int end = session.selectionEnd;
        switch (id) {
        case cmd::oneDrawBack:
            draw = draw > 0 ? draw - 1 : draw;
            break;
        case cmd::oneDrawAhead:
            draw = draw < end - 1 ? draw + 1 : draw;
            break;
        case cmd::eightDrawsBack:
            draw = draw > 7 ? draw - 8 : 0;
            break;
        case cmd::eightDrawsAhead:
            draw = draw < end - 8 ? draw + 8 : end - 1;
            break;
        case cmd::firstEnteredDraw:
            draw = 0;
            break;
        case cmd::lastEnteredDraw:
            draw = end - 1;
            break;
        default:
            if (id >= cmd::goBackFirst && id <= cmd::goBackLast) {
                const int step = goSteps[id - cmd::goBackFirst];
                draw = draw >= step ? draw - step : 0;
            } else {
                const int step = goSteps[id - cmd::goForwardFirst];
                draw = draw < end - step ? draw + step : end - 1;
            }
            break;
        }
    }
    issueRefresh(cmd::refreshCalendar);
}

} // namespace lotto
