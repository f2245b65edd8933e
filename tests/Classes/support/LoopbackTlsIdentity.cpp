/*
 * Makes a P-256 key and a self-signed certificate in the constructor, writes the certificate out
 * as PEM, then loads both into a TLS server context. The stages hang on one ok flag: a failure
 * skips those that follow and leaves the context null, which is what valid() reports. The
 * destructor frees the context and deletes the PEM file, so a client has to load the file while
 * the object lives.
 */
#include "tests/Classes/support/LoopbackTlsIdentity.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace
{
// Applied to both sides of the current time, giving a window from one hour ago to one hour ahead.
constexpr long kValiditySeconds = 3600;

bool AddExtension(X509* certificate, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    if (extension == nullptr)
        return false;
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}
} // namespace

LoopbackTlsIdentity::LoopbackTlsIdentity(const std::string& certificateFile, const std::string& hostName)
    : m_CertificateFile(certificateFile)
{
    in_addr address;
    const bool isAddress = inet_pton(AF_INET, hostName.c_str(), &address) == 1;
    const std::string alternativeName = (isAddress ? "IP:" : "DNS:") + hostName;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    bool ok = key != nullptr && certificate != nullptr;
    if (ok)
    {
        // X.509 versions count from zero: 2 means v3, the version that allows extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -kValiditySeconds);
        X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(hostName.c_str()),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_set_pubkey(certificate, key);
        // The signature covers all the fields and extensions, so signing comes last.
        ok = AddExtension(certificate, NID_subject_alt_name, alternativeName.c_str()) &&
             AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
             X509_sign(certificate, key, EVP_sha256()) > 0;
    }
    if (ok)
    {
        std::FILE* file = std::fopen(m_CertificateFile.c_str(), "w");
        ok = file != nullptr && PEM_write_X509(file, certificate) == 1;
        if (file != nullptr)
            std::fclose(file);
    }
    if (ok)
    {
        m_Context = SSL_CTX_new(TLS_server_method());
        if (m_Context == nullptr || SSL_CTX_use_certificate(m_Context, certificate) != 1 ||
            SSL_CTX_use_PrivateKey(m_Context, key) != 1)
        {
            // SSL_CTX_free accepts null, so this branch also serves a failed SSL_CTX_new.
            SSL_CTX_free(m_Context);
            m_Context = nullptr;
        }
    }
    // The context holds its own references to the certificate and key, so the local ones are
    // released on success and failure alike.
    X509_free(certificate);
    EVP_PKEY_free(key);
}

LoopbackTlsIdentity::~LoopbackTlsIdentity()
{
    SSL_CTX_free(m_Context);
    std::remove(m_CertificateFile.c_str());
}
