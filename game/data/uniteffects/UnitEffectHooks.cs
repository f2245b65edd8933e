using System;

// What the unit effects reach of the status records. Tests stand in here.
public static class UnitEffectHooks
{
    // The status object that the status record of an id creates, passing
    // itself: an ISpriteStatusEffect for a sprite, an IBattleStatusEffect for
    // battle data (a buff). Null, or no object: the status is not added.
    public static Func<int, object> CreateStatus = FromStatusRecord;

    public static void Reset()
    {
        CreateStatus = FromStatusRecord;
    }

    // The record's own class, made from the record; no record, or a record
    // whose class was not found, makes nothing.
    public static object FromStatusRecord(int id)
    {
        EffectPrototype record = PrototypeManager.Instance.GetPrototype<EffectPrototype>(id);
        return record != null ? record.CreateInstance() : null;
    }
}
