/*
 * Turns the command line of render into a PNG picture of one window. runRender checks the words
 * and options, fills a RenderRequest and passes it to draw, which sets up an offscreen
 * QApplication and has renderView paint the window. Checks that need no history come first; the
 * ranges of period, number and week wait until draw has loaded the history. The picture is encoded
 * in memory and leaves as an Output, so the shared runner does the writing and a failed run never
 * reaches the output file.
 */
#include "app/surface_canvas.h"
#include "command_output.h"
#include "command_store.h"
#include "data/draw_calendar.h"
#include "program/program_window_kinds.h"
#include "render_view.h"
#include "subcommands.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <string_view>
#include <vector>

namespace lotto::cli {

namespace {

// The names VIEW can take, in the order the help lists them: the only list of them here.
std::vector<std::string_view> viewNames()
{
    std::vector<std::string_view> names;
    for (const RenderableView& view : renderableViews())
        names.push_back(view.name);
    return names;
}

// The names as the help shows them: indented, separated by commas, filled into lines of at
// most 90 characters.
QString viewNamesText()
{
    constexpr qsizetype width = 90;
    QString text, line = "  ";
    const std::vector<std::string_view> names = viewNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The comma belongs to the word, so it counts towards the width.
        const QString word =
            QString::fromUtf8(names[i].data(), static_cast<qsizetype>(names[i].size())) +
            (i + 1 < names.size() ? "," : "");
        // A line longer than its two-space indent already holds a word, and the 1 is the space
        // before the next. At 80 characters a word of 9 still fits (80 + 1 + 9 = 90), one of 10
        // moves down. A word too long for any line gets its own, without an empty line before it.
        if (line.size() > 2 && line.size() + 1 + word.size() > width) {
            text += line + '\n';
            line = "  ";
        }
        line += (line.size() > 2 ? " " : "") + word;
    }
    // The loop flushes a line only when the next word does not fit, so the last one is added here.
    return text + line + '\n';
}

QString renderHelp()
{
    return "Usage: lotto648 render VIEW -o FILE.png [--period P] [--number N] [--date YYYY-MM-DD]\n"
           "                       [--scale S]\n"
           "\n"
           "Draws the client area of a window, pixel for pixel as the window shows it, into a PNG\n"
           "file. Needs no display. VIEW is one of:\n" +
           viewNamesText() +
           "\n"
           "Options:\n"
           "  -o, --output FILE   the PNG file to write\n"
           "  --period P          the time period, 1 (Past 4 Years) to 5 (Past 3 Months); 6 "
           "(Since\n"
           "                      May 5, 1990) for the " +
           QString::fromStdString(everyPeriodViewNames()) +
           "\n"
           "  --number N          the number under test, 1 to 48\n"
           "  --date YYYY-MM-DD   the selected draw of " +
           QString::fromStdString(datedViewNames()) +
           "\n"
           "  --scale S           the device pixel ratio, 1 to 4 (2 doubles the picture's "
           "pixels)\n";
}

// The selected draw of --date: a Saturday from the first draw on.
std::variant<int, UsageError> weekOf(const QString& text)
{
    const std::optional<CalendarDate> day = DrawCalendar::parseIsoDate(text.toStdString());
    if (!day)
        return UsageError{quoted(text) + " is not a date YYYY-MM-DD"};
    if (!DrawCalendar::isSaturday(*day))
        return UsageError{text + " is not a Saturday"};
    const std::optional<long long> week = DrawCalendar::drawIndexOn(*day);
    if (!week)
        return UsageError{
            text + " lies before the first draw, " +
            QString::fromStdString(DrawCalendar::isoDateText(DrawCalendar::firstDrawDate))};
    // Capped while still a long long, so that a far-off date cannot overflow the int. The end of
    // the entry's range in renderProblem is at most this same count, so a capped week is still
    // refused there.
    return static_cast<int>(std::min<long long>(*week, DrawHistory::maximumDrawCount()));
}

// The request of the options, or the first thing wrong with them.
std::optional<UsageError> readRequest(const QCommandLineParser& parser, RenderRequest& request)
{
    // Both fields stay empty when their option is absent. Only the number's form is checked here:
    // "--period 9" passes and is refused later by renderProblem, which knows the view's periods.
    for (const auto& [option, field] :
         {std::pair{"period", &request.period}, {"number", &request.number}}) {
        if (!parser.isSet(option))
            continue;
        bool ok = false;
        *field = parser.value(option).toInt(&ok);
        if (!ok)
            return UsageError{quoted(parser.value(option)) + " is not a whole number"};
    }
    if (parser.isSet("date")) {
        auto week = weekOf(parser.value("date"));
        if (auto* error = std::get_if<UsageError>(&week))
            return *error;
        request.week = std::get<int>(week);
    }
    return std::nullopt;
}

std::variant<double, UsageError> scaleOf(const QCommandLineParser& parser)
{
    if (!parser.isSet("scale"))
        return 1.0;
    bool ok = false;
    const double ratio = parser.value("scale").toDouble(&ok);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!ok || !(ratio >= 1 && ratio <= 4))
        return UsageError{"the scale must be a number from 1 to 4, not " +
                          quoted(parser.value("scale"))};
    return ratio;
}

