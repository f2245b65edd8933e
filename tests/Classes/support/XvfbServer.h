#pragma once

#include <string>
#include <sys/types.h>

// A virtual X server of the test's own, on a display number the server picks
// itself (so tests running side by side never share one). It lives as long as
// this object, and never longer than the thread that started it; the root
// window is white, so anything a client has not drawn stands out against what
// it presents.
class XvfbServer
{
public:
    // The server's executable found on PATH, or empty when the machine has none.
    static std::string FindExecutable();

    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server with one screen of that size at 24 bits; false (with
    // the reason in error()) when it did not come up in time.
    bool Start(const std::string& executable, int width, int height);
    void Stop();

    // ":N" once started.
    const std::string& DisplayName() const { return m_DisplayName; }
    const std::string& error() const { return m_Error; }

private:
    pid_t m_Pid = -1;
    std::string m_DisplayName;
    std::string m_Error;
};
