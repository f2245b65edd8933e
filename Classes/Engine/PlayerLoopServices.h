#pragma once

// What the shell drives in the player core each frame. The defaults run
// nothing; the scripts' target frame rate starts at -1.
class PlayerLoopServices
{
public:
    virtual ~PlayerLoopServices() = default;

    // When the player is not paused: the motion sensors and the input frame.
    virtual void updateInput();
    // When the player is not paused: one player loop, which presents the main display.
    virtual void runFrame();
    // The target frame rate scripts set (-1 until they set one).
    virtual int targetFrameRate();
};

// The shell engine link's (ShellEngineServices.h), or the defaults.
PlayerLoopServices& GetPlayerLoopServices();
