// Which field of the configuration records holds which campaign value. The
// tables name their fields by position, so this is the one place that says
// where an act's stage list, required level and final progress value live,
// and which act an elite dungeon links to.
public static class CampaignRecordTraits
{
    public static System.Collections.Generic.List<int> StageIds(DungeonPrototype act)
    {
        return act.IdsC ?? new System.Collections.Generic.List<int>();
    }

    public static int RequiredLevel(DungeonPrototype act)
    {
        return act.OptionA;
    }

    public static int FinalProgress(DungeonPrototype act)
    {
        return act.OptionC;
    }

    public static int LinkedActConfigId(DungeonElitePrototype elite)
    {
        return elite.OptionD;
    }

    // The group value of a record: the second integer of its common header.
    public static int GroupValue(BasePrototype record)
    {
        return record.Grade;
    }

    // Null (logged by the store) when the record is not loaded.
    public static T Find<T>(int id) where T : BasePrototype
    {
        return PrototypeManager.Instance.GetPrototype<T>(id);
    }
}
