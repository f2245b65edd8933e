#pragma once

// The object model's component addition reaches script classes through the
// scripting hooks: a script behaviour added for a class is bound to it, and a
// class name that is no engine class is looked up among the script assets.
// Fills those entries and the component rules' (ScriptComponentRuleHooks.h).
struct ScriptingHooks;
void AddScriptBehaviourAdditionHooks(ScriptingHooks& hooks);
