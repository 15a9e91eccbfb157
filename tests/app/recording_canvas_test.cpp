// The recorder the window tests read: what it keeps of a text, the colours it keeps with it, the
// tee that shadows a window's surface, and the messages of the call assertions.
#include "app/recording_canvas.h"
#include "support/canvas_assert.h"

#include <QImage>
#include <gtest/gtest.h>

namespace lotto {
namespace {

using colours::black;
using colours::lightGrey;
using colours::red;
using colours::white;
using colours::yellow;

TEST(RecordingCanvas, KeepsTheCharactersDrawnWithTheColoursInForce)
{
    RecordingCanvas canvas;
    canvas.drawText(1, 2, "scale");
    canvas.setTextColour(yellow);
    canvas.setBackColour(lightGrey);
    // The count cuts the text to its first two characters, "48". A count beyond the end, such as
    // 99 below, keeps the whole text, and zero or a negative count keeps none of it.
    canvas.drawText(3, 4, "48 Draws", 2);
    canvas.drawText(5, 6, " 7", 99);
    canvas.drawText(7, 8, "lost", 0);
    canvas.drawText(9, 10, "lost", -3);
    // The extra parentheses keep the commas between the braces from being read as separators of
    // macro arguments. Where textCall gets no back colour it means light grey, so the first text
    // has to name white.
    EXPECT_CALLS((std::vector<CanvasCall>{
                     textCall(1, 2, "scale", black, white),
                     textColourCall(yellow),
                     backColourCall(lightGrey),
                     textCall(3, 4, "48", yellow),
                     textCall(5, 6, " 7", yellow),
                     // Calls that draw nothing are kept: the window made them.
                     textCall(7, 8, "", yellow),
                     textCall(9, 10, "", yellow),
                 }),
                 canvas.calls());
}

TEST(RecordingCanvas, KeepsEveryDrawingCallAsMade)
{
    RecordingCanvas canvas;
    canvas.drawLine(8, 58, 610, 58, PenStyle::dot, 1, yellow);
    canvas.drawBox(1, 1, 637, 439, 3, red);
    canvas.drawFrame(1, 1, 636, 438, 3, red);
    // Only the position and size of a bitmap are recorded, so the image needs no defined pixels
    // here.
    canvas.drawBitmap(245, 30, QImage(149, 170, QImage::Format_RGB32));
    EXPECT_CALLS((std::vector<CanvasCall>{
                     lineCall(8, 58, 610, 58, PenStyle::dot, 1, yellow),
                     boxCall(1, 1, 637, 439, 3, red),
                     frameCall(1, 1, 636, 438, 3, red),
                     bitmapCall(245, 30, 149, 170),
                 }),
                 canvas.calls());
}

// A window draws through a tee onto its surface and the test's recorder; the recorder outlives
// many such canvases, yet each starts black on white like the surface canvas it shadows.
TEST(TeeCanvas, ForwardsEveryCallAndRecordsEachCanvasFromBlackOnWhite)
{
    // Declared outside the block because it must outlive the first tee and then serve the second.
    RecordingCanvas recorder;
    {
        RecordingCanvas surface;
        TeeCanvas tee(surface, recorder);
        // These colours also set up the second half: the recorder is left at red on light grey
        // when the first tee goes.
        tee.setTextColour(red);
        tee.setBackColour(lightGrey);
        tee.drawText(1, 1, "first");
        tee.drawLine(0, 0, 5, 5, PenStyle::solid, 2, red);
        tee.drawBox(0, 0, 5, 5, 1, red);
        tee.drawFrame(0, 0, 5, 5, 1, red);
        tee.drawBitmap(2, 2, QImage(3, 4, QImage::Format_RGB32));
        // Both sides must hold the same calls in the same order, the two colour changes included.
        EXPECT_CALLS(recorder.calls(), surface.calls());
    }
    RecordingCanvas nextSurface;
    TeeCanvas next(nextSurface, recorder);
    // Cleared only once the second tee exists, so the expected list holds nothing but the text.
    // That text must be black on white although the recorder last saw red on light grey.
    recorder.clear();
    next.drawText(2, 2, "next", 2);
    EXPECT_CALLS((std::vector<CanvasCall>{textCall(2, 2, "ne", black, white)}), recorder.calls());
}

TEST(CanvasCall, DescribesBlanksAndColours)
{
    // The expected strings are exact because failure messages are built from them. Texts stand in
    // quotes so that a trailing blank shows, and a quote or control character inside is escaped.
    EXPECT_EQ(lineCall(38, 357, 630, 357, PenStyle::solid, 3, {0, 127, 0}).describe(),
              "line (38,357)-(630,357) solid 3 (0,127,0)");
    EXPECT_EQ(textCall(613, 40, "+ 1 ", {0, 0, 255}).describe(),
              "text (613,40) \"+ 1 \" (0,0,255) on (192,192,192)");
    EXPECT_EQ(textCall(0, 0, "a\"b\x01", black, white).describe(),
              "text (0,0) \"a\\\"b\\x01\" (0,0,0) on (255,255,255)");
}

// The tests below rely on the positions: #2 and #3 are the two texts and #4 is the line. Adding or
// moving a call means adjusting the numbers they look for.
std::vector<CanvasCall> someCalls()
{
    return {backColourCall(lightGrey), boxCall(1, 1, 637, 439, 3, red),
            textCall(10, 20, " 5", yellow), textCall(30, 20, "48", yellow),
            lineCall(0, 0, 9, 0, PenStyle::solid, 1, red)};
}

TEST(CallAssertions, SameCallsShowsBothListsAroundTheFirstDifference)
{
    EXPECT_TRUE(testing::sameCalls(someCalls(), someCalls()));

    std::vector<CanvasCall> actual = someCalls();
    // Changes just one field of call #3, so the calls before it still match and the report has to
    // point at #3.
    actual[3].text = "47";
    const ::testing::AssertionResult result = testing::sameCalls(someCalls(), actual);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("#3"), std::string::npos) << message;
    // The arrow must mark the same position in both lists, once with the expected "48" and once
    // with the actual "47".
    EXPECT_NE(message.find("-> #3 text (30,20) \"48\""), std::string::npos) << message;
    EXPECT_NE(message.find("-> #3 text (30,20) \"47\""), std::string::npos) << message;
}

TEST(CallAssertions, SameCallsReportsAMissingOrExtraCall)
{
    std::vector<CanvasCall> shorter = someCalls();
    // Removes call #4, so the shorter list has nothing to show there and the report says (none).
    shorter.pop_back();
    const ::testing::AssertionResult missing = testing::sameCalls(someCalls(), shorter);
    ASSERT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("-> #4 (none)"), std::string::npos)
        << missing.message();
    // With the arguments swapped, the longer list is the actual one: an extra call fails just as a
    // missing one does.
    EXPECT_FALSE(testing::sameCalls(shorter, someCalls()));
}

