/*
 * Hands out the one set of shell flags, made on first call.
 */
#include "Classes/Nexil/ShellState.h"

ShellState& GetShellState()
{
    static ShellState state;
    return state;
}
