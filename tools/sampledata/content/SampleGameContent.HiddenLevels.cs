using System.Collections.Generic;

// The three hidden levels: stages of the stage table that no act lists, each
// entered from the box the hidden level manager shows by chance while the
// server has the hidden levels open for the player. They cost no stamina and
// keep no progress: the fight's waves follow each other on a countdown and
// the end leads back to the city. Their enemies are recruits, so that a
// player who has the levels open can clear them.
public static partial class SampleGameContent
{
    public static readonly int[] HiddenLevels =
    {
        HiddenLevelManager.NormalLevelId, HiddenLevelManager.DevelopersLevelId, HiddenLevelManager.MemberLevelId,
    };
    public static readonly string[] HiddenLevelNames = { "Hidden Glade", "Builders' Vault", "Members' Hall" };
    // Two waves each: the second follows the first on the countdown.
    public static readonly string[] HiddenLevelWaves = { RecruitHero + "," + RecruitHero, Text(RecruitHero) };

    // The stage window's elite tab (trigger 6 of the builders' level) always
    // offers the builders' vault while the levels are open: the one chance
    // that does not rest on a roll.
    public const int EliteTabTrigger = PveStageWindow.SkinPromptKey;

    private static void AddHiddenLevels(List<string> records)
    {
        for (int i = 0; i < HiddenLevels.Length; i++)
            records.Add(Record(ConfigAttributes.Id, HiddenLevels[i], ConfigAttributes.Name, HiddenLevelNames[i],
                               ConfigAttributes.Waves, string.Join(";", HiddenLevelWaves),
                               ConfigAttributes.SceneParam, BattleLevelScene));
    }
}
