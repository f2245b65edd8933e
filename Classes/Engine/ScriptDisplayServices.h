#pragma once

#include <vector>

// What the shell needs of the scripts' display API. The default drops the list.
class ScriptDisplayServices
{
public:
    virtual ~ScriptDisplayServices() = default;

    // The managed static Display.RecreateDisplayList with an array of the
    // screens, as pointer-sized integers, in this order.
    virtual void recreateDisplayList(const std::vector<void*>& screens);
};

ScriptDisplayServices& GetScriptDisplayServices();
// Null restores the default. The caller keeps ownership.
void SetScriptDisplayServices(ScriptDisplayServices* services);
