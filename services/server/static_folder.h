// The files of one folder, served by name: only files inside the folder (no "..", however
// encoded, no symbolic link that leads out), only regular files of the listed kinds, and
// none larger than the server's file cap.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace services_server {

class StaticFolder {
public:
    // `types` maps lower-case extensions (".png") to the Content-Type they are served with.
    StaticFolder(const std::string& folder, std::map<std::string, std::string> types);

    bool exists() const { return !root_.empty(); }
    const std::string& root() const { return root_; }

    struct File {
        std::string bytes;
        std::string type;
    };
    // The file at a decoded path relative to the folder ("star_hopper.png"); nullopt for
    // anything that is not a servable file inside the folder.
    std::optional<File> read(const std::string& relativePath) const;

private:
    std::string root_;  // the folder's real path with a final '/'; empty when it is missing
    std::map<std::string, std::string> types_;
};

// The whole file when it is a regular file within the cap; nullopt otherwise.
std::optional<std::string> readSmallFile(const std::string& path);

}  // namespace services_server
