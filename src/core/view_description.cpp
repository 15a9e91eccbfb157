/*
 * Finds the describer for a window by its kind and supplies the text helpers that describers
 * share. The helpers turn text laid out for the screen into plain words and cells.
 */
#include "view_description.h"

#include "data/draw.h"
#include "window_kind_table.h"

namespace lotto {

ViewDescription describeView(const DrawHistory& history, const SessionState& session,
                             const RandomPicks& picks, ViewKind kind)
{
    const ViewDescriber describer = kindInfo(kind).describe;
    if (!describer)
        return {};
    // The view holds references to the arguments, so a describer must not keep it after returning.
    return describer(DescribedView{history, session, picks, kind});
}

std::string readableText(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    std::string out;
    bool blank = false;
    for (char c : text.substr(first, last - first + 1)) {
        if (c == ' ') {
            // A run of blanks is only remembered here and written as one before the next
            // character: "600  Draws" becomes "600 Draws".
            blank = true;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string readableFigure(std::string_view text)
{
    std::string figure(text);
    std::erase(figure, '{');
    std::erase(figure, '}');
    // Trimming comes after the braces are gone, since a blank just inside one is at an end only
    // then.
    return readableText(figure);
}

std::string testedNumberFact(const SessionState& session)
{
    return "Tested number: " + std::to_string(session.testedNumber);
}

void addCountRows(ViewDescription& view, std::string_view header, const int* countsByNumber)
{
    view.columns = {"Number", std::string(header)};
    // The counts are indexed by the number itself, so the array must reach index highestNumber.
    for (int n = lowestNumber; n <= highestNumber; ++n)
        view.rows.push_back({std::to_string(n), std::to_string(countsByNumber[n])});
}

} // namespace lotto
