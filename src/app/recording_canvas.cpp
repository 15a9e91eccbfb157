/*
 * Turns drawing calls into records that can be compared and printed, and passes calls on to two
 * canvases at once. The recorder makes its records with the same free builder functions that
 * callers can use for expected calls, so both sides fill the same fields and compare with ==.
 * Colour settings are recorded and also remembered, because a later text record carries the
 * colours in force. The tee hands a call to its first canvas and then, with the same arguments, to
 * its second; built on a recorder, it first resets those remembered colours.
 */
#include "recording_canvas.h"

#include <QImage>
#include <algorithm>
#include <cstdio>

namespace lotto {

namespace {

std::string point(int x, int y)
{
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

std::string colourText(Colour colour)
{
    return "(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

// The text in double quotes, so that its leading and trailing blanks show.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        // Plain char may be signed: without the cast a byte such as 0xe9 could be negative, pass
        // the < 0x20 test and print as \xffffffe9, cut short by the buffer.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Room for the backslash, the x, two hex digits and the closing null. Bytes are
            // escaped one by one, so a two-byte UTF-8 character shows as two escapes.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

} // namespace

std::string CanvasCall::describe() const
{
    switch (op) {
    case Op::line:
        return "line " + point(x1, y1) + "-" + point(x2, y2) + " " +
               (style == PenStyle::dot ? "dot " : "solid ") + std::to_string(width) + " " +
               colourText(colour);
    // Boxes and frames print no pen style. Records that differ only in style are unequal under ==
    // yet read the same here.
    case Op::box:
        return "box " + point(x1, y1) + "-" + point(x2, y2) + " " + std::to_string(width) + " " +
               colourText(colour);
    case Op::frame:
        return "frame " + point(x1, y1) + "-" + point(x2, y2) + " " + std::to_string(width) + " " +
               colourText(colour);
    case Op::textColour:
        return "textColour " + colourText(colour);
    case Op::backColour:
        return "backColour " + colourText(colour);
    case Op::text:
        return "text " + point(x1, y1) + " " + quoted(text) + " " + colourText(colour) + " on " +
               colourText(back);
    case Op::bitmap:
        return "bitmap " + point(x1, y1) + " " + std::to_string(x2) + "x" + std::to_string(y2);
    }
    // Reached only when op holds a value outside the enumerators; the switch has no default.
    return "unknown call";
}

// Fields not set here keep their defaults, which matters because == compares them too, back and
// text included.
CanvasCall lineCall(int x1, int y1, int x2, int y2, PenStyle style, int width, Colour colour)
{
    CanvasCall call;
    call.op = CanvasCall::Op::line;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.style = style;
    call.width = width;
    call.colour = colour;
    return call;
}

CanvasCall boxCall(int left, int top, int right, int bottom, int width, Colour colour)
{
    // Goes through lineCall so that the corners land in the same fields; only the op differs.
    CanvasCall call = lineCall(left, top, right, bottom, PenStyle::solid, width, colour);
    call.op = CanvasCall::Op::box;
    return call;
}

CanvasCall frameCall(int x1, int y1, int x2, int y2, int width, Colour colour)
{
    CanvasCall call = lineCall(x1, y1, x2, y2, PenStyle::solid, width, colour);
    call.op = CanvasCall::Op::frame;
    return call;
}

CanvasCall textColourCall(Colour colour)
{
    CanvasCall call;
    call.op = CanvasCall::Op::textColour;
    call.colour = colour;
    return call;
}

CanvasCall backColourCall(Colour colour)
{
    CanvasCall call;
    call.op = CanvasCall::Op::backColour;
    call.colour = colour;
    return call;
}

CanvasCall textCall(int x, int y, std::string text, Colour textColour, Colour backColour)
{
    CanvasCall call;
    call.op = CanvasCall::Op::text;
    call.x1 = x;
    call.y1 = y;
    call.colour = textColour;
    call.back = backColour;
    call.text = std::move(text);
    return call;
}

// The size travels in x2 and y2 and no pixels are kept, so different pictures of equal size at the
// same place compare equal.
CanvasCall bitmapCall(int x, int y, int width, int height)
{
    CanvasCall call;
    call.op = CanvasCall::Op::bitmap;
    call.x1 = x;
    call.y1 = y;
    call.x2 = width;
    call.y2 = height;
    return call;
}

// Sets the colours directly instead of through the setters, so no colour call appears in the
// record.
void RecordingCanvas::beginCanvas()
{
    textColour_ = colours::black;
    backColour_ = colours::white;
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                               Colour colour)
{
    calls_.push_back(lineCall(x1, y1, x2, y2, style, width, colour));
}

void RecordingCanvas::drawBox(int left, int top, int right, int bottom, int width, Colour colour)
{
    calls_.push_back(boxCall(left, top, right, bottom, width, colour));
}

void RecordingCanvas::drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour)
{
    calls_.push_back(frameCall(x1, y1, x2, y2, width, colour));
}

void RecordingCanvas::setTextColour(Colour colour)
{
    textColour_ = colour;
    calls_.push_back(textColourCall(colour));
}

void RecordingCanvas::setBackColour(Colour colour)
{
    backColour_ = colour;
    calls_.push_back(backColourCall(colour));
}

// A negative count becomes 0 before the cast, which would otherwise turn it into a huge number.
// For "Draws", count 3 records "Dra", 9 records all five characters and -1 records an empty text.
void RecordingCanvas::drawText(int x, int y, std::string_view text, int count)
{
    // A call that draws no character is still a call the window made: it is kept, with an
    // empty text, so that a test sees it.
    const std::size_t shown = std::min(static_cast<std::size_t>(std::max(count, 0)), text.size());
    calls_.push_back(textCall(x, y, std::string(text.substr(0, shown)), textColour_, backColour_));
}

void RecordingCanvas::drawBitmap(int x, int y, const QImage& bitmap)
{
    calls_.push_back(bitmapCall(x, y, bitmap.width(), bitmap.height()));
}

// In the body, second is the parameter, not the member of the same name; the member is a plain
// Canvas, which does not offer beginCanvas to this class.
TeeCanvas::TeeCanvas(Canvas& first, RecordingCanvas& second) : first(first), second(second)
{
    second.beginCanvas();
}

void TeeCanvas::drawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Colour colour)
{
    first.drawLine(x1, y1, x2, y2, style, width, colour);
    second.drawLine(x1, y1, x2, y2, style, width, colour);
}

void TeeCanvas::drawBox(int left, int top, int right, int bottom, int width, Colour colour)
{
    first.drawBox(left, top, right, bottom, width, colour);
    second.drawBox(left, top, right, bottom, width, colour);
}

void TeeCanvas::drawFrame(int x1, int y1, int x2, int y2, int width, Colour colour)
{
    first.drawFrame(x1, y1, x2, y2, width, colour);
    second.drawFrame(x1, y1, x2, y2, width, colour);
}

void TeeCanvas::setTextColour(Colour colour)
{
    first.setTextColour(colour);
    second.setTextColour(colour);
}

void TeeCanvas::setBackColour(Colour colour)
{
    first.setBackColour(colour);
    second.setBackColour(colour);
}

void TeeCanvas::drawText(int x, int y, std::string_view text, int count)
{
    first.drawText(x, y, text, count);
    second.drawText(x, y, text, count);
}

void TeeCanvas::drawBitmap(int x, int y, const QImage& bitmap)
{
    first.drawBitmap(x, y, bitmap);
    second.drawBitmap(x, y, bitmap);
}

} // namespace lotto
