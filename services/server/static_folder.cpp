// Serving a folder: the name is checked piece by piece, then resolved and compared with
// the folder before anything is opened.
#include "services/server/static_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "services/server/server_limits.h"

namespace services_server {

namespace {

std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : "";
}

// Every piece of the path is a plain name: no empty, "." or ".." piece, no NUL, no '\'.
bool isPlainRelativePath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string piece = path.substr(start, slash - start);
        if (piece.empty() || piece == "." || piece == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string extensionOf(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

}  // namespace

StaticFolder::StaticFolder(const std::string& folder, std::map<std::string, std::string> types)
    : types_(std::move(types)) {
    root_ = realPath(folder);
    if (!root_.empty() && root_.back() != '/') root_ += '/';
}

std::optional<StaticFolder::File> StaticFolder::read(const std::string& relativePath) const {
    if (root_.empty() || !isPlainRelativePath(relativePath)) return std::nullopt;
    auto type = types_.find(extensionOf(relativePath));
    if (type == types_.end()) return std::nullopt;
    // A link inside the folder may point anywhere: what counts is where it resolves.
    std::string resolved = realPath(root_ + relativePath);
    if (resolved.compare(0, root_.size(), root_) != 0) return std::nullopt;
    std::optional<std::string> bytes = readSmallFile(resolved);
    if (!bytes) return std::nullopt;
    return File{std::move(*bytes), type->second};
}

std::optional<std::string> readSmallFile(const std::string& path) {
    // Non-blocking, so that a FIFO put in the folder cannot hold a worker.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= kMaxFileBytes) {
        std::string content(size_t(info.st_size), '\0');
        size_t got = 0;
        while (got < content.size()) {
            ssize_t n = ::read(fd, content.data() + got, content.size() - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        if (got == content.size()) bytes = std::move(content);
    }
    ::close(fd);
    return bytes;
}

}  // namespace services_server
