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
    if (s_Newest == this)
    {
        s_Newest = m_Earlier;
        return;
    }
    for (const ShellEngineLink* later = s_Newest; later != nullptr; later = later->m_Earlier)
    {
        if (later->m_Earlier != this)
            continue;
        // The later links would go on answering with services whose owner
        // may be gone with this one: the shell falls back to its defaults.
        ErrorString("A shell engine link ended before a later one; the shell runs on its defaults.");
        s_Newest = nullptr;
        return;
    }
    // Not in the chain: an earlier fall-back already dropped it.
}

const ShellEngineServices& GetShellEngineServices()
{
    return s_Newest != nullptr ? s_Newest->services() : s_NoEngine;
}
