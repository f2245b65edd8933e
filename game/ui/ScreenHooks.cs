using System;
using NexilEngine;

// Where tests listen to the screen adapter.
public static class ScreenHooks
{
    // Whether the object is a unit model: it carries the unit model settings.
    public static Func<GameObject, bool> IsUnitModel = CarriesModelSettings;

    private static bool CarriesModelSettings(GameObject target)
    {
        return target != null && target.GetComponent<SpriteMountPoints>() != null;
    }

    public static void Reset()
    {
        IsUnitModel = CarriesModelSettings;
    }
}
