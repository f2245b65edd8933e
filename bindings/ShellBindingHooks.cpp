/*
 * Keeps the one hook table, all null until SetShellBindingHooks copies another in.
 */
#include "bindings/ShellBindingHooks.h"

namespace
{
ShellBindingHooks s_Hooks;
} // namespace

const ShellBindingHooks& GetShellBindingHooks()
{
    return s_Hooks;
}

void SetShellBindingHooks(const ShellBindingHooks& hooks)
{
    s_Hooks = hooks;
}
