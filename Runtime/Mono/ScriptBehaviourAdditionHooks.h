#pragma once

// The object model's component addition reaches script classes through the
// scripting hooks: a script behaviour added for a class is bound to it, and a
// class name that is no engine class is looked up among the script assets.
// Installed with MonoBehaviour's class initialisation, removed with its clean-up.
void InstallScriptBehaviourAdditionHooks();
void UninstallScriptBehaviourAdditionHooks();
