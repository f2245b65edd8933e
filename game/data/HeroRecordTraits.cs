using System.Collections.Generic;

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
}
