using System;

// What the unit effects reach of the status records, which arrive later.
public static class UnitEffectHooks
{
    // The status object that the status record of an id creates, passing
    // itself: an ISpriteStatusEffect for a sprite, an IBattleStatusEffect for
    // battle data. Null, or no object: the status is not added.
    public static Func<int, object> CreateStatus;

    public static void Reset()
    {
        CreateStatus = null;
    }
}
