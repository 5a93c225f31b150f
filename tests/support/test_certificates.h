// Certificates made by the test run with openssl: a test CA, a server certificate it signs
// for localhost and 127.0.0.1, one it signs for another host name, and a self-made one no
// test trusts. Made once per test program in a temporary folder (EC keys: milliseconds).
#pragma once

#include <string>

namespace testing_support {

struct TestCertificates {
    std::string caFile;                       // the CA to trust (TINDRA_CA_FILE)
    std::string serverCert, serverKey;        // localhost, 127.0.0.1, signed by the CA
    std::string wrongHostCert, wrongHostKey;  // other.test, signed by the CA
    std::string untrustedCert, untrustedKey;  // localhost, 127.0.0.1, signed by nobody known
};

// Empty paths when openssl failed (the test then fails on its first use).
const TestCertificates& testCertificates();

}  // namespace testing_support
