using System;
using NexilEngine;

// What the screen adapter asks of the parts above it: whether an object is a
// unit model, which is narrowed with the screen. The main behaviour installs
// the game's check when it wakes; tests may put their own in. Null: no
// object is a unit model.
public static class ScreenHooks
{
    private static Func<GameObject, bool> s_Installed;

    public static Func<GameObject, bool> IsUnitModel;

    public static void Install(Func<GameObject, bool> isUnitModel)
    {
        s_Installed = isUnitModel;
        IsUnitModel = isUnitModel;
    }

    // Back to the installed check.
    public static void Reset()
    {
        IsUnitModel = s_Installed;
    }
}
