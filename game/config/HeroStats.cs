// The unit record's attribute setter, as the hero formulas write it. The
// owned-hero and enemy unit records implement it when they arrive.
public interface IUnitAttributes
{
    void SetAttribute(int group, int attribute, float value);
}

// A hero's unit values at a level: attack, hit points and the two defences
// grow with the level times the hero's growth factor.
public class HeroStatsAtLevel
{
    public const int Attack = 100012;
    public const int Hp = 100011;
    public const int Defence0 = 100013;
    public const int Defence1 = 100014;
    public const int Ratio0 = 10004;
    public const int Ratio1 = 10005;
    public const int HpScale = 10003;

    // Writes nothing for an id the store does not hold (the store logs it).
    public static void ApplyToUnit(IUnitAttributes unit, int heroId, int level)
    {
        HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(heroId);
        if (hero == null || unit == null)
            return;
        // Double arithmetic on the float and integer values, each result
        // rounded to float once.
        double grown = (double)level * hero.Growth;
        float attack = (float)(hero.BaseAttack + grown);
        float hp = (float)(hero.BaseHp + level * ((hero.Growth / 20.0) * (hero.StatE + 50)));
        float defence0 = (float)(hero.BaseDefence0 + grown / 4.0);
        float defence1 = (float)(hero.BaseDefence1 + grown / 4.0);
        Write(unit, hero, attack, hp, defence0, defence1);
    }

    internal static void Write(IUnitAttributes unit, HeroPrototype hero, float attack, float hp, float defence0,
                               float defence1)
    {
        unit.SetAttribute(0, Attack, attack);
        unit.SetAttribute(0, Hp, hp);
        unit.SetAttribute(0, Defence0, defence0);
        unit.SetAttribute(0, Defence1, defence1);
        unit.SetAttribute(0, Ratio0, hero.StatF);
        unit.SetAttribute(0, Ratio1, hero.StatG);
        unit.SetAttribute(0, HpScale, hero.StatE);
    }
}

// A hero's level-free base values, for the enemy units a stage builds.
public class HeroStatsBase
{
    public static void ApplyToUnit(IUnitAttributes unit, int heroId)
    {
        HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(heroId);
        if (hero == null || unit == null)
            return;
        HeroStatsAtLevel.Write(unit, hero, hero.BaseAttack, hero.BaseHp, hero.BaseDefence0, hero.BaseDefence1);
    }
}
