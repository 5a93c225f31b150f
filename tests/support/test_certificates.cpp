// Test certificates through the openssl command line, once per process.
#include "tests/support/test_certificates.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string newKey(const std::string& path) {
    return "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + path;
}

// A leaf certificate for `names` (a subjectAltName list) signed by the CA at `caBase`.
bool makeLeaf(const fs::path& dir, const std::string& name, const std::string& names,
              const std::string& caBase) {
    std::string base = (dir / name).string();
    std::ofstream(base + ".ext") << "subjectAltName=" << names
                                 << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    return run(newKey(base + ".key") + " -out " + base + ".csr -subj /CN=" + name) &&
           run("openssl x509 -req -in " + base + ".csr -CA " + caBase + ".pem -CAkey " + caBase +
               ".key -CAcreateserial -out " + base + ".pem -days 30 -extfile " + base + ".ext");
}

bool makeCa(const fs::path& dir, const std::string& name) {
    std::string base = (dir / name).string();
    return run(newKey(base + ".key") + " -x509 -out " + base + ".pem -days 30 -subj /CN=" + name +
               " -addext basicConstraints=critical,CA:TRUE"
               " -addext keyUsage=critical,keyCertSign,cRLSign");
}

struct Made {
    fs::path dir;
    TestCertificates files;

    Made() {
        dir = fs::temp_directory_path() / ("tindra-certs-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::string local = "DNS:localhost,IP:127.0.0.1";
        if (!makeCa(dir, "ca") || !makeCa(dir, "stranger") ||
            !makeLeaf(dir, "server", local, (dir / "ca").string()) ||
            !makeLeaf(dir, "wronghost", "DNS:other.test", (dir / "ca").string()) ||
            !makeLeaf(dir, "untrusted", local, (dir / "stranger").string()))
            return;
        auto at = [this](const char* file) { return (dir / file).string(); };
        files = {at("ca.pem"),        at("server.pem"),    at("server.key"),   at("wronghost.pem"),
                 at("wronghost.key"), at("untrusted.pem"), at("untrusted.key")};
    }
    ~Made() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

}  // namespace

const TestCertificates& testCertificates() {
    static Made made;
    return made.files;
}

}  // namespace testing_support
