// Spawning sox and writing its chains.
#include "tools/assetgen/sox.h"

#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "tools/assetgen/plist.h"

// Runs sox as a child process and waits for it, with each argument passed as its own string.
// synthesise makes two such runs, through a raw WAV in a scratch folder that is deleted when the
// function returns. voiceChain and pitch prepare the arguments and frequencies for note sequences.
extern char** environ;

namespace assetgen {

bool runSox(const Args& args) {
    std::vector<std::string> all{"sox", "-R", "-V1"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in `all`, so it must not change until the spawn is done.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "assetgen: cannot start sox (is it installed?)\n");
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A sox ended by a signal has no exit status and counts as a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::fprintf(stderr, "assetgen: sox failed making %s\n",
                 args.empty() ? "?" : args.back().c_str());
    return false;
}

ScratchFolder::ScratchFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("assetgen-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The overload with an error code does not throw on a file error, so a failed removal just
    // leaves the folder behind.
    std::filesystem::remove_all(path_, ec);
}

bool synthesise(const std::string& out, const Args& synth, const Args& finish, int kbps) {
    ScratchFolder scratch;
    std::string raw = scratch.file("raw.wav");
    // "-n" means no input file: the synth effects after the output name create the sound, in mono
    // at 44100 Hz.
    Args first{"-n", "-r", "44100", "-c", "1", raw};
    first.insert(first.end(), synth.begin(), synth.end());
    Args second{raw, "-C", std::to_string(kbps), out};
    second.insert(second.end(), finish.begin(), finish.end());
    // The second run reads what the first wrote, so it is skipped if the first fails.
    return runSox(first) && runSox(second);
}

Args voiceChain(const std::vector<Note>& notes, const std::string& wave, float release) {
    Args a;
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        if (i) a.push_back(":");
        a.insert(a.end(), {"synth", number(n.length), n.hz > 0 ? wave : "sine",
                           number(n.hz > 0 ? n.hz : 0), "fade", "q", "0.004", number(n.length),
                           number(std::min(release, n.length * 0.8f))});
    }
    return a;
}

float pitch(int semitonesFromC4) {
    // Twelve semitones double the frequency: 9 gives about 440 Hz and 12 about 523 Hz, while
    // negative values go below C4.
    return 261.6256f * std::pow(2.0f, semitonesFromC4 / 12.0f);
}

}  // namespace assetgen
