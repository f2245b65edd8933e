#include "Runtime/foundation/www/IWebStream.h"

#include <atomic>

namespace
{
// Installed once at start-up, read by the threads that feed requests.
std::atomic<WebStreamFactory*> s_WebStreamFactory{nullptr};
} // namespace

void SetWebStreamFactory(WebStreamFactory* factory)
{
    s_WebStreamFactory.store(factory);
}

WebStreamFactory* GetWebStreamFactory()
{
    return s_WebStreamFactory.load();
}
