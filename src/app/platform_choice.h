#pragma once

#include <optional>
#include <string>

namespace lotto {

// What the start-up knows when it picks the window-system platform, before the application
// object exists: the environment variables that matter (unset when absent) and whether Qt's
// X11 platform plugin is installed.
struct PlatformEnvironment
{
    std::optional<std::string> qpaPlatform;    // QT_QPA_PLATFORM
    std::optional<std::string> sessionType;    // XDG_SESSION_TYPE
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<std::string> display;        // DISPLAY
    bool xcbPluginAvailable = false;
};

// The platform the program asks Qt for, or an empty string to leave the choice to Qt.
//
// On a Wayland desktop a window cannot place itself, so the analysis windows would not open
// over the window they belong to. There the program prefers X11 through XWayland, when the
// X11 plugin is installed and an X display is at hand. A platform the user chose
// (QT_QPA_PLATFORM) always stands.
std::string preferredPlatform(const PlatformEnvironment& environment);

// Reads the environment and the plugin folders, and sets QT_QPA_PLATFORM when
// preferredPlatform() names a platform. Must run before the application object is made.
void choosePlatform();

// What the program says when the window-system platform could not start: that no display could
// be opened, and what the environment asked for.
std::string noDisplayMessage(const PlatformEnvironment& environment);

// While it lives, a window-system platform that cannot start ends the process with
// noDisplayMessage() on standard error and exit code 1, instead of the platform's own abort and
// its advice to reinstall. The platform's notes on the way there are held back and only shown
// when it did start after all. Made just before the application object, dropped right after.
class DisplayStartGuard
{
public:
    DisplayStartGuard();
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

} // namespace lotto
