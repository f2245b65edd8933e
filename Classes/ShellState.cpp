/*
 * Holds the one process-wide ShellState, built on the first call.
 */
#include "Classes/ShellState.h"

ShellState& GetShellState()
{
    static ShellState state;
    return state;
}
