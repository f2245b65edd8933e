using System.Collections.Generic;

// The elite stages (table 1032): harder fights of an act, open once the
// act's last stage is won, fought a few times a day in all; each win pays
// gold, experience and its goods.
public static partial class SampleGameContent
{
    public const int EliteStageTable = 1032;
    public static readonly int[] EliteStages = { 10321, 10322 };
    public static readonly string[] EliteStageNames = { "Warden of the Gate", "Raiders of the Mill" };
    // The act whose end opens them.
    public const int EliteAct = FirstAct;
    public const int EliteAttempts = 3;

    public static int EliteGold(int index)
    {
        return 300 + 100 * index;
    }

    public static int EliteExperience(int index)
    {
        return 40 + 20 * index;
    }

    public static int EliteRewardItem(int index)
    {
        return index == 0 ? Crystal : Herb;
    }

    public static string EliteStageTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < EliteStages.Length; i++)
        {
            // The act's heroes three strong.
            string wave = Heroes[(i + 2) % Heroes.Length] + "," + Heroes[(i + 3) % Heroes.Length] + "," +
                          Heroes[(i + 1) % Heroes.Length];
            records.Add(Record(ConfigAttributes.Id, EliteStages[i], ConfigAttributes.Name, EliteStageNames[i],
                               ConfigAttributes.OptionD, EliteAct, ConfigAttributes.OptionC, EliteAct,
                               ConfigAttributes.SettingA, EliteGold(i), ConfigAttributes.OptionE, EliteExperience(i),
                               ConfigAttributes.IdsC, EliteRewardItem(i),
                               ConfigAttributes.SettingF, i + 1 < EliteStages.Length ? EliteStages[i + 1] : 0,
                               ConfigAttributes.Waves, wave, ConfigAttributes.SceneParam, BattleLevelScene));
        }
        return Table("DungeonElitePrototype", records.ToArray());
    }
}
