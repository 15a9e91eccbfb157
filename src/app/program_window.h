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

// The one window type of the program. Buttons, menu items and keys deliver their id to
// command(), which hands it to the stack of open windows: the stack asks the command table what
// the id means in the active view and carries out the effects, opening and closing windows,
// greying menu items, repaints, refreshes and dialogs. Window kinds override paint(), and where
// they need them the left-button, refresh and save handlers.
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
    // main window). It enters the stack of open windows over the innermost one.
    ProgramWindow(ProgramState& state, ProgramWindow* owner, ViewKind kind);
    ~ProgramWindow() override;

    ViewKind kind() const { return kind_; }
    ProgramWindow* owner() const { return owner_; }
    ProgramState& programState() const { return state; }

    // What the window shows, in words and figures, for a screen reader.
    virtual ViewDescription description() const;

    // The one way command ids come in: buttons, menu items, keys and the windows themselves.
    void command(int id);

    // Draws the whole picture of the window.
    virtual void paint(Canvas& canvas) = 0;

    // Immediate drawing outside a repaint; the screen is updated when the canvas is released.
    AcquiredCanvas acquireCanvas();
    void releaseCanvas(AcquiredCanvas canvas) { canvas.release(); }

    // Asks for paint() clipped to repaintRect() once the current handler has returned.
    // Several requests before that run one paint. A window kind may bring its state up to
    // date here first, as paint() only reads it.
    virtual void requestRepaint();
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
    // Draws the area that the window's refresh command (11115..11118) redraws, onto a canvas
    // got outside a repaint; it reaches the window only while it is the innermost one.
    virtual void refreshArea(Canvas& /*canvas*/) {}
    // Saves what the window holds, when it can ("Save New Data and Exit"); true once it is
    // saved, and the effects that close the window may follow.
    virtual bool saveAndClose() { return false; }
    // The area a repaint request redraws: the chart rectangle (3,3)-(637,394), unless the
    // window's paint reaches beyond it.
    virtual QRect repaintRect() const;
    // The area every paint of the window is held to; empty for the whole client area.
    virtual QRect pictureRect() const { return QRect(); }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    ProgramState& state;

private:
    friend class ClientArea;
    friend class AcquiredCanvas;
    friend class WindowStack;

    std::unique_ptr<Canvas> makeCanvas(const QRect& clip);
    void runPendingRepaint();
    void refresh();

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
