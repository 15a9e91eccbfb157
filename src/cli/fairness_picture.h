#pragma once

#include "core/fairness_analysis.h"

#include <QImage>

namespace lotto {

class Canvas;

// The picture of the fairness report: the 48 counts as bars against the expected count (a
// solid black line), between the dotted green lines of the band that a fair draw keeps 95 %
// of the counts in; a bar outside the band is red, the others dark blue. No texts: the report
// names the figures.
//
// Layout, in pixels of a 640 x 480 picture on light grey: the scale runs from 0 at y 440 up to
// `fairnessPictureTop` at y 40, a count c at y 440 - round(400 c / top). Number i's bar is the
// frame from x 32 + 12 (i - 1) to 8 pixels right of it, from its count's y down to 440. The
// axes are a black frame (28, 40)-(612, 440); below it a tick of 6 pixels at the middle of
// every eighth bar, 8, 16, .., 48.
inline constexpr int fairnessPictureWidth = 640;
inline constexpr int fairnessPictureHeight = 480;
// The top of the scale: the least multiple of 5 at or above 1.1 times the largest of the
// counts, the band's top and the expected count, and at least 5.
int fairnessPictureTop(const FairnessReport& report);

void drawFairnessPicture(Canvas& canvas, const FairnessReport& report);

// The picture drawn by the program's own surface canvas. Needs a QGuiApplication.
QImage fairnessPicture(const FairnessReport& report);

} // namespace lotto
