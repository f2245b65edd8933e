#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// A small HTTP/1.1 server on 127.0.0.1 and a free port, answering one
// connection at a time from a handler, for tests of the web requests. Each
// answer is sent in parts; with holdAfterFirstPart the rest waits until
// Release() (or the server stops), so a test can look at a transfer midway.
class LoopbackHttpServer
{
public:
    struct Request
    {
        std::string method;
        std::string target;
        // Header lines as received, "Name: value".
        std::vector<std::string> headers;
        std::string body;
        // The value of the first header of the name (case-insensitive), or "".
        std::string Header(const std::string& name) const;
    };
    struct Response
    {
        std::vector<std::string> parts;
        bool holdAfterFirstPart = false;
    };
    using Handler = std::function<Response(const Request&)>;

    // With a TLS context the server speaks https on the port.
    explicit LoopbackHttpServer(Handler handler, SSL_CTX* tls = nullptr);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port><path>", or https with TLS.
    std::string Url(const std::string& path) const;
    void Release();
    std::vector<Request> Requests();

    // A complete response with a Content-Length.
    static Response Simple(int status, const std::string& reason, const std::string& body,
                           const std::vector<std::string>& extraHeaders = {});

private:
    void Serve();
    void HandleConnection(int client, SSL* ssl);

    Handler m_Handler;
    SSL_CTX* m_Tls;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::mutex m_Mutex;
    // Guarded by m_Mutex.
    std::vector<Request> m_Requests;
    bool m_Released = false;
    std::condition_variable m_ReleasedChanged;
    std::thread m_Thread;
};
