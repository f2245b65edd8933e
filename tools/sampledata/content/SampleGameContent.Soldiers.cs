using System.Collections.Generic;

// The great soldiers' level bonuses (LevelBonusPrototype): the attribute
// each likeability level adds, in a cycle of ten; the soldier's hero record
// names its record (ParamP).
public static partial class SampleGameContent
{
    public const int LevelBonusTable = 1006;
    public const int GreatSoldierBonus = LevelBonusTable * 10000 + 1;
    public static readonly int[] GreatSoldierBonusCycle =
    {
        HeroStatsAtLevel.Hp, HeroStatsAtLevel.Attack, HeroStatsAtLevel.Defence0, HeroStatsAtLevel.Defence1,
        HeroStatsAtLevel.Hp, HeroStatsAtLevel.Attack, HeroStatsAtLevel.Defence0, HeroStatsAtLevel.Defence1,
        HeroStatsAtLevel.Hp, HeroStatsAtLevel.Attack,
    };

    // The level-bonus record of a hero kind; 0 for none.
    public static int LevelBonusOf(int hero)
    {
        return hero == GreatSoldierHero ? GreatSoldierBonus : 0;
    }

    private static void AddSoldierShareTexts(Dictionary<int, string> texts)
    {
        Add(texts, GreatSoldierDetailWindow.GemsCaptionText, "Gems");
        Add(texts, GreatSoldierDetailWindow.FightValueCaptionText, "Fight value");
        Add(texts, GreatSoldierDetailWindow.LikeabilityCaptionText, "Likeability");
        Add(texts, GreatSoldierDetailWindow.RateCaptionText, "Bonus rate");
    }

    public static string LevelBonusTableText()
    {
        return Table("LevelBonusPrototype",
                     Record(ConfigAttributes.Id, GreatSoldierBonus, ConfigAttributes.Level, 1, ConfigAttributes.FloatAttributes,
                            string.Join(",", System.Array.ConvertAll(GreatSoldierBonusCycle, Text))));
    }
}
