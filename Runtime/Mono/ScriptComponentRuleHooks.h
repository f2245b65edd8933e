#pragma once

// The object model's component rules ask about script classes through the
// scripting hooks: the script asset of a class, the attributes that forbid a
// second instance or require other components, and the classes' names and
// ancestry. Installed and removed with the script behaviour addition hooks.
void InstallScriptComponentRuleHooks();
void UninstallScriptComponentRuleHooks();
