#include "tests/Classes/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <sys/time.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>

namespace
{
constexpr int kPollMilliseconds = 20;
// Bounds every wait of the server: a test that forgets to release still ends.
constexpr auto kMaxHold = std::chrono::seconds(10);
constexpr int kMaxReadPolls = 500;

bool SendAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}
} // namespace

std::string LoopbackHttpServer::Request::Header(const std::string& name) const
{
    for (const std::string& line : headers)
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.c_str(), name.c_str(), name.size()) == 0)
        {
            const size_t start = line.find_first_not_of(' ', name.size() + 1);
            return start == std::string::npos ? "" : line.substr(start);
        }
    return "";
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, SSL_CTX* tls) : m_Handler(std::move(handler)), m_Tls(tls)
{
    m_Listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(m_Listener, 8);
    socklen_t length = sizeof(address);
    getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_Stopping = true;
    Release();
    m_Thread.join();
    close(m_Listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return std::string(m_Tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LoopbackHttpServer::Release()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Released = true;
    m_ReleasedChanged.notify_all();
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

LoopbackHttpServer::Response LoopbackHttpServer::Simple(int status, const std::string& reason,
                                                        const std::string& body,
                                                        const std::vector<std::string>& extraHeaders)
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    for (const std::string& header : extraHeaders)
        head += header + "\r\n";
    return Response{{head + "\r\n" + body}, false};
}

void LoopbackHttpServer::Serve()
{
    // OpenSSL writes with plain write(): once a client has dropped the
    // connection, the next write (an answer, the closing alert) would raise
    // SIGPIPE and end the test process. The server thread keeps it blocked and
    // sees the failed write instead; other threads keep their own handling, so
    // the code under test is not shielded from its own writes.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    while (!m_Stopping)
    {
        pollfd entry{m_Listener, POLLIN, 0};
        if (poll(&entry, 1, kPollMilliseconds) <= 0)
            continue;
        const int client = accept(m_Listener, nullptr, nullptr);
        if (client < 0)
            continue;
        if (m_Tls == nullptr)
            HandleConnection(client, nullptr);
        else
        {
            // Blocking reads that give up after a while: the client may
            // refuse the handshake and go away.
            timeval timeout{2, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
            SSL* ssl = SSL_new(m_Tls);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) == 1)
                HandleConnection(client, ssl);
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        close(client);
    }
}

void LoopbackHttpServer::HandleConnection(int client, SSL* ssl)
{
    std::string received;
    size_t headerEnd = std::string::npos;
    size_t bodyLength = 0;
    for (int polls = 0; polls < kMaxReadPolls && !m_Stopping; ++polls)
    {
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + bodyLength)
            break;
        char buffer[4096];
        ssize_t n = 0;
        if (ssl != nullptr)
            n = SSL_read(ssl, buffer, sizeof(buffer));
        else
        {
            pollfd entry{client, POLLIN, 0};
            if (poll(&entry, 1, kPollMilliseconds) <= 0)
                continue;
            n = recv(client, buffer, sizeof(buffer), 0);
        }
        if (n <= 0)
            return;
        received.append(buffer, size_t(n));
        if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos)
        {
            Request probe;
            size_t lineStart = received.find("\r\n") + 2;
            while (lineStart < headerEnd)
            {
                const size_t lineEnd = received.find("\r\n", lineStart);
                probe.headers.push_back(received.substr(lineStart, lineEnd - lineStart));
                lineStart = lineEnd + 2;
            }
            bodyLength = size_t(std::atoll(probe.Header("Content-Length").c_str()));
        }
    }
    if (headerEnd == std::string::npos)
        return;

    Request request;
    const size_t requestLineEnd = received.find("\r\n");
    const std::string requestLine = received.substr(0, requestLineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    size_t lineStart = requestLineEnd + 2;
    while (lineStart < headerEnd)
    {
        const size_t lineEnd = received.find("\r\n", lineStart);
        request.headers.push_back(received.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 2;
    }
    request.body = received.substr(headerEnd + 4, bodyLength);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
    }

    const Response response = m_Handler(request);
    for (size_t i = 0; i < response.parts.size(); ++i)
    {
        const bool sent = ssl != nullptr ? SSL_write(ssl, response.parts[i].data(), int(response.parts[i].size())) > 0
                                         : SendAll(client, response.parts[i]);
        if (!sent)
            return;
        if (i == 0 && response.holdAfterFirstPart)
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_ReleasedChanged.wait_for(lock, kMaxHold, [this] { return m_Released; });
        }
    }
}
