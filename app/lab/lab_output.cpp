// The results folder: checked first, staged beside its place, renamed into it at the end.
#include "app/lab/lab_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string defaultName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "balance-%Y%m%d-%H%M%S", &local);
    return name;
}

// An unused name in `folder`: the name itself, else with "-2", "-3"...
std::string unusedName(const fs::path& folder, const std::string& name) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? name : name + "-" + std::to_string(n);
        if (!fs::exists(folder / candidate, error)) return (folder / candidate).string();
    }
}
}  // namespace

std::string writeFile(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path + ": " + std::strerror(errno);
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int error = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    return written ? "" : "cannot write " + path + ": " + std::strerror(error);
}

std::string OutputFolder::prepare(const std::string& path) {
    std::error_code error;
    fs::path target = fs::absolute(path.empty() ? fs::path(defaultName()) : fs::path(path), error);
    if (error) return "--out " + path + ": " + error.message();
    target = target.lexically_normal();
    if (target.filename().empty()) target = target.parent_path();
    chosen_ = path.empty();
    if (chosen_) {
        chosenName_ = target.filename().string();
        target = unusedName(target.parent_path(), chosenName_);
    }
    path_ = target.string();
    if (fs::exists(target, error) &&
        (!fs::is_directory(target, error) || !fs::is_empty(target, error)))
        return "--out " + path_ + " exists and is not an empty folder; name a new one";
    fs::path parent = target.parent_path();
    if (!fs::is_directory(parent, error))
        return "cannot write the results to " + path_ + ": " + parent.string() + " is not a folder";
    std::string name = target.filename().string();
    std::string hidden = (parent / ('.' + name + ".partial-" + std::to_string(getpid()))).string();
    if (mkdir(hidden.c_str(), 0755) != 0)
        return "cannot write the results to " + path_ + ": " + std::strerror(errno);
    staging_ = hidden + "/";
    return {};
}

std::string OutputFolder::commit() {
    std::string hidden = staging_.substr(0, staging_.size() - 1);
    staging_.clear();  // from here on the files are kept, wherever they end up
    if (chosen_) path_ = unusedName(fs::path(path_).parent_path(), chosenName_);
    // An empty folder of that name is replaced; a folder that has filled up meanwhile is not.
    if (std::rename(hidden.c_str(), path_.c_str()) != 0)
        return "cannot move the results into " + path_ + ": " + std::strerror(errno) +
               " (they are in " + hidden + ")";
    return {};
}

void OutputFolder::discard() {
    if (staging_.empty()) return;
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
    staging_.clear();
}