TEST(CallAssertions, ContainsCallsWantsOneUnbrokenRun)
{
    // The two neighbouring texts of someCalls(), at #2 and #3.
    const std::vector<CanvasCall> run = {textCall(10, 20, " 5", yellow),
                                         textCall(30, 20, "48", yellow)};
    EXPECT_TRUE(testing::containsCalls(run, someCalls()));
    // An empty run counts as contained in any list.
    EXPECT_TRUE(testing::containsCalls({}, someCalls()));

    std::vector<CanvasCall> broken = someCalls();
    // Lands between the two texts: the first stays at #2, the colour change becomes #3 and the
    // second text moves to #4. Both calls of the run are still there in order, but no longer
    // adjacent.
    broken.insert(broken.begin() + 3, textColourCall(red));
    const ::testing::AssertionResult result = testing::containsCalls(run, broken);
    ASSERT_FALSE(result);
    // The nearest miss: the run's first call matched at #2, its second did not follow.
    EXPECT_NE(std::string(result.message()).find("from #2"), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find("-> #3 textColour (255,0,0)"), std::string::npos)
        << result.message();

    // Here not even the first call of the run matches anywhere.
    EXPECT_FALSE(testing::containsCalls({textCall(0, 0, "never", yellow)}, someCalls()));
}

} // namespace
} // namespace lotto
