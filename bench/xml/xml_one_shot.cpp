#include "bench/xml/xml_one_shot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/support/results.h"

extern char** environ;

namespace xml_bench {

namespace {

void operation(const Library& lib, void* tree, std::string& text) {
    if (tree)
        lib.writer->write(tree);
    else
        lib.parse_and_free(text.data(), text.size());
}

// The measured operation, in a function of its own so that callgrind can count just it.
__attribute__((noinline)) void measured_operation(const Library& lib, void* tree,
                                                  std::string& text) {
    operation(lib, tree, text);
}

}  // namespace

int run_one(const std::string& op, const Library& lib, const std::string& path, bool warm) {
    std::ifstream file(path, std::ios::binary);
    std::string read((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (read.empty()) return 1;
    std::string text = read;
    void* tree = op == "write" ? lib.writer->load(text) : nullptr;
    if (warm) {
        operation(lib, tree, text);
        text = read;  // parsing in place changed it
    }
    long faults = bench::minor_faults();
    auto start = std::chrono::steady_clock::now();
    measured_operation(lib, tree, text);
    auto end = std::chrono::steady_clock::now();
    faults = bench::minor_faults() - faults;
    printf("%.0f %ld\n", std::chrono::duration<double, std::nano>(end - start).count(), faults);
    return 0;
}

std::vector<std::string> one_shot_command(const std::string& op, const Library& lib,
                                          const std::string& path, bool warm) {
    return {std::filesystem::read_symlink("/proc/self/exe"), warm ? "--one-warm" : "--one", op,
            lib.name, path};
}

bool run_child(const std::vector<std::string>& command, std::string& printed) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    printed.clear();
    char buf[256];
    for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;)
        printed.append(buf, size_t(n));
    close(pipe_fds[0]);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace xml_bench
