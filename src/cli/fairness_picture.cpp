/*
 * Paints the counts of a fairness report as bars on any canvas, and wraps that drawing to give an
 * image. The top of the scale is worked out from the report first and goes into every height, so
 * bars, band and expected line share one scale. The expected line is drawn last, so it stays
 * visible across the bars.
 */
#include "fairness_picture.h"

#include "app/canvas.h"
#include "app/surface_canvas.h"

#include <algorithm>
#include <cmath>

namespace lotto {

namespace {

constexpr int scaleBottom = 440;
constexpr int scaleTop = 40;
constexpr int firstBar = 32;
constexpr int barStep = 12;
constexpr int barWidth = 9;

int heightOf(double value, int top)
{
    // y grows downwards, so a larger value gives a smaller y. With top 35, a count of 14 lies 400
    // * 14 / 35 = 160 pixels above the bottom, at y 280. `top` must not be 0.
    return scaleBottom - static_cast<int>(std::lround(value * (scaleBottom - scaleTop) / top));
}

} // namespace

int fairnessPictureTop(const FairnessReport& report)
{
    double largest = std::max<double>(report.band.high, report.expectedCount);
    for (const NumberFairness& figures : report.numbers)
        largest = std::max<double>(largest, figures.count);
    // The 1e-9 absorbs rounding error: 1.1 * 50 comes out a hair above 55 in binary, and without
    // it the scale would end at 60 instead of 55.
    const int top = static_cast<int>(std::ceil(1.1 * largest / 5 - 1e-9)) * 5;
    // A report whose figures are all 0 would give a top of 0, by which heightOf divides.
    return std::max(top, 5);
}

void drawFairnessPicture(Canvas& canvas, const FairnessReport& report)
{
    const int top = fairnessPictureTop(report);
    const int left = firstBar - 4, right = firstBar + barStep * highestNumber;
    canvas.drawFrame(left, scaleTop, right, scaleBottom, 1, colours::black);
    for (int number = 8; number <= highestNumber; number += 8) {
        const int x = firstBar + barStep * (number - 1) + barWidth / 2;
        canvas.drawLine(x, scaleBottom + 1, x, scaleBottom + 7, PenStyle::solid, 1, colours::black);
    }
    for (const int count : {report.band.low, report.band.high}) {
        const int y = heightOf(count, top);
        canvas.drawLine(left + 1, y, right, y, PenStyle::dot, 1, colours::darkGreen);
    }
    for (int i = 0; i < highestNumber; ++i) {
        const int count = report.numbers[static_cast<std::size_t>(i)].count;
        // Both ends belong to the band: a count equal to `low` or `high` is not outside.
        const bool outside = count < report.band.low || count > report.band.high;
        const int x = firstBar + barStep * i;
        canvas.drawFrame(x, heightOf(count, top), x + barWidth - 1, scaleBottom, 1,
                         outside ? colours::red : colours::darkBlue);
    }
    const int expected = heightOf(report.expectedCount, top);
    canvas.drawLine(left + 1, expected, right, expected, PenStyle::solid, 1, colours::black);
}

QImage fairnessPicture(const FairnessReport& report)
{
    QImage surface(fairnessPictureWidth, fairnessPictureHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    surface.fill(QColor(colours::lightGrey.red, colours::lightGrey.green, colours::lightGrey.blue));
    SurfaceCanvas canvas(surface);
    drawFairnessPicture(canvas, report);
    return surface;
}

} // namespace lotto
