// The stack of open windows over bare windows of any kind: whichever order they come and go in,
// the active view is the kind of the innermost one, and a program state started afresh keeps
// its stack working on its own session.
#include "app/program_state.h"
#include "app/program_window.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace lotto {
namespace {

class BareWindow : public ProgramWindow
{
public:
    BareWindow(ProgramState& state, ViewKind kind) : ProgramWindow(state, nullptr, kind) {}
    void paint(Canvas& /*canvas*/) override {}
};

struct StackCase
{
    const char* name;
    std::vector<ViewKind> entering;   // constructed in turn
    std::vector<std::size_t> leaving; // then destroyed in turn, by their place in `entering`
    std::vector<ViewKind> open;       // the kinds left on the stack, outermost first
    ViewKind active;
};

using enum ViewKind;

const StackCase stackCases[] = {
    {"the main window alone", {none}, {}, {none}, none},
    {"a first-level window",
     {none, regressionAnalyzer},
     {},
     {none, regressionAnalyzer},
     regressionAnalyzer},
    {"a second-level window",
     {none, graphDateSelect, trendGraph},
     {},
     {none, graphDateSelect, trendGraph},
     trendGraph},
    {"the innermost leaves",
     {none, graphDateSelect, trendGraph},
     {2},
     {none, graphDateSelect},
     graphDateSelect},
    {"a window beneath leaves first",
     {none, graphDateSelect, trendGraph},
     {1},
     {none, trendGraph},
     trendGraph},
    {"every window leaves, innermost first", {none, patterns}, {1, 0}, {}, none},
    {"the main window leaves first", {none, patterns}, {0}, {patterns}, patterns},
};

TEST(WindowStackTest, TheActiveViewIsTheKindOfTheInnermostWindow)
{
    for (const StackCase& c : stackCases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        std::vector<std::unique_ptr<BareWindow>> windows;
        for (ViewKind kind : c.entering) {
            windows.push_back(std::make_unique<BareWindow>(state, kind));
            EXPECT_EQ(state.session.activeView, kind);
        }
        for (std::size_t leaving : c.leaving)
            windows[leaving].reset();
        EXPECT_EQ(state.openWindows.kinds(), c.open);
        EXPECT_EQ(state.session.activeView, c.active);
        const ProgramWindow* innermost = state.openWindows.innermost();
        EXPECT_EQ(innermost ? innermost->kind() : none, c.active);
    }
}

TEST(WindowStackTest, AStateStartedAfreshKeepsItsStackOnItsOwnSession)
{
    ProgramState state;
    {
        BareWindow earlier(state, patterns);
    }
    state = ProgramState{};
    BareWindow window(state, skippingTable);
    EXPECT_EQ(state.session.activeView, skippingTable);
    EXPECT_EQ(state.openWindows.innermost(), &window);
}

} // namespace
} // namespace lotto
