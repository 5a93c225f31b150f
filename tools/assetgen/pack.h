// Writing the whole pack: each group of files and the order they are made in.
#pragma once

#include <string>

namespace assetgen {

struct PackOptions {
    std::string root;        // the assets folder to write into
    bool sounds = true;      // sox is slower than everything else together
    std::string previewDir;  // when set, the generator's own preview sheets go here
};

bool writePack(const PackOptions& options);

}  // namespace assetgen
