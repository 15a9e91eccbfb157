/*
 * Builds the words a window speaks from its description. Announcer keeps the description it was
 * last given: the first drawing yields the full summary and later ones only the facts that differ
 * from the kept copy, while an activation yields the summary again and renews the copy.
 */
#include "announcer.h"

#include "data/draw_calendar.h"

namespace lotto {

namespace {

void addSentence(std::string& words, const std::string& sentence)
{
    // Skipping empty sentences avoids stray separators: "A", "" and "B" give "A. B".
    if (sentence.empty())
        return;
    if (!words.empty())
        words += ". ";
    words += sentence;
}

std::string firstRowOf(const ViewDescription& view)
{
    if (view.rows.empty())
        return {};
    std::string row;
    const std::vector<std::string>& cells = view.rows.front();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (!row.empty())
            row += ", ";
        // A cell beyond the last header is read without one.
        if (c < view.columns.size())
            row += view.columns[c] + " ";
        row += cells[c];
    }
    return row;
}

// A text as read: without the blanks that line it up on the screen.
std::string withSingleBlanks(const std::string& text)
{
    std::string out;
    // A blank is kept only after another character, which drops leading blanks and shortens runs;
    // the loop below removes the one that may remain at the end. "  7   12 " becomes "7 12".
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

std::string summaryOf(const ViewDescription& view)
{
    std::string words;
    for (const std::string& fact : view.facts)
        addSentence(words, fact);
    addSentence(words, firstRowOf(view));
    return words;
}

std::string changesOf(const ViewDescription& before, const ViewDescription& after)
{
    std::string words;
    // Facts are compared by position: going from A, B to X, A, B says all three, and a fact
    // dropped from the end says nothing.
    for (std::size_t i = 0; i < after.facts.size(); ++i)
        if (i >= before.facts.size() || before.facts[i] != after.facts[i])
            addSentence(words, after.facts[i]);
    return words;
}

std::string menuWords(const std::string& title, const std::string& item)
{
    std::string words = title + " menu";
    // The rows of "Number to Test" line their numbers up with blanks.
    const std::string shown = withSingleBlanks(item);
    if (!shown.empty())
        words += ", " + shown;
    return words;
}

std::string savedWords(int drawIndex, const EntrySlots& numbers)
{
    // The date as read, without the blank that lines up single-digit days on the screen.
    std::string words = "saved " + withSingleBlanks(DrawCalendar::drawDateText(drawIndex)) + ":";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        words += (i == 0 ? " " : ", ") + std::to_string(numbers[i]);
    return words;
}

std::optional<std::string> Announcer::afterDrawing(const ViewDescription& view)
{
    std::string words = heard ? changesOf(*heard, view) : summaryOf(view);
    // Stored even when no words result, so that the next comparison starts from this picture.
    heard = view;
    if (words.empty())
        return std::nullopt;
    return words;
}

std::string Announcer::onActivation(const ViewDescription& view)
{
    // Without this, the next drawing would repeat facts the summary has just given.
    heard = view;
    return summaryOf(view);
}

} // namespace lotto
