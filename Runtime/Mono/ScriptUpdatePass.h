#pragma once

// Script behaviours' Update, FixedUpdate and LateUpdate made from one managed
// loop per pass (NexilEngine.ScriptUpdatePass): the engine enters managed code
// once per pass instead of once per behaviour. The managers keep the order and
// the rules; a pass with any behaviour that is not a script behaviour, or
// without the managed class, is made by the manager itself.

// Installs the managers' pass runner factory.
void InstallScriptUpdatePasses();
void UninstallScriptUpdatePasses();

// The loop's internal calls; entered at the runtime's start (idempotent).
void RegisterScriptUpdatePassInternalCalls();
