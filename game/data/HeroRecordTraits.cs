using System.Collections.Generic;
using NexilEngine;

// What the player model reads of a hero record, by its meaning. The hero
// table names most of its fields by position only, so this is the one place
// that says which field holds which value.
public static class HeroRecordTraits
{
    // 0 to 5: the record's grade.
    public static int Quality(HeroPrototype hero)
    {
        return hero.Grade;
    }

    // The group that the forms of one hero share.
    public static int GroupId(HeroPrototype hero)
    {
        return hero.AltKey;
    }

    // The great-soldier group of the record; 0: no great soldier.
    public static int SoldierGroup(HeroPrototype hero)
    {
        return hero.ParamU;
    }

    // The display ids a skin selection indexes.
    public static List<int> DisplayIds(HeroPrototype hero)
    {
        return hero.IdListD;
    }

    public static int DefaultDisplayId(HeroPrototype hero)
    {
        return hero.ParamR;
    }

    // The bond records of the hero, in order.
    public static List<int> BondIds(HeroPrototype hero)
    {
        return hero.IdListC;
    }

    // The hero record of the next form; 0 when there is none.
    public static int NextFormId(HeroPrototype hero)
    {
        return hero.ParamS;
    }

    // Only a hero whose value is 0 is ever offered as material.
    public static int MaterialLock(HeroPrototype hero)
    {
        return hero.ParamT;
    }

    // The five switches, in the record's order.
    public static bool InSecondMaterialList(HeroPrototype hero)
    {
        return hero.FlagE;
    }

    public static bool ResetsInFirstMode(HeroPrototype hero)
    {
        return hero.FlagF;
    }

    public static bool OfferedAsMaterial(HeroPrototype hero)
    {
        return hero.FlagB;
    }

    public static bool ResetsInSecondMode(HeroPrototype hero)
    {
        return hero.FlagG;
    }

    public static bool PickedFirstAsMaterial(HeroPrototype hero)
    {
        return hero.FlagC;
    }

    // The order of the second material list.
    public static int PrimarySortAmount(HeroPrototype hero)
    {
        return hero.FirstMapKValue();
    }

    // The experience the hero is worth as material before its own.
    public static int ExperienceAmount(HeroPrototype hero)
    {
        return hero.GetAttributeValue100062();
    }

    // ---- What the hero windows show of a record.

    // Shown as the hero's rank, and the order of the hero lists.
    public static int RankValue(HeroPrototype hero)
    {
        return hero.Growth;
    }

    // How many stars the hero shows.
    public static int StarCount(HeroPrototype hero)
    {
        return hero.Grade;
    }

    // The sprite of the hero's kind beside its name.
    public static string KindSprite(HeroPrototype hero)
    {
        return hero.LabelB;
    }

    // The third sprite of the record (the lineup row's corner mark).
    public static string ThirdSprite(HeroPrototype hero)
    {
        return hero.ExtraText;
    }

    // The scale of the hero's model in the windows.
    public static Vector3 ModelScale(HeroPrototype hero)
    {
        return hero.DisplayScale;
    }

    // The record of the kind's first form, which the forms of one hero share.
    public static HeroPrototype KindBase(HeroPrototype hero)
    {
        return HeroPrototype.FindByAltKey(hero.AltKey);
    }

    // The record of the hero's next advance; 0 at the last advance.
    public static int AdvanceRecordId(HeroPrototype hero)
    {
        return hero.AdvanceId;
    }

    // Its unlock entries' requirements, entry id -> advance (what the
    // detail window's unlock section is sized by).
    public static Dictionary<int, int> UnlockRequirements(HeroPrototype hero)
    {
        return hero.MapJ;
    }

    // What the hero sells for, by currency (100053: coins).
    public static Dictionary<int, int> SalePrices(HeroPrototype hero)
    {
        return hero.MapK;
    }

    // The three values an enemy of this record shows in place of a hero's
    // totals of 10003, 10004 and 10005.
    public static int[] EnemyValues(HeroPrototype hero)
    {
        return new[] { hero.StatE, hero.StatF, hero.StatG };
    }
}
