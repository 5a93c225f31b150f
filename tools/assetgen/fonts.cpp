// Fonts: Roboto Slab Bold (Apache 2.0) serves as "PatuaOne.ttf", DSEG7 Classic Bold
// (SIL OFL 1.1) as "ScienceFair.ttf". The files are copied unchanged.
#include "tools/assetgen/fonts.h"

#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {

struct Copy {
    const char* from;
    const char* to;
    bool required;  // the licence texts are already committed; a trimmed /usr/share/doc lacks them
};

const Copy kCopies[] = {
    {"/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf", "fonts/PatuaOne.ttf", true},
    {"/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf", "fonts/ScienceFair.ttf", true},
    {"/usr/share/doc/fonts-roboto-slab/copyright", "fonts/PatuaOne-COPYRIGHT.txt", false},
    {"/usr/share/common-licenses/Apache-2.0", "fonts/PatuaOne-LICENSE-Apache-2.0.txt", false},
    {"/usr/share/doc/fonts-dseg/copyright", "fonts/ScienceFair-COPYRIGHT-OFL-1.1.txt", false},
};

}  // namespace

bool copyFonts(const std::string& root) {
    for (const Copy& c : kCopies) {
        std::error_code ec;
        std::filesystem::copy_file(c.from, std::filesystem::path(root) / c.to,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec && c.required) {
            std::fprintf(
                stderr, "assetgen: cannot copy %s (install fonts-roboto-slab and fonts-dseg): %s\n",
                c.from, ec.message().c_str());
            return false;
        }
        if (ec)
            std::fprintf(stderr, "assetgen: %s is missing; keeping the committed copy\n", c.from);
    }
    return true;
}

}  // namespace assetgen
