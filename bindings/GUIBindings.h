#pragma once

// The natives of the managed immediate-mode GUI: the event, the GUI and its
// settings, the GUI utility and layout utility, and the clip stack.
// InstallCoreBindings hands their registrars to the scripting bridge.
void RegisterEventBindings();
void RegisterGUIBindings();
void RegisterGUISettingsBindings();
void RegisterGUIUtilityBindings();
void RegisterGUILayoutUtilityBindings();
void RegisterGUIClipBindings();
