// Writing documents: serialise, scramble the save file, replace the file all or nothing.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "storage/atomic_file.h"
#include "storage/fs.h"
#include "storage/fs_internal.h"

namespace FS {

void encodeXmlFile(const char* name, xtree* tree) {
    if (!name || !*name || !tree) return;
    char* text = xtree_toxml(tree);
    size_t length = std::strlen(text);
    std::string path = documentPath(name);
    if (length == 0) {
        // A tree without a root element; writing it would wipe the file's values.
        engine::log("file %s not written: the document has no root element", path.c_str());
    } else if (isXML(name)) {
        std::string bytes(text, length);
        bytes.append(2, '\0');  // readers take the first zero byte as the end of the text
        writeFileAtomically(path, bytes.data(), bytes.size());
    } else {
        xorData(reinterpret_cast<unsigned char*>(text), length);
        writeFileAtomically(path, text, length);
    }
    std::free(text);
}

}  // namespace FS
