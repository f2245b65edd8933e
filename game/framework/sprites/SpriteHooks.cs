using System;
using NexilEngine;

// What a sprite reaches of the battle subsystem: its animation component.
// Null until the battle installs it; null gives a sprite without animation.
public static class SpriteHooks
{
    public static Func<GameObject, ISpriteAnimation> FindAnimation;
}
