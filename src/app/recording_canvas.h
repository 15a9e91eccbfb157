#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace lotto {

// One call made on a canvas, as the window made it. Texts hold the characters actually drawn
// and the text and back colours in force when they were drawn.
struct CanvasCall
{
    enum class Op
    {
        line,
        box,
        frame,
        textColour,
        backColour,
        text,
        bitmap
    };

    Op op = Op::line;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0; // bitmaps: width
    int y2 = 0; // bitmaps: height
    PenStyle style = PenStyle::solid;
    int width = 0;
    Colour colour{}; // pen colour, the colour set, or a text's text colour
    Colour back{};   // a text's back colour
    std::string text;

    bool operator==(const CanvasCall&) const = default;
    // A readable one-line form, e.g. `line (38,357)-(630,357) solid 3 (0,127,0)`.
    std::string describe() const;
};

CanvasCall lineCall(int x1, int y1, int x2, int y2, PenStyle style, int width, Colour colour);
CanvasCall boxCall(int left, int top, int right, int bottom, int width, Colour colour);
CanvasCall frameCall(int x1, int y1, int x2, int y2, int width, Colour colour);
CanvasCall textColourCall(Colour colour);
CanvasCall backColourCall(Colour colour);
CanvasCall textCall(int x, int y, std::string text, Colour textColour,
                    Colour backColour = Colour{192, 192, 192});
CanvasCall bitmapCall(int x, int y, int width, int height);

// Stores every call. Starts, like every canvas, with black text on white.
class RecordingCanvas : public Canvas
{
public:
    void drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                  Colour colour) override;
    void drawBox(int left, int top, int right, int bottom, int width, Colour colour) override;
    void drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour) override;
    void setTextColour(Colour colour) override;
    void setBackColour(Colour colour) override;
    void drawText(int x, int y, std::string_view text, int count) override;
    void drawBitmap(int x, int y, const QImage& bitmap) override;
    using Canvas::drawText;

    const std::vector<CanvasCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // The calls that follow are those of a new canvas, which draws black text on white again;
    // the calls recorded so far stay.
    void beginCanvas();

private:
    std::vector<CanvasCall> calls_;
    Colour textColour_ = Colour{0, 0, 0};
    Colour backColour_ = Colour{255, 255, 255};
};

// Forwards every call to two canvases: a window's surface and a test's recorder.
class TeeCanvas : public Canvas
{
public:
    TeeCanvas(Canvas& first, Canvas& second) : first(first), second(second) {}
    // A tee onto a recorder shadows a new canvas, so the recorder starts again with black text
    // on white, as that canvas does, however many canvases it has recorded before.
    TeeCanvas(Canvas& first, RecordingCanvas& second);
    void drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                  Colour colour) override;
    void drawBox(int left, int top, int right, int bottom, int width, Colour colour) override;
    void drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour) override;
    void setTextColour(Colour colour) override;
    void setBackColour(Colour colour) override;
    void drawText(int x, int y, std::string_view text, int count) override;
    void drawBitmap(int x, int y, const QImage& bitmap) override;
    using Canvas::drawText;

private:
    Canvas& first;
    Canvas& second;
};

} // namespace lotto
