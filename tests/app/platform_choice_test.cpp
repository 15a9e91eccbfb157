// Which window-system platform the program asks for before Qt starts.
#include "app/platform_choice.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

struct Case
{
    const char* name;
    // The initialisers below fill this in order: the platform the user chose, the session type,
    // the Wayland display, the X display, and whether the X11 plugin is installed. {} means unset,
    // as opposed to an empty string.
    PlatformEnvironment environment;
    const char* expected; // "" leaves the choice to Qt
};

// "xcb" is expected only when four things hold together: the session type or a non-empty display
// points to Wayland, the X display is not empty, the plugin is installed, and the user made no
// non-empty choice. The rows take these away in turn.
const Case cases[] = {
    {"an X11 session", {{}, "x11", {}, ":0", true}, ""},
    {"no session type, no Wayland display", {{}, {}, {}, ":0", true}, ""},
    {"a Wayland session with XWayland", {{}, "wayland", "wayland-0", ":0", true}, "xcb"},
    {"a Wayland display without a session type", {{}, {}, "wayland-0", ":0", true}, "xcb"},
    {"a Wayland session type without a Wayland display", {{}, "wayland", {}, ":0", true}, "xcb"},
    {"Wayland, but no X11 plugin installed", {{}, "wayland", "wayland-0", ":0", false}, ""},
    {"Wayland, but no X display", {{}, "wayland", "wayland-0", {}, true}, ""},
    {"Wayland, an empty X display", {{}, "wayland", "wayland-0", "", true}, ""},
    {"the user chose Wayland", {"wayland", "wayland", "wayland-0", ":0", true}, ""},
    {"the user chose xcb", {"xcb", "wayland", "wayland-0", ":0", true}, ""},
    {"the user chose offscreen", {"offscreen", {}, {}, {}, true}, ""},
    {"an empty choice counts as none", {"", "wayland", "wayland-0", ":0", true}, "xcb"},
    {"an empty Wayland display counts as none", {{}, "tty", "", ":0", true}, ""},
    {"nothing at all", {{}, {}, {}, {}, false}, ""},
};

TEST(PlatformChoiceTest, XcbIsPreferredOnWaylandOnlyWhenItCanServeAndNobodyChose)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preferredPlatform(c.environment), c.expected);
    }
}

// A platform that cannot start is told as what the environment asked for.
TEST(PlatformChoiceTest, NoDisplayIsToldWithWhatTheEnvironmentAskedFor)
{
    // An unset and an empty DISPLAY give the same text. The last two rows show what takes
    // precedence: a Wayland display is named rather than the missing DISPLAY, and a chosen
    // platform is named although DISPLAY is set.
    const std::pair<PlatformEnvironment, const char*> cases[] = {
        {{{}, {}, {}, {}, true}, "(DISPLAY is not set)"},
        {{{}, {}, {}, "", true}, "(DISPLAY is not set)"},
        {{{}, {}, {}, ":4711", true}, "(DISPLAY is \":4711\")"},
        {{{}, {}, "wayland-9", {}, true}, "(WAYLAND_DISPLAY is \"wayland-9\")"},
        {{"nosuch", {}, {}, ":0", true},
         "(the window-system platform \"nosuch\" (QT_QPA_PLATFORM) could not start)"},
    };
    for (const auto& [environment, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string message = noDisplayMessage(environment);
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the phrase.
        EXPECT_EQ(message.rfind("no display could be opened ", 0), 0u) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}

} // namespace
} // namespace lotto
