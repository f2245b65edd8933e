// What the server keeps of the fight an arena challenge reports: how many
// rounds it ran before one side fell (or the limit came), so that a walk
// through the game can tell a fight that ended on a fall from one that ran
// out of rounds.
internal sealed partial class GameWorld
{
    public const string ArenaRoundsCount = "arena.rounds";

    // The reported record's fights section holds one group a round; a report
    // without a record, or with no fight in it, counts no round.
    public static int ReportedRounds(string report)
    {
        if (!BattleRecordManager.IsRecordTextValid(report))
            return 0;
        string[] sections = report.Split(BattleRecordManager.SectionSeparator);
        if (sections.Length < 2 || sections[1].Length == 0)
            return 0;
        return sections[1].Split(BattleRecordManager.GroupSeparator).Length;
    }
}
