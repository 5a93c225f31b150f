// The lab fixture: private folders, and the real executable started with posix_spawn.
#include "tests/lab/lab_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/settings.h"

extern char** environ;

void LabFixture::SetUp() {
    std::string pattern = std::filesystem::temp_directory_path() / "tindra-lab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    temp = pattern + "/";
    // Scratch folders and anything the game would keep for a player stay in the test's folder.
    std::filesystem::create_directories(temp + "runtime");
    setenv("XDG_RUNTIME_DIR", (temp + "runtime").c_str(), 1);
    setenv("XDG_DATA_HOME", (temp + "data").c_str(), 1);
    engine::settings::clearOverrides();
    engine::settings::set(engine::settings::kAssetsDir, TINDRA_ASSETS);
}

void LabFixture::TearDown() {
    engine::settings::clearOverrides();
    std::error_code ignored;
    std::filesystem::remove_all(temp, ignored);
}

std::string LabFixture::readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

LabFixture::Run LabFixture::tindra(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(TINDRA_EXE)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::string out = temp + "stdout.txt", err = temp + "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&files, temp.c_str());
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, TINDRA_EXE, &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = readWhole(out);
    run.err = readWhole(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}
