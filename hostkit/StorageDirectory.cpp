/*
 * Builds the save folder's path from the environment, falling back to the password database, and
 * appends the stored identity. The identity is shared by the whole process and is read and written
 * under its lock.
 */
#include "hostkit/StorageDirectory.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace hostkit
{

namespace
{

struct Identity
{
    std::mutex lock;
    std::string company;
    std::string file;
};

Identity& identity()
{
    static Identity instance;
    return instance;
}

std::string homeDirectory()
{
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The result points into buffer, so it must be copied into the returned string before buffer
    // goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

// XDG: a data home that is not an absolute path is to be ignored.
std::string dataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return xdg;
    return homeDirectory() + "/.local/share";
}

// An empty part is skipped, so a missing company leaves no doubled slash: "/home/u/.local/share"
// with file "app" becomes "/home/u/.local/share/app".
void appendPart(std::string& path, const std::string& part)
{
    if (part.empty())
        return;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += part;
}

} // namespace

void StorageDirectory::setApplicationIdentity(const std::string& company, const std::string& file)
{
    Identity& id = identity();
    std::lock_guard guard(id.lock);
    id.company = company;
    id.file = file;
}

std::string StorageDirectory::path()
{
    std::string result = dataHome();
    {
        Identity& id = identity();
        std::lock_guard guard(id.lock);
        appendPart(result, id.company);
        appendPart(result, id.file);
    }
    if (result.empty() || result.back() != '/')
        result += '/';
    return result;
}

} // namespace hostkit
