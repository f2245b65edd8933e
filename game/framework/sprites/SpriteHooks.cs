using System;
using NexilEngine;

// What a sprite reaches of the battle subsystem: its model's sprite
// animator, which plays the model's legacy Animation clips. The main
// behaviour installs the battle's finder when it wakes; tests may put their
// own in. Null gives a sprite without animation.
public static class SpriteHooks
{
    public static Func<GameObject, ISpriteAnimation> FindAnimation;
}
