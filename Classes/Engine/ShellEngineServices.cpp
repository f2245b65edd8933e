#include "Classes/Engine/ShellEngineServices.h"

#include "Runtime/foundation/logging/Logging.h"

namespace
{
const ShellEngineServices s_NoEngine;
// Main thread only: the newest link alive.
const ShellEngineLink* s_Newest = nullptr;
} // namespace

ShellEngineLink::ShellEngineLink(const ShellEngineServices& services) : m_Services(services), m_Earlier(s_Newest)
{
    s_Newest = this;
}

ShellEngineLink::~ShellEngineLink()
{
    if (s_Newest != this)
    {
        // A later link would go on answering with services whose owner may
        // be gone: the shell falls back to the defaults instead.
        ErrorString("A shell engine link ended before a later one; the shell runs on its defaults.");
        s_Newest = nullptr;
        return;
    }
    s_Newest = m_Earlier;
}

const ShellEngineServices& GetShellEngineServices()
{
    return s_Newest != nullptr ? s_Newest->services() : s_NoEngine;
}
