#pragma once

#include <string>

typedef struct ssl_ctx_st SSL_CTX;

// A self-signed server certificate made in memory, with its private key: the
// server context that presents it, and the certificate as a PEM file that a
// client can be told to trust. It names 127.0.0.1 unless given another host
// name (an IPv4 address or a DNS name), so that a test can present a trusted
// certificate under the wrong name.
class LoopbackTlsIdentity
{
public:
    explicit LoopbackTlsIdentity(const std::string& certificateFile, const std::string& hostName = "127.0.0.1");
    ~LoopbackTlsIdentity();
    LoopbackTlsIdentity(const LoopbackTlsIdentity&) = delete;
    LoopbackTlsIdentity& operator=(const LoopbackTlsIdentity&) = delete;

    SSL_CTX* serverContext() const { return m_Context; }
    const std::string& certificateFile() const { return m_CertificateFile; }
    bool valid() const { return m_Context != nullptr; }

private:
    std::string m_CertificateFile;
    SSL_CTX* m_Context = nullptr;
};
