#include "platform_choice.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lotto {
namespace {

// An empty variable counts as unset, as Qt itself reads QT_QPA_PLATFORM.
bool isSet(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

std::optional<std::string> variable(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name).toStdString();
}

// Qt looks for platform plugins in QT_QPA_PLATFORM_PLUGIN_PATH, in the "platforms" folder of
// every QT_PLUGIN_PATH entry and of its own plugin folder.
bool xcbPluginInstalled()
{
    QStringList folders;
    if (const QString path = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !path.isEmpty())
        folders << path;
    for (const QString& entry :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << entry + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + QStringLiteral("/libqxcb.so")))
            return true;
    }
    return false;
}

PlatformEnvironment currentEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"),
            variable("DISPLAY"), xcbPluginInstalled()};
}

// What the platform noted while it started, held back until it is known whether it started.
struct HeldNote
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldNote> heldNotes;
QtMessageHandler handlerBefore = nullptr;

void holdNotesUntilStarted(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldNotes.push_back({type, context.category, text});
        return;
    }
    // The platform gave up: say so in the program's words, with what it noted on the way, and
    // end as a program that cannot run here, not as one that crashed.
    std::string message = "lotto648: " + noDisplayMessage(currentEnvironment()) + "\n";
    for (const HeldNote& note : heldNotes)
        message += "  " + note.text.toStdString() + "\n";
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::string preferredPlatform(const PlatformEnvironment& environment)
{
    if (isSet(environment.qpaPlatform))
        return {};
    const bool wayland = environment.sessionType == "wayland" || isSet(environment.waylandDisplay);
    if (wayland && environment.xcbPluginAvailable && isSet(environment.display))
        return "xcb";
    return {};
}

void choosePlatform()
{
    if (const std::string platform = preferredPlatform(currentEnvironment()); !platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
}

std::string noDisplayMessage(const PlatformEnvironment& environment)
{
    std::string where;
    if (isSet(environment.qpaPlatform))
        where = "the window-system platform \"" + *environment.qpaPlatform +
                "\" (QT_QPA_PLATFORM) could not start";
    else if (isSet(environment.display))
        where = "DISPLAY is \"" + *environment.display + "\"";
    else if (isSet(environment.waylandDisplay))
        where = "WAYLAND_DISPLAY is \"" + *environment.waylandDisplay + "\"";
    else
        where = "DISPLAY is not set";
    return "no display could be opened (" + where +
           "); the program needs a graphical desktop, while its commands (lotto648 help) run "
           "without one";
}

DisplayStartGuard::DisplayStartGuard()
{
    heldNotes.clear();
    handlerBefore = qInstallMessageHandler(holdNotesUntilStarted);
}

DisplayStartGuard::~DisplayStartGuard()
{
    qInstallMessageHandler(handlerBefore);
    for (const HeldNote& note : heldNotes) {
        const QMessageLogContext context(nullptr, 0, nullptr, note.category.constData());
        if (handlerBefore)
            handlerBefore(note.type, context, note.text);
    }
    heldNotes.clear();
}

} // namespace lotto
