#pragma once

class GameControllerFramework;

// Game controllers through SDL's game-controller interface, every controller
// with the extended profile; the Start button raises the pause event on its
// press. Null when SDL's controller subsystem does not start.
GameControllerFramework* LoadSdlGameControllerFramework();
