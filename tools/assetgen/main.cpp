// assetgen: writes Tindra's whole asset pack.
//   assetgen <assets-folder> [--no-sound] [--preview <folder>]
#include <cstdio>
#include <cstring>

#include "tools/assetgen/pack.h"

// Reads the command line into PackOptions and runs the pack writer. A second folder, an unknown
// option or --preview without a value clears root, which leads to the same usage message as giving
// no folder. Exit codes are 2 for usage, 1 for a failed write and 0 for success.
int main(int argc, char** argv) {
    assetgen::PackOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-sound") == 0) {
            options.sounds = false;
        } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
            options.previewDir = argv[++i];
        } else if (argv[i][0] != '-' && options.root.empty()) {
            options.root = argv[i];
        } else {
            options.root.clear();
            break;
        }
    }
    if (options.root.empty()) {
        std::fprintf(stderr, "usage: assetgen <assets-folder> [--no-sound] [--preview <folder>]\n");
        return 2;
    }
    return assetgen::writePack(options) ? 0 : 1;
}
