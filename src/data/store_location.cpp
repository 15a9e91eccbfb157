/*
 * Works out the folder and file of the saved draws from the environment, and makes the folder when
 * asked. The choice itself depends only on its argument; a wrapper fills that argument from this
 * process's variables and account, and both the store's path and the making of the folder go
 * through it. An empty string stands for "no folder found" along the way. Nothing is cached, so
 * each call reads the environment afresh.
 */
#include "store_location.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lotto {

namespace {

bool isAbsolute(const std::optional<std::string>& path)
{
    // An unset variable, an empty one and a relative path all count as of no use.
    return path && !path->empty() && path->front() == '/';
}

// `folder` and `name` with one slash between them, also when `folder` is "/".
std::string joined(std::string folder, const std::string& name)
{
    // "/data//" and "x" give "/data/x"; "/" is stripped to nothing and gives "/x".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + '/' + name;
}

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string accountHome()
{
    const passwd* account = ::getpwuid(::getuid());
    // A null entry, from a failed lookup or an unknown user, becomes the empty string that
    // isAbsolute() turns down.
    return account && account->pw_dir ? account->pw_dir : std::string();
}

} // namespace

std::string drawStoreFolderFor(const DataFolderEnvironment& environment)
{
    if (isAbsolute(environment.dataHome))
        return joined(*environment.dataHome, "lotto648");
    std::string home;
    if (isAbsolute(environment.home))
        home = *environment.home;
    else if (isAbsolute(environment.accountHome))
        home = environment.accountHome;
    else
        return {};
    return joined(joined(home, ".local/share"), "lotto648");
}

std::string drawStoreFolder()
{
    const std::optional<std::string> home = variable("HOME");
    // The password database is read only when HOME is of no use.
    return drawStoreFolderFor(
        {variable("XDG_DATA_HOME"), home, isAbsolute(home) ? std::string() : accountHome()});
}

std::string drawStorePath()
{
    const std::string folder = drawStoreFolder();
    return folder.empty() ? std::string() : joined(folder, "draws.sqlite");
}

std::optional<std::string> createDrawStoreFolder()
{
    const std::string folder = drawStoreFolder();
    if (folder.empty())
        return "no folder for the saved draws: neither XDG_DATA_HOME nor HOME names an absolute "
               "folder, and the account has no home folder";
    // Each missing folder from the top down, so that every one the program makes is private.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        // EEXIST is the normal case for the upper folders, and also covers another process making
        // one first. A plain file gives it too, which the stat() below catches for the last part.
        if (::mkdir(part.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return part + ": the folder cannot be made: " + std::strerror(errno);
        if (slash == std::string::npos)
            break;
    }
    struct stat status
    {
    };
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return folder + ": not a folder";
    return std::nullopt;
}

} // namespace lotto
