// Where the saved draws live: the base directory rules over XDG_DATA_HOME and HOME.
#include "data/store_location.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

struct Case
{
    const char* name;
    // Initialised in the order XDG_DATA_HOME, HOME, the account's home; in the first two, {} means
    // unset, which the cases keep apart from "", set but empty.
    DataFolderEnvironment environment;
    // Empty when no base directory can be found, so no folder is made up.
    std::string expected;
};

TEST(StoreLocationTest, TheFolderFollowsTheBaseDirectoryRules)
{
    // The first usable absolute path wins: with "data" and "/home/ann" the relative value is
    // passed over and HOME gives /home/ann/.local/share/lotto648. In the byte case, the letter t
    // and the slash end the hex escapes; a hex digit there would be read into them.
    const Case cases[] = {
        {"XDG_DATA_HOME", {"/data", "/home/ann", "/home/acc"}, "/data/lotto648"},
        {"XDG_DATA_HOME with a trailing slash", {"/data/", "/home/ann", ""}, "/data/lotto648"},
        {"XDG_DATA_HOME unset", {{}, "/home/ann", "/home/acc"}, "/home/ann/.local/share/lotto648"},
        {"an empty XDG_DATA_HOME", {"", "/home/ann", ""}, "/home/ann/.local/share/lotto648"},
        {"a relative XDG_DATA_HOME is ignored",
         {"data", "/home/ann", ""},
         "/home/ann/.local/share/lotto648"},
        {"a non-UTF-8 XDG_DATA_HOME is used byte for byte",
         {"/d\xe9ta\xff", "/home/ann", ""},
         "/d\xe9ta\xff/lotto648"},
        {"HOME and XDG_DATA_HOME unset: the account's home",
         {{}, {}, "/home/acc"},
         "/home/acc/.local/share/lotto648"},
        {"a relative HOME: the account's home",
         {{}, "ann", "/home/acc"},
         "/home/acc/.local/share/lotto648"},
        {"a home at the root", {{}, "/", ""}, "/.local/share/lotto648"},
        {"no home at all", {{}, {}, ""}, ""},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, as all rows share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawStoreFolderFor(c.environment), c.expected);
    }
}

} // namespace
} // namespace lotto
