/*
 * Fills one table with the driver's GL functions at start-up and keeps it constant, while a
 * second, writable copy serves as the active table.
 */
#include "Runtime/graphics/gles/GLESCallTable.h"

namespace
{
GLESCallTable MakeDriverTable()
{
    GLESCallTable table;
#define NEXIL_GLES_CALL_DRIVER(result, name, parameters, arguments) table.name = &::gl##name;
    NEXIL_GLES_CALLS(NEXIL_GLES_CALL_DRIVER)
#undef NEXIL_GLES_CALL_DRIVER
    return table;
}

const GLESCallTable kDriverCalls = MakeDriverTable();
} // namespace

// Defined after kDriverCalls because initialisation within a file follows definition order.
GLESCallTable gActiveGLESCalls = kDriverCalls;

const GLESCallTable& GetDriverGLESCalls()
{
    return kDriverCalls;
}

void SetGLESCalls(const GLESCallTable& table)
{
    gActiveGLESCalls = table;
}

void ResetGLESCalls()
{
    gActiveGLESCalls = kDriverCalls;
}
