#pragma once

#include <optional>
#include <string>

namespace lotto {

// What the folder rules read from the environment: the two variables, unset when absent, and
// the home folder of the user's account, for when HOME is of no use.
struct DataFolderEnvironment
{
    std::optional<std::string> dataHome; // XDG_DATA_HOME
    std::optional<std::string> home;     // HOME
    std::string accountHome;             // from the password database; may be empty
};

// The folder of the saved draws by the base directory rules: lotto648 in XDG_DATA_HOME when that
// is an absolute path, otherwise in .local/share of the home folder (HOME when it is an absolute
// path, otherwise the account's). The bytes of the variables are used as they are, whatever
// their encoding. Empty when no absolute folder can be found at all.
std::string drawStoreFolderFor(const DataFolderEnvironment& environment);

// The one place that names the store, for the program and for every command: the folder of
// drawStoreFolderFor() for this process's environment, and draws.sqlite in it.
std::string drawStoreFolder();
std::string drawStorePath();

// Creates the folder of the saved draws, and every missing folder above it, with mode 0700 (only
// the user may enter it, whatever the umask). Returns why it could not, naming the folder.
std::optional<std::string> createDrawStoreFolder();

} // namespace lotto
