#pragma once

#include <string>

typedef struct ssl_ctx_st SSL_CTX;

// A self-signed server certificate for 127.0.0.1 made in memory, with its
// private key: the server context that presents it, and the certificate as a
// PEM file that a client can be told to trust.
class LoopbackTlsIdentity
{
public:
    explicit LoopbackTlsIdentity(const std::string& certificateFile);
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
