#pragma once

// Sound for the game's tests (tests/game/support/TestAudio.cs): clips made in
// code, and the audio manager's mix on the kit's manual output, which the
// test host's audio manager plays on.
void RegisterGameTestAudioHooks();