// The window platform without a display: offscreen, at the requested pixel ratio, whatever the
// desktop around says.
void useOffscreenPlatform(double ratio)
{
    // Qt reads these variables while the application object is constructed, so they must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    // Either variable, inherited from the desktop, could change the pixel ratio set above.
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    // The platform's notes (no raise() offscreen and the like) are no concern of the user's;
    // only real failures are said.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            complain("lotto648 render: " + text);
    });
}

Ending draw(int argc, char** argv, double ratio, const RenderRequest& request, QString file)
{
    useOffscreenPlatform(ratio);
    // QApplication keeps a reference to argc, so the parameter must outlive it, as it does here.
    // The object must also exist before the font is set and any window is made.
    QApplication app(argc, argv);
    QApplication::setApplicationName("lotto648");
    QApplication::setFont(programFont());
    KnownHistory known = knownHistory();
    if (!known.problem.isEmpty())
        complain(known.problem + " (drawing the built-in history)");
    // renderView makes the same check, but its reason would end as a Refusal with exit code 1.
    // Asking first makes a bad period, number or week a usage error with exit code 2.
    if (auto problem = renderProblem(known.history, request))
        return UsageError{QString::fromStdString(*problem)};
    ProgramWindowKinds kinds;
    // The history is moved away here, so known.history must not be read afterwards.
    auto rendered = renderView(std::move(known.history), request, kinds);
    if (auto* reason = std::get_if<std::string>(&rendered))
        return Refusal{"lotto648 render: " + QString::fromStdString(*reason)};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    std::get<QImage>(rendered).save(&buffer, "PNG");
    return Output{png, std::move(file)};
}

// Reports only the first error found, in the order of the checks below. All of them run before
// draw, so a wrong command line costs no application object.
Ending runRender(const Invocation& invocation)
{
    const QCommandLineParser& parser = invocation.parser;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return UsageError{positional.isEmpty() ? "which VIEW?" : "one VIEW only"};
    RenderRequest request;
    if (auto view = renderableView(positional.front().toStdString()))
        request.view = *view;
    else
        return UsageError{"no view " + quoted(positional.front())};
    if (!parser.isSet("output"))
        return UsageError{"where to? (-o FILE.png)"};
    // An option given with an empty value counts as set, so this case needs its own check.
    if (parser.value("output").isEmpty())
        return UsageError{"the output file has no name"};
    if (auto error = readRequest(parser, request))
        return *error;
    const auto ratio = scaleOf(parser);
    if (auto* error = std::get_if<UsageError>(&ratio))
        return *error;
    return draw(invocation.argc, invocation.argv, std::get<double>(ratio), request,
                parser.value("output"));
}

} // namespace

// The runner makes no application object for this row: draw must choose the platform first, and Qt
// allows only one such object at a time.
const Subcommand renderCommand{
    .name = "render",
    .synopsis = "render VIEW",
    .summary = "draw the picture of a window into a PNG file, without a display",
    .help = renderHelp,
    .options =
        [] {
            // The third string, the value's name, is what makes the parser expect a value after
            // the option.
            return QList<QCommandLineOption>{
                {{"o", "output"}, "png", "FILE"}, {"period", "period", "P"},
                {"number", "number", "N"},        {"date", "date", "YYYY-MM-DD"},
                {"scale", "scale", "S"},
            };
        },
    .makesItsOwnApplication = true,
    .run = runRender,
};

} // namespace lotto::cli
