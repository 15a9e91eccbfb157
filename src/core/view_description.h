#pragma once

#include "random_picks.h"
#include "session_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace lotto {

class DrawHistory;

// What a window shows, in words and figures, for a screen reader: a few facts (the date, the
// tested number, the numbers of a draw, a message) and the chart or table as rows of cells
// under column headers. Computed by the same analyses as the pictures, never read from them.
struct ViewDescription
{
    std::vector<std::string> facts;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    bool operator==(const ViewDescription&) const = default;
};

// Everything a window's description may read: the history and the session as they are, the
// random pick and the kind of the window described (the date selections share one).
struct DescribedView
{
    const DrawHistory& history;
    const SessionState& session;
    const RandomPicks& picks;
    ViewKind kind;
};

// Each kind's description stands beside its analysis; the window kind table names it.
using ViewDescriber = ViewDescription (*)(const DescribedView& view);

// The description of the window of `kind`, by the describer of its row in the window kind
// table; empty for a kind without one. The conjunction analyzer is described without a pending
// click, the random generator by `picks`.
ViewDescription describeView(const DrawHistory& history, const SessionState& session,
                             const RandomPicks& picks, ViewKind kind);

// The pieces the descriptions share.

// `text` without the blanks that line it up on the screen, which mean nothing when read out:
// none at either end and one between words.
std::string readableText(std::string_view text);
// A figure as drawn, without its blanks and without the braces that set it apart on the screen:
// "{ 0.059%}" is read "0.059%".
std::string readableFigure(std::string_view text);
// A draw's or an entry's six numbers as read out: "3, 9, 17, 26, 38, 44", an empty place as
// "none", and six empty places, a week not yet drawn or entered, as "no numbers yet".
template <typename Numbers> std::string readableNumbers(const Numbers& numbers)
{
    std::string text;
    bool anyNumber = false;
    for (const auto number : numbers) {
        anyNumber = anyNumber || number != 0;
        text += (text.empty() ? "" : ", ") +
                (number == 0 ? std::string("none") : std::to_string(static_cast<int>(number)));
    }
    return anyNumber ? text : "no numbers yet";
}
// "Tested number: 17".
std::string testedNumberFact(const SessionState& session);
// The columns "Number" and `header`, and a row for each number 1..48 with its count.
void addCountRows(ViewDescription& view, std::string_view header, const int* countsByNumber);

} // namespace lotto
