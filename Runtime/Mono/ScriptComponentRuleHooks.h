#pragma once

// The object model's component rules ask about script classes through the
// scripting hooks: the script asset of a class, the attributes that forbid a
// second instance or require other components, and the classes' names and
// ancestry. Filled into the table with the script behaviour addition's entries.
struct ScriptingHooks;
void AddScriptComponentRuleHooks(ScriptingHooks& hooks);
