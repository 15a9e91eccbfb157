#pragma once

#include "canvas.h"
#include "core/button_layout.h"
#include "core/view_description.h"
#include "program_state.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <span>

class QMenuBar;
class QPushButton;
class QAction;

namespace lotto {

class RecordingCanvas;
class ClientArea;
class ProgramWindow;

// A canvas on a window's surface got outside a repaint. The screen shows what was drawn on it
// once it is released: by releaseCanvas, or at the end of its scope.
class AcquiredCanvas
{
public:
    AcquiredCanvas(ProgramWindow& window, std::unique_ptr<Canvas> canvas);
    AcquiredCanvas(AcquiredCanvas&& other) noexcept = default;
    AcquiredCanvas& operator=(AcquiredCanvas&&) = delete;
    ~AcquiredCanvas() { release(); }

    Canvas& operator*() const { return *canvas_; }
    Canvas* operator->() const { return canvas_.get(); }
    void release();

private:
    ProgramWindow* window_;
    std::unique_ptr<Canvas> canvas_;
};

// The one window type of the program. It carries the whole command table: buttons and menu
// items deliver their id to command(), which dispatches the shared commands and ignores what
// does not fit the active view. Window kinds override paint(), and where they need them the
// left-button and refresh handlers.
//
// Each window draws into a retained surface the size of its client area; the screen shows a
// copy of it. paint() runs when the window first shows and on requestRepaint(), never merely
// because the window was uncovered.
class ProgramWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int clientWidth = 640;
    static constexpr int clientHeight = 441;

    // A window of `kind`, with the title and menu of its kind, owned by `owner` (none for the
    // main window).
    ProgramWindow(ProgramState& state, ProgramWindow* owner, ViewKind kind);
    ~ProgramWindow() override;

    ViewKind kind() const { return kind_; }
    ProgramWindow* owner() const { return owner_; }
    ProgramState& programState() const { return state; }

    // What the window shows, in words and figures, for a screen reader.
    virtual ViewDescription description() const;

    // The command table.
    void command(int id);

    // Draws the whole picture of the window.
    virtual void paint(Canvas& canvas) = 0;

    // Immediate drawing outside a repaint; the screen is updated when the canvas is released.
    AcquiredCanvas acquireCanvas();
    void releaseCanvas(AcquiredCanvas canvas) { canvas.release(); }

    // Asks for paint() clipped to (3,3)-(637,394) once the current handler has returned.
    // Several requests before that run one paint.
    void requestRepaint();
    bool repaintPending() const { return repaintPending_; }
    // Runs paint() over the whole client area at once.
    void paintAll();

    const QImage& surface() const { return surface_; }
    QWidget* clientArea() const;
    QMenuBar* menu() const { return menuBar_; }
    QAction* menuItem(int id) const;
    void setMenuItemEnabled(int id, bool enabled);
    QPushButton* button(int id) const;

    // Every canvas the window hands out from now on also records its calls there (tests).
    void setRecorder(RecordingCanvas* recorder) { recorder_ = recorder; }

    void leftButtonDown(int x, int y) { onLeftButtonDown(x, y); }

protected:
    // Creates the buttons in the order given.
    void addButtons(std::span<const ButtonSpec> buttons);

    virtual void onLeftButtonDown(int /*x*/, int /*y*/) {}
    // A refresh command 11115..11118 addressed to this window while it is the innermost one.
    virtual void refresh(int /*id*/) {}
    // Commands a window kind answers itself instead of the shared table (the draw entry's
    // save button). Returns true when handled.
    virtual bool ownCommand(int /*id*/) { return false; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    ProgramState& state;

private:
    friend class ClientArea;
    friend class AcquiredCanvas;

    std::unique_ptr<Canvas> makeCanvas(const QRect& clip);
    void runPendingRepaint();
    void openAnalysisWindow(ViewKind kind);
    void closeInnermost();
    void issueRefresh(int id);
    void showNumberOrPeriodChange();

    ViewKind kind_;
    ProgramWindow* owner_;
    QImage surface_;
    QMenuBar* menuBar_ = nullptr;
    ClientArea* client_ = nullptr;
    RecordingCanvas* recorder_ = nullptr;
    bool painted_ = false;
    bool repaintPending_ = false;
    bool closing_ = false;
};

} // namespace lotto
