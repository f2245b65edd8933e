#pragma once

// The managed engine API's internal calls ("NexilEngine.<Class>::<method>" ->
// native function). Each binding group (one per managed class or file of
// bindings) installs one registration function before the runtime starts;
// RegisterAllInternalCalls runs them in the order installed, right after the
// root domain exists.

// Registers one binding with the runtime.
void AddInternalCall(const char* name, const void* function);

using InternalCallRegistrar = void (*)();
// Installed once per group; a second installation of the same function is ignored.
void AddInternalCallRegistrar(InternalCallRegistrar registrar);
// Calls every installed registrar, and registers the bridge's own bindings.
void RegisterAllInternalCalls();
// How many bindings AddInternalCall has registered so far.
int GetRegisteredInternalCallCount();
