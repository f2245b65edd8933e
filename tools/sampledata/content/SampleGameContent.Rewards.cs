using System.Collections.Generic;

// The tables and requests of the log-in goals, the recharge packages and
// the shops, which the main list takes in after its own.
public static partial class SampleGameContent
{
    // The refusals of the log-in goals, the recharge and the shops.
    public const int GoalNotReachedResult = 30441;

    private static void AddRewardTexts(Dictionary<int, string> texts)
    {
        Add(texts, GoalNotReachedResult, "That goal is not reached yet.");
        Add(texts, VipTooLowResult, "Your VIP level is too low for that.");
        Add(texts, NoneLeftTodayResult, "None are left to buy today.");
    }

    private static void AddRewardTables(List<TableFile> tables)
    {
        tables.Add(new TableFile(LoginEntryPrototype.Table, "LoginGoals", ConfigVersionData.KindTable, LoginGoalTableText()));
        tables.Add(new TableFile(VipRecordTraits.LevelTable, "VipLevels", ConfigVersionData.KindTable, VipLevelTableText()));
        tables.Add(new TableFile(DrawRecordTraits.VipPackTable, "VipPacks", ConfigVersionData.KindTable, VipPackTableText()));
    }

    private static void AddRewardCommands(List<Command> commands)
    {
        AddLoginGoalCommands(commands);
    }
}
