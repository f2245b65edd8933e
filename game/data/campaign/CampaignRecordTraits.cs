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

    // ---- What the stage windows read of an act's record.

    // The act that follows (0: none) and the one to clear first (0: none).
    public static int NextActId(DungeonPrototype act)
    {
        return act.OptionE;
    }

    public static int PreviousActId(DungeonPrototype act)
    {
        return act.OptionG;
    }

    // The stars an act can earn: its final progress value.
    public static int StarTotal(DungeonPrototype act)
    {
        return act.OptionC;
    }

    public static int MapId(DungeonPrototype act)
    {
        return act.OptionH;
    }

    // The star chests: "stars:id=count,id=count;stars:..." in table order.
    // An entry whose stars are no number is left out; a reward that is no
    // pair of numbers is left out of its chest.
    public static System.Collections.Generic.List<ChestEntry> Chests(DungeonPrototype act)
    {
        System.Collections.Generic.List<ChestEntry> chests = new System.Collections.Generic.List<ChestEntry>();
        string text = act.CaptionK;
        if (string.IsNullOrEmpty(text))
            return chests;
        foreach (string entry in text.Split(';'))
        {
            int colon = entry.IndexOf(':');
            int stars;
            if (colon < 0 || !int.TryParse(entry.Substring(0, colon).Trim(), System.Globalization.NumberStyles.Integer,
                                           System.Globalization.CultureInfo.InvariantCulture, out stars))
                continue;
            ChestEntry chest = new ChestEntry(stars);
            foreach (string pair in entry.Substring(colon + 1).Split(','))
            {
                string[] parts = pair.Split('=');
                int id, count;
                if (parts.Length == 2 &&
                    int.TryParse(parts[0].Trim(), System.Globalization.NumberStyles.Integer,
                                 System.Globalization.CultureInfo.InvariantCulture, out id) &&
                    int.TryParse(parts[1].Trim(), System.Globalization.NumberStyles.Integer,
                                 System.Globalization.CultureInfo.InvariantCulture, out count))
                    chest.rewards.Add(new System.Collections.Generic.KeyValuePair<int, int>(id, count));
            }
            chests.Add(chest);
        }
        return chests;
    }

    // ---- Of a stage's record.

    public static int StaminaCost(DungeonPrototype stage)
    {
        return stage.OptionF;
    }

    public static int DailyAttempts(DungeonPrototype stage)
    {
        return stage.OptionI;
    }

    public static int StarMaximum(DungeonPrototype stage)
    {
        return stage.OptionJ;
    }

    // Into the stage-kind sprite tables.
    public static int KindIndex(DungeonPrototype stage)
    {
        return stage.SettingL;
    }

    // The gold and experience of one fight at tier 1, and the goods it may
    // give. A stage is fought in the battle scene of its own id.
    public static int Gold(DungeonPrototype stage)
    {
        return stage.OptionK;
    }

    public static int Experience(DungeonPrototype stage)
    {
        return stage.ParamU;
    }

    public static System.Collections.Generic.List<int> RewardIds(DungeonPrototype stage)
    {
        return stage.IdsD ?? new System.Collections.Generic.List<int>();
    }

    // ---- Of an elite dungeon's record.

    public static int Gold(DungeonElitePrototype elite)
    {
        return elite.SettingA;
    }

    public static int Experience(DungeonElitePrototype elite)
    {
        return elite.OptionE;
    }

    public static System.Collections.Generic.List<int> RewardIds(DungeonElitePrototype elite)
    {
        return elite.IdsC ?? new System.Collections.Generic.List<int>();
    }

    // The elite dungeon that follows (0: none).
    public static int NextEliteId(DungeonElitePrototype elite)
    {
        return elite.SettingF;
    }

    // The record whose name the lock text quotes (0: none).
    public static int LockQuoteId(DungeonElitePrototype elite)
    {
        return elite.OptionC;
    }
}

// One star chest of an act's record: the stars it needs and its rewards
// (pairs of item id and count).
public sealed class ChestEntry
{
    public readonly int stars;
    public readonly System.Collections.Generic.List<System.Collections.Generic.KeyValuePair<int, int>> rewards =
        new System.Collections.Generic.List<System.Collections.Generic.KeyValuePair<int, int>>();

    public ChestEntry(int stars)
    {
        this.stars = stars;
    }
}
