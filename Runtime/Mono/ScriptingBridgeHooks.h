#pragma once

#include "Runtime/objects/ScriptingHooks.h"

// The scripting bridge's whole table for the object model, which the
// composition root links it with (ScriptingLink): managed twins' handles, a
// behaviour's script and its execution order, the addition of script
// behaviours and the component rules' questions about script classes.
ScriptingHooks ScriptingBridgeHooks();
