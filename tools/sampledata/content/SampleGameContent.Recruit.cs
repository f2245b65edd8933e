using System.Collections.Generic;

// A recruit fresh from the barracks: a hero record of the hero table that no
// draw, shop or event hands out, so weak that the first stage's two heroes
// always beat it. Its blows are a single point of the archer's skills, far
// short of the wave's hit points within the battle's round limit (which the
// defender wins), and its few hit points fall to the first blows.
public static partial class SampleGameContent
{
    public const int RecruitHero = 10012320;
    public const string RecruitName = "Recruit";
    public const int RecruitAttack = 1;
    public const int RecruitHp = 100;

    private static void AddRecruit(List<string> records)
    {
        const int archer = 1;
        records.Add(Record(ConfigAttributes.Id, RecruitHero, ConfigAttributes.Name, RecruitName,
                           ConfigAttributes.Grade, 1, ConfigAttributes.AltKey, HeroKindKey(RecruitHero),
                           ConfigAttributes.Growth, 0, ConfigAttributes.BaseHp, RecruitHp,
                           ConfigAttributes.BaseAttack, RecruitAttack, ConfigAttributes.StatE, 50,
                           ConfigAttributes.StatF, HeroDamageRatio, ConfigAttributes.StatG, HeroDamageRatio,
                           ConfigAttributes.SkillId1, FirstSkill + archer, ConfigAttributes.SkillId2, SecondSkill + archer,
                           ConfigAttributes.ModelNames, HeroModels[archer], ConfigAttributes.DisplayScale,
                           HeroDisplayScale));
    }
}
