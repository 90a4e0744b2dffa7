// A CA and a server certificate for 127.0.0.1, made in memory.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace tandel_testing::update_host::tls {

struct Issued {
  X509* ca = nullptr;         // owned
  EVP_PKEY* ca_key = nullptr; // owned
  X509* cert = nullptr;       // owned
  EVP_PKEY* key = nullptr;    // owned
  std::string ca_pem;
  ~Issued();
};

// Aborts on failure: a test host that cannot make keys cannot run.
void make(Issued& out);

}  // namespace tandel_testing::update_host::tls
