/*
 * Checks the CSV form of a draw history: which texts readDrawCsv accepts, what it reports about
 * the others, and that the output of writeDrawCsv reads back to the same draws. The table tests
 * feed each named text to the reader and compare the draws or the place and wording of the error.
 * Many texts are joined from the shared header and week lines, so that a case departs from a valid
 * file only where it means to. The last test hands readDrawLine one line already split into fields
 * and expects the rules of a file's line.
 */
#include "data/draw_csv.h"
#include "data/draw_history.h"
#include "data/message_text.h"
#include "support/draw_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace lotto {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string header = "date,n1,n2,n3,n4,n5,n6\n";
// The three dates are Saturdays in a row, counted as weeks 0, 1 and 2. Joined in order they form a
// valid file, while week1 + week3 leaves out 1990-05-12 and breaks the date rule. Each string
// carries its own newline, so they can be joined as they are.
const std::string week1 = "1990-05-05,12,15,19,24,28,30\n";
const std::string week2 = "1990-05-12,2,3,4,12,34,42\n";
const std::string week3 = "1990-05-19,5,8,9,17,32,37\n";

TEST(DrawCsv, RejectsMalformedTextAndLoadsNothing)
{
    const struct
    {
        const char* name;
        std::string text;
        int line;
        // A part of the expected message, enough to tell which rule refused the text. A date can
        // break several rules, so the wording shows that the right one answered.
        std::string reason;
    } cases[] = {
        {"empty text", "", 1, "header"},
        {"header missing", week1 + week2, 1, "header"},
        {"header with a column short", "date,n1,n2,n3,n4,n5\n" + week1, 1, "header"},
        {"header with blanks", "date, n1, n2, n3, n4, n5, n6\n" + week1, 1, "header"},
        {"five numbers", header + week1 + "1990-05-12,2,3,4,12,34\n", 3, "found 6 fields"},
        {"seven numbers", header + week1 + "1990-05-12,2,3,4,12,34,42,43\n", 3, "found 8 fields"},
        {"first date wrong", header + week2, 2, "must be 1990-05-05, not 1990-05-12"},
        {"week skipped", header + week1 + week2 + "1990-05-26,5,8,9,17,32,37\n", 4,
         "the date 1990-05-26 is not the Saturday after 1990-05-12"},
        {"week repeated", header + week1 + week1, 3,
         "the date 1990-05-05 is not the Saturday after 1990-05-05"},
        {"day after the Saturday", header + week1 + "1990-05-13,2,3,4,12,34,42\n", 3,
         "not the Saturday after 1990-05-05"},
        {"month without leading zero", header + week1 + "1990-5-12,2,3,4,12,34,42\n", 3,
         "\"1990-5-12\" is not a date"},
        {"day that does not exist", header + week1 + "1990-02-30,2,3,4,12,34,42\n", 3,
         "\"1990-02-30\" is not a date"},
        {"date in another form", header + "05/05/1990,12,15,19,24,28,30\n", 2, "is not a date"},
        {"number 49", header + week1 + "1990-05-12,2,3,4,12,34,49\n", 3,
         "\"49\" is not a number from 0 to 48"},
        {"number -1", header + week1 + "1990-05-12,-1,3,4,12,34,42\n", 3,
         "\"-1\" is not a number from 0 to 48"},
        {"non-numeric", header + week1 + "1990-05-12,2,three,4,12,34,42\n", 3,
         "\"three\" is not a number"},
        {"empty number", header + week1 + "1990-05-12,2,,4,12,34,42\n", 3, "\"\" is not a number"},
        {"blank before a number", header + week1 + "1990-05-12,2, 3,4,12,34,42\n", 3,
         "\" 3\" is not a number"},
        {"three digits", header + week1 + "1990-05-12,2,003,4,12,34,42\n", 3,
         "\"003\" is not a number"},
        {"repeated number", header + week1 + "1990-05-12,2,3,12,12,34,42\n", 3,
         "the number 12 appears twice"},
        {"partly empty draw", header + week1 + "1990-05-12,0,0,0,0,0,42\n", 3, "partly empty"},
        {"blank line in the middle", header + week1 + "\n" + week2, 3, "empty"},
        {"blank line at the end", header + week1 + week2 + "\n", 4, "empty"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, which would otherwise show only the shared
        // lines of the loop.
        SCOPED_TRACE(c.name);
        const CsvReadResult result = readDrawCsv(c.text);
        EXPECT_FALSE(result.ok());
        EXPECT_THAT(result.draws, IsEmpty());
        EXPECT_EQ(result.errorLine, c.line);
        // The error is the reason with its place in front, so a caller can show it alone or word
        // the place itself from errorLine and reason.
        EXPECT_EQ(result.error, "line " + std::to_string(c.line) + ": " + result.reason);
        EXPECT_THAT(result.reason, HasSubstr(c.reason));
    }
}

TEST(DrawCsv, RejectsMoreWeeksThanTheHistoryCanHold)
{
    const int maximum = DrawHistory::maximumDrawCount();
    // The limit is inclusive: a file with exactly the maximum number of draws still loads in full.
    EXPECT_EQ(readDrawCsv(writeDrawCsv(generatedDraws(maximum))).draws.size(),
              static_cast<std::size_t>(maximum));

    const CsvReadResult result = readDrawCsv(writeDrawCsv(generatedDraws(maximum + 1)));
    EXPECT_THAT(result.draws, IsEmpty());
    EXPECT_EQ(result.errorLine, maximum + 2);
    EXPECT_THAT(result.error, HasSubstr("at most 4681 draws"));
}

TEST(DrawCsv, AcceptsTheUsualVariations)
{
    // The draw of week1, which several of the cases below expect.
    const Draw first = makeDraw({12, 15, 19, 24, 28, 30});
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // after it: joined to the word date, the last escape would swallow the d and the a.
    const struct
    {
        const char* name;
        std::string text;
        std::vector<Draw> draws;
    } cases[] = {
        {"header only", header, {}},
        {"no newline at the end", header + week1.substr(0, week1.size() - 1), {first}},
        {"Windows line ends",
         "date,n1,n2,n3,n4,n5,n6\r\n1990-05-05,12,15,19,24,28,30\r\n",
         {first}},
        {"byte order mark and Windows line ends, as spreadsheets save",
         "\xEF\xBB\xBF"
         "date,n1,n2,n3,n4,n5,n6\r\n1990-05-05,12,15,19,24,28,30\r\n",
         {first}},
        {"week without a draw", header + "1990-05-05,0,0,0,0,0,0\n", {Draw{}}},
        {"numbers in stored order",
         header + "1990-05-05,13,38,4,19,21,16\n",
         {makeDraw({13, 38, 4, 19, 21, 16})}},
        {"leading zero", header + "1990-05-05,01,02,03,04,05,06\n", {makeDraw({1, 2, 3, 4, 5, 6})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReadResult result = readDrawCsv(c.text);
        EXPECT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.draws, c.draws);
    }
}

TEST(DrawCsv, WritesOneLinePerSaturdayInStoredOrder)
{
    // The writer gets no dates: a draw's place in the vector decides its Saturday, so the first is
    // written as 1990-05-05 and the next as 1990-05-12.
    EXPECT_EQ(writeDrawCsv({makeDraw({12, 15, 19, 24, 28, 30}), makeDraw({2, 3, 4, 12, 34, 42}),
                            makeDraw({5, 8, 9, 17, 32, 37})}),
              header + week1 + week2 + week3);
    // An empty draw is written as six zeros and still uses up its week, and numbers are not sorted
    // on the way out.
    EXPECT_EQ(writeDrawCsv({Draw{}, makeDraw({13, 38, 4, 19, 21, 16})}),
              header + "1990-05-05,0,0,0,0,0,0\n1990-05-12,13,38,4,19,21,16\n");
}

TEST(DrawCsv, RoundTrip)
{
    const DrawHistory builtIn = builtInHistory();
    std::vector<Draw> draws;
    for (int i = 0; i < builtIn.drawCount(); ++i)
        draws.push_back(builtIn.drawAt(i));
    // Past the year 2000 and the ends of months and years.
    const std::vector<Draw> generated = generatedDraws(DrawHistory::maximumDrawCount());
    // The empty vector is the smallest case: it is written as a header alone and must read back as
    // no draws without an error.
    for (const std::vector<Draw>& original : {draws, generated, std::vector<Draw>{}}) {
        const CsvReadResult result = readDrawCsv(writeDrawCsv(original));
        EXPECT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.draws, original);
    }
}

TEST(DrawCsv, MessagesShowTheFilesBytesEscapedAndCut)
{
    // Far longer than a message should be, to show that a field from the file cannot blow up the
    // error text.
    const std::string longField(200000, '7');
    // Each line is put third, after the header and week1, where 1990-05-12 is the date that is
    // due. The carriage return in the second case stands before a comma and not before the
    // newline, so it belongs to the field and is shown. The C1 case splits its literal so that the
    // hex escape does not take in the digit 6.
    const struct
    {
        const char* name;
        std::string line;
        std::string reason;
    } cases[] = {
        {"terminal escape in a date", "\x1b[2J1990-05-12,2,3,4,12,34,42",
         "\"\\x1b[2J1990-05-12\" is not a date of the form YYYY-MM-DD"},
        {"tab and carriage return in a number", "1990-05-12,2,\t3\r,4,12,34,42",
         "\"\\t3\\r\" is not a number from 0 to 48"},
        {"bytes that are not UTF-8", "1990-05-12,2,\xff\xc3,4,12,34,42",
         "\"\\xff\\xc3\" is not a number from 0 to 48"},
        {"a C1 control character",
         "1990-05-12,2,\xc2\x9b"
         "6m,4,12,34,42",
         "\"\\xc2\\x9b6m\" is not a number from 0 to 48"},
        {"letters of other scripts are kept", "1990-05-12,2,\xc3\xa9\xe2\x82\xac,4,12,34,42",
         "\"\xc3\xa9\xe2\x82\xac\" is not a number from 0 to 48"},
        {"a long field is cut", "1990-05-12,2," + longField + ",4,12,34,42",
         "\"" + std::string(40, '7') + "\u2026\" is not a number from 0 to 48"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReadResult result = readDrawCsv(header + week1 + c.line + "\n");
        EXPECT_EQ(result.errorLine, 3);
        EXPECT_EQ(result.reason, c.reason);
    }
    // Text of exactly 40 characters is kept whole with no ellipsis; the cut begins with the first
    // character beyond the limit.
    EXPECT_EQ(printableText(std::string(40, 'x')), std::string(40, 'x'));
    // The limit counts characters and not bytes: three euro signs are nine bytes, and a limit of 2
    // keeps two whole signs, six bytes, before the ellipsis.
    EXPECT_EQ(printableText("\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", 2),
              "\xe2\x82\xac\xe2\x82\xac\u2026");
    EXPECT_EQ(printableText("\xe2\x82", 5), "\\xe2\\x82");          // a sequence cut short
    EXPECT_EQ(printableText("\xed\xa0\x80", 5), "\\xed\\xa0\\x80"); // a surrogate
    // A newline has a short escape of its own, while the delete character 0x7f is shown in hex.
    EXPECT_EQ(printableText("a\nb\x7f", 5), "a\\nb\\x7f");
}

TEST(DrawCsv, AFileOfSomeWeeksStartsOnAnySaturdayOfTheDraws)
{
    const struct
    {
        const char* name;
        std::string text;
        // The week of the first draw line, counted from 1990-05-05 as week 0: a file that starts
        // on 1990-05-12 gives 1. It is 0 for a header alone and for the refused texts here.
        int firstWeek;
        std::size_t draws;
        // Zero stands for a read without an error, which no real line number can be.
        int errorLine;
        std::string reason;
    } cases[] = {
        {"from the first draw", header + week1 + week2, 0, 2, 0, ""},
        {"from the second week", header + week2 + week3, 1, 2, 0, ""},
        {"a header alone", header, 0, 0, 0, ""},
        {"a day that is no Saturday", header + "1990-05-13,2,3,4,12,34,42\n", 0, 0, 2,
         "the date 1990-05-13 is not a Saturday of the draws, which began on 1990-05-05"},
        {"a Saturday before the draws", header + "1990-04-28,2,3,4,12,34,42\n", 0, 0, 2,
         "the date 1990-04-28 is not a Saturday of the draws, which began on 1990-05-05"},
        {"a week left out", header + week1 + week3, 0, 0, 3,
         "the date 1990-05-19 is not the Saturday after 1990-05-05"},
        {"not a date", header + "05/12/1990,2,3,4,12,34,42\n", 0, 0, 2,
         "\"05/12/1990\" is not a date of the form YYYY-MM-DD"},
        {"beyond the history's limit", header + "2500-01-02,1,2,3,4,5,6\n", 0, 0, 2,
         "the history can hold at most 4681 draws"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With anySaturday only the first date is free; the lines after it must still follow week
        // by week. The date in the year 2500 is a Saturday, so it passes that rule and fails on
        // the history's limit.
        const CsvReadResult result = readDrawCsv(c.text, CsvStart::anySaturday);
        EXPECT_EQ(result.firstWeek, c.firstWeek);
        EXPECT_EQ(result.draws.size(), c.draws);
        EXPECT_EQ(result.errorLine, c.errorLine);
        EXPECT_THAT(result.reason, StartsWith(c.reason));
    }
    // A whole history still starts on May 5, 1990.
    EXPECT_EQ(readDrawCsv(header + week2).reason,
              "the first draw's date must be 1990-05-05, not 1990-05-12");
}

TEST(DrawCsv, BuiltInHistoryReads)
{
    const CsvReadResult result = readDrawCsv(builtInDrawCsv());
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.draws.size(), 356u);
}

// One line given as its fields, as the add command hands over its arguments: read by the same
// rules as a file's line, with its week taken from its date unless the week is known.
TEST(DrawCsvLine, ReadsTheFieldsOfOneLineByTheRulesOfAFile)
{
    const struct
    {
        const char* name;
        std::vector<std::string_view> fields;
        // Left empty, the week comes from the date. When given, the date must be that week's
        // Saturday.
        std::optional<int> week;
        // The week is filled in for refused lines too: 356 once the date was good, the asked week
        // if one was given, and 0 where the date gives none. 2080-06-01 would be week 4700 and is
        // reported as the maximum count, 4681.
        int expectedWeek;
        std::string reason; // empty when the line is valid
    } cases[] = {
        {"the first Saturday", {"1990-05-05", "12", "15", "19", "24", "28", "30"}, {}, 0, ""},
        {"the next new week, in typed order",
         {"1997-03-01", "44", "3", "21", "8", "30", "17"},
         {},
         356,
         ""},
        {"six zeros", {"1997-03-01", "0", "0", "0", "0", "0", "0"}, {}, 356, ""},
        {"the week that was asked for", {"1990-05-12", "2", "3", "4", "12", "34", "42"}, 1, 1, ""},
        {"another week than was asked for",
         {"1990-05-19", "2", "3", "4", "12", "34", "42"},
         1,
         1,
         "the date 1990-05-19 is not the Saturday after 1990-05-05"},
        {"not a Saturday",
         {"1997-03-02", "1", "2", "3", "4", "5", "6"},
         {},
         0,
         "the date 1997-03-02 is not a Saturday of the draws, which began on 1990-05-05"},
        {"before the first draw",
         {"1990-04-28", "1", "2", "3", "4", "5", "6"},
         {},
         0,
         "not a Saturday of the draws"},
        {"not a date",
         {"1997-3-1", "1", "2", "3", "4", "5", "6"},
         {},
         0,
         "\"1997-3-1\" is not a date of the form YYYY-MM-DD"},
        {"a field holding a comma",
         {"1997-03-01", "1,2", "3", "4", "5", "6", "7"},
         {},
         356,
         "\"1,2\" is not a number from 0 to 48"},
        {"a number too large",
         {"1997-03-01", "1", "2", "3", "4", "5", "49"},
         {},
         356,
         "\"49\" is not a number from 0 to 48"},
        {"a number twice",
         {"1997-03-01", "1", "2", "3", "4", "5", "5"},
         {},
         356,
         "the number 5 appears twice"},
        {"partly empty", {"1997-03-01", "1", "2", "3", "0", "0", "0"}, {}, 356, "partly empty"},
        {"six fields", {"1997-03-01", "1", "2", "3", "4", "5"}, {}, 356, "found 6 fields"},
        {"beyond what the history holds",
         {"2080-06-01", "1", "2", "3", "4", "5", "6"},
         {},
         DrawHistory::maximumDrawCount(),
         "the history can hold at most"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvLine line = readDrawLine(c.fields, c.week);
        EXPECT_EQ(line.week, c.expectedWeek);
        if (c.reason.empty())
            EXPECT_TRUE(line.ok()) << line.reason;
        else
            EXPECT_THAT(line.reason, HasSubstr(c.reason));
    }
    // This takes the second row by its index, so a row put in before it would change what is read
    // here.
    const CsvLine typed = readDrawLine(cases[1].fields);
    EXPECT_EQ(typed.draw, (Draw{{44, 3, 21, 8, 30, 17}})) << "the fields' order is kept";
}

} // namespace
} // namespace lotto
