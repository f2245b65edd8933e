#pragma once

// The studio's native plugins behind the game's "__Internal" calls, as the
// player binds them, and the script messages they send delivered to the
// tests' game objects. Install before the managed runtime starts.
void InstallGamePluginEntryPoints();

// The internal calls through which the tests see the plugins: the store
// channel client's record and its payment answers, the local notifications
// scheduled, and a script message sent as native code sends one.
void RegisterGamePluginHooks();

// Hands the queued script messages to their game objects, at the point of
// the frame where the player does.
void DeliverGameScriptMessages();
