#include "platform_choice.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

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
    const PlatformEnvironment environment{variable("QT_QPA_PLATFORM"), variable("XDG_SESSION_TYPE"),
                                          variable("WAYLAND_DISPLAY"), variable("DISPLAY"),
                                          xcbPluginInstalled()};
    if (const std::string platform = preferredPlatform(environment); !platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
}

} // namespace lotto
