using System;
using NexilEngine;

// What the login windows need of parts not built yet.
public static class LoginWindowHooks
{
    // Plays the loading bar's travelling effect under the bar's transform and
    // answers the effect's transform. Null: the bar has no effect.
    public static Func<Transform, Transform> PlayBarEffect;
}
