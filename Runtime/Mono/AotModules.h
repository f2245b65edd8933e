#pragma once

// The ahead-of-time compiled modules linked into builds made with
// NEXIL_FULL_AOT: registered with the runtime, which is then put in full
// ahead-of-time mode. Nothing in other builds.
void RegisterAotModules();
