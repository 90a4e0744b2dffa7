// Test PKI: an EC P-256 CA and a leaf for IP 127.0.0.1 signed by it.
#include "tls.hpp"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>

namespace tandel_testing::update_host::tls {

namespace {

// Builds a throwaway CA and a server certificate in memory with OpenSSL. make() creates the CA
// first, signs the leaf with its key and exports the CA as PEM text. Issued owns the resulting
// objects and frees them, while failed key, extension or signing steps abort the process.
void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "update-host: %s failed\n", what);
    std::abort();
  }
}

EVP_PKEY* new_key() {
  EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  check(k != nullptr, "key generation");
  return k;
}

// The context gives OpenSSL both certificates, which "hash" and "keyid" need to compute their
// values.
void add_ext(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  check(ext != nullptr, "extension");
  // X509_add_ext stores a copy, so the extension made here still has to be freed.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

X509* new_cert(const char* cn, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuer_key, bool ca, long serial) {
  X509* c = X509_new();
  // The field counts from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
  // Starting an hour back tolerates small clock differences; the end is two days from now.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 86400L * 2);
  X509_set_pubkey(c, key);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  // Without an issuer the certificate names itself, so the subject must be filled in before this
  // line.
  X509_set_issuer_name(c, issuer != nullptr ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer != nullptr ? issuer : c;
  if (ca) {
    add_ext(c, signer, NID_basic_constraints, "critical,CA:TRUE");
    add_ext(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    add_ext(c, signer, NID_subject_key_identifier, "hash");
  } else {
    add_ext(c, signer, NID_basic_constraints, "critical,CA:FALSE");
    add_ext(c, signer, NID_subject_alt_name, "IP:127.0.0.1");
    add_ext(c, signer, NID_ext_key_usage, "serverAuth");
    // Taken from the issuer's subject key identifier, so the CA must already carry that extension.
    add_ext(c, signer, NID_authority_key_identifier, "keyid");
  }
  // Signing comes last because the signature covers all the fields and extensions set above.
  check(X509_sign(c, issuer_key != nullptr ? issuer_key : key, EVP_sha256()) > 0, "signing");
  return c;
}

}  // namespace

Issued::~Issued() {
  X509_free(ca);
  X509_free(cert);
  EVP_PKEY_free(ca_key);
  EVP_PKEY_free(key);
}

// Expects a fresh Issued, as its pointers are overwritten without being freed.
void make(Issued& out) {
  // Shared by all calls, so a first call uses 1 and 2 and the next 3 and 4.
  static long serial = 1;
  out.ca_key = new_key();
  out.ca = new_cert("Update host test CA", out.ca_key, nullptr, nullptr, true, serial++);
  out.key = new_key();
  out.cert = new_cert("127.0.0.1", out.key, out.ca, out.ca_key, false, serial++);
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, out.ca);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  // The bytes belong to the BIO and must be copied before it is freed.
  out.ca_pem.assign(data, static_cast<std::size_t>(n));
  BIO_free(bio);
}

}  // namespace tandel_testing::update_host::tls
