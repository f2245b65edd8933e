using NexilEngine;

// What the tweens read of the game that runs them. The tween class sits below
// the game (in the firstpass assembly, which cannot see the game's), so the
// game hands this in at start-up.
public interface ITweenGame
{
    // The game's 1 x 1 black texture, which the screen fade covers the screen
    // with.
    Texture BlackTexture { get; }

    // The game's logging front, whose debug switch silences these lines.
    void LogError(object message);
    void LogWarning(object message);
}
