#pragma once
#include <string>

namespace hostkit
{

// The per-user folder where the application keeps its files: the XDG data home
// ($XDG_DATA_HOME, or ~/.local/share), then the company, then the application's file name.
class StorageDirectory
{
public:
    // The company and file name of the project metadata; set once at start-up, before any save
    // slot is opened.
    static void setApplicationIdentity(const std::string& company, const std::string& file);

    // The folder, always ending with "/". Nothing is created on disk.
    static std::string path();
};

} // namespace hostkit
