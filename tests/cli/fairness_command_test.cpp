/*
 * Checks the fairness report's picture and the command that prints it. The picture tests call the
 * library directly and compare its image with one drawn by hand here, or its scale with worked
 * values. The command tests run the real program and compare its output with what the same library
 * functions return in this process, so they show that the command passes its options on and adds
 * nothing of its own. The two kinds of test share the pixel comparison, which names the first
 * pixel that is wrong.
 */
#include "cli/command_process.h"
#include "cli/fairness_picture.h"
#include "core/colour.h"
#include "core/fairness_analysis.h"
#include "support/draw_test_support.h"

#include <QImage>
#include <gmock/gmock.h>

namespace lotto {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The first pixel at which two pictures differ, or "" when they are the same.
std::string firstDifference(const QImage& actual, const QImage& expected)
{
    // The loops below take their bounds from `expected`, so different sizes must end here, or
    // `actual` could be read outside its pixels.
    if (actual.size() != expected.size())
        return "sizes differ";
    // Rows are the outer loop, so the pixel named is the leftmost wrong one in the topmost wrong
    // row.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return "(" + std::to_string(x) + "," + std::to_string(y) +
                       "): " + QColor(actual.pixel(x, y)).name().toStdString() + " where " +
                       QColor(expected.pixel(x, y)).name().toStdString() + " belongs";
    return "";
}

// The picture of three draws, pixel by pixel as its layout says: the scale's top is 5 (1.1
// times the count 3 of number 1, up to a multiple of 5), so a count c stands at y 440 - 80 c.
QImage expectedPictureOfThreeDraws()
{
    QImage image(640, 480, QImage::Format_RGB32);
    // A new QImage holds uninitialized pixels, so the background must be filled before anything is
    // drawn.
    image.fill(QColor(192, 192, 192));
    const auto set = [&image](int x, int y, QColor colour) { image.setPixel(x, y, colour.rgb()); };
    const QColor black(0, 0, 0), green(0, 127, 0), blue(0, 0, 127), red(255, 0, 0);
    const auto frame = [&](int x1, int y1, int x2, int y2, QColor colour) {
        for (int x = x1; x <= x2; ++x)
            set(x, y1, colour), set(x, y2, colour);
        for (int y = y1; y <= y2; ++y)
            set(x1, y, colour), set(x2, y, colour);
    };
    // The drawing order matters from here on, because later shapes overwrite earlier ones: frame,
    // ticks, band, bars, then the expected line across the bars.
    frame(28, 40, 608, 440, black);
    for (int number = 8; number <= 48; number += 8)
        for (int y = 441; y < 447; ++y)
            set(32 + 12 * (number - 1) + 4, y, black);
    // The band of Binomial(3, 1/8): counts 0 to 2, dotted.
    for (int x = 29; x < 608; x += 2)
        set(x, 440, green), set(x, 280, green);
    // Number 1 is in three draws, number 2 in two, and 3 to 15 in one each: 3 + 2 + 13 = 18, which
    // is three draws of six.
    const int counts[] = {3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 48; ++i) {
        const int count = i < 15 ? counts[i] : 0;
        // A count of 3 gives a bar from y 200 to 440, red because it lies above the band's 2. A
        // count of 0 shrinks to a blue line at y 440, over the band's dots.
        frame(32 + 12 * i, 440 - 80 * count, 32 + 12 * i + 8, 440, count > 2 ? red : blue);
    }
    // The expected count 0.375 at 440 - 30.
    for (int x = 29; x < 608; ++x)
        set(x, 410, black);
    return image;
}

TEST(FairnessPicture, ThreeDrawsPixelForPixel)
{
    // The empty Draw{} stands for a week without a draw. It must not count as a fourth draw, or
    // the expected count would be 4 * 6 / 48 = 0.5 instead of 0.375.
    const std::vector<Draw> draws = {makeDraw({1, 2, 3, 4, 5, 6}), makeDraw({1, 2, 7, 8, 9, 10}),
                                     Draw{}, makeDraw({1, 11, 12, 13, 14, 15})};
    const FairnessReport report = fairnessReport(DrawHistory(draws), 0, 1LL << 40);
    EXPECT_EQ(fairnessPictureTop(report), 5);
    EXPECT_EQ(firstDifference(fairnessPicture(report), expectedPictureOfThreeDraws()), "");
}

TEST(FairnessPicture, TheScaleReachesAboveEveryCountAndTheBand)
{
    FairnessReport report;
    const struct
    {
        int count, bandHigh;
        double expected;
        int top;
    } cases[] = {
        {0, 0, 0, 5}, {3, 2, 0.375, 5}, {5, 2, 1, 10}, {56, 57, 44.25, 65}, {9, 60, 3, 70}};
    // The largest of the three values sets the scale: a band high of 57 gives 62.7 and so 65, and
    // a count of 5 gives 5.5 and so 10. All zeros still give 5, so the scale has a height.
    for (const auto& c : cases) {
        report.numbers[20].count = c.count;
        report.band.high = c.bandHigh;
        report.expectedCount = c.expected;
        EXPECT_EQ(fairnessPictureTop(report), c.top) << c.count << " " << c.bandHigh;
    }
}

// Adds nothing to the base, but gives these tests a suite name of their own.
class FairnessCommandTest : public CommandProcessTest
{
};

// The command prints the report of the history the program starts with, the same for the same
// seed on every run, and draws the picture of that report.
TEST_F(FairnessCommandTest, ReportsTheKnownHistoryAndDrawsItsPicture)
{
    const FairnessReport report = fairnessReport(builtInHistory(), 0, 1LL << 40);
    const Finished text = run({"fairness"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, fairnessText(report));
    const Finished json = run({"fairness", "--json"});
    EXPECT_EQ(json.out, fairnessJson(report, true));

    const QString picture = home.filePath("counts.png");
    const Finished drawn = run({"fairness", "--picture", picture});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.out, text.out);
    QImage image(picture);
    ASSERT_FALSE(image.isNull());
    // A picture read from a file may come back in another pixel format, so it is brought to the
    // one used for drawing before the comparison.
    EXPECT_EQ(firstDifference(image.convertToFormat(QImage::Format_RGB32), fairnessPicture(report)),
              "");
}

TEST_F(FairnessCommandTest, RangesSeedsAndMistakes)
{
    // The last day belongs to the range: 1996-12-28 is itself a draw, 51 weeks after 1996-01-06,
    // which makes 52.
    const Finished year = run({"fairness", "--since", "1996-01-01", "--until", "1996-12-28"});
    EXPECT_THAT(year.out, StartsWith("Fairness of 52 draws, 1996-01-06 to 1996-12-28\n"));
    const Finished simulated = run({"fairness", "--simulate", "--seed", "5"});
    EXPECT_THAT(simulated.out, HasSubstr("  Simulated over 10000 fair histories (seed 5): "));
    EXPECT_EQ(run({"fairness", "--simulate", "--seed", "5"}).out, simulated.out);
    EXPECT_THAT(run({"fairness", "--simulate"}).out, HasSubstr("(seed 648)"));

    // These are mistakes in the command line and end with 2; a picture that cannot be written,
    // further down, ends with 1.
    const struct
    {
        QStringList arguments;
        const char* message;
    } mistakes[] = {
        {{"fairness", "--since", "1996-02-30"}, "\"1996-02-30\" is not a date YYYY-MM-DD"},
        {{"fairness", "--until", "soon"}, "\"soon\" is not a date YYYY-MM-DD"},
        {{"fairness", "--seed", "-1"}, "the seed must be a whole number"},
        {{"fairness", "12"}, "fairness takes no arguments"},
        {{"fairness", "--picture", ""}, "the picture file has no name"},
    };
    for (const auto& m : mistakes) {
        const Finished refused = run(m.arguments);
        EXPECT_EQ(refused.exitCode, 2) << m.message;
        EXPECT_THAT(refused.err, HasSubstr(m.message));
    }
    const Finished unwritable =
        run({"fairness", "--picture", home.filePath("no/such/folder/counts.png")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_THAT(unwritable.err, StartsWith("lotto648 fairness: "));
}

} // namespace
} // namespace lotto
