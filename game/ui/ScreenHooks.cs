using System;
using NexilEngine;

// What the screen adapter needs of a part not built yet.
public static class ScreenHooks
{
    // Whether the object is a unit model (it carries the battle units' model
    // settings component). Null: no object is, so models keep their width.
    public static Func<GameObject, bool> IsUnitModel;
}
