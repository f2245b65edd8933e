using System.Collections.Generic;
using System.Xml;

// ---- conditions ----
// Each reads its notification's parameter as the sender writes it; one of
// another form throws (an invalid cast, a missing part, a part that is no
// number), which the battle scene reports without stopping its battle.

// Passes on notification 4 (the wave's simulation begins) whose boxed wave
// index is one below its index.
public class BattleScriptIndexCondition : BattleScriptCondition
{
    public const string FirstAttribute = "First";

    public int index = -1;

    public override void Load(XmlElement element)
    {
        index = ScriptXml.Int(element, FirstAttribute, index);
    }

    public override bool Check(BaseScene scene, EnumSceneNotifyType kind, object param)
    {
        return (int)kind == 4 && index == (int)param + 1;
    }
}

// Passes on notification 2 (the battle's first build).
public class BattleScriptNoticeCondition : BattleScriptCondition
{
    public override bool Check(BaseScene scene, EnumSceneNotifyType kind, object param)
    {
        return (int)kind == 2;
    }
}

// Passes on notification 5 (a round begins) whose "wave,step" text is one
// below its first and second.
public class BattleScriptPairCondition : BattleScriptCondition
{
    public const string SecondAttribute = "Second";

    public int second = -1;
    public int first = -1;

    public override void Load(XmlElement element)
    {
        second = ScriptXml.Int(element, SecondAttribute, second);
        first = ScriptXml.Int(element, BattleScriptIndexCondition.FirstAttribute, first);
    }

    public override bool Check(BaseScene scene, EnumSceneNotifyType kind, object param)
    {
        if ((int)kind != 5)
            return false;
        string[] parts = ((string)param).Split(',');
        int a = ScriptXml.ParseInt(parts[0]);
        int b = ScriptXml.ParseInt(parts[1]);
        return second == b + 1 && first == a + 1;
    }
}

// ---- actions ----

// Has a unit of the owner battle play a battle action script: the unit by
// id (-2 the lead), the script by its record id, with the unit as caster and
// target.
public class BattleScriptUnitAction : BattleScriptAction
{
    public const string IdAttribute = "Id";
    public const string ActionRecordAttribute = "ActionRecord";
    public const string NoUnitText = "A battle script's unit action finds no unit ";

    public int unitId;
    public int actionRecordId;

    public override void Load(XmlElement element)
    {
        unitId = ScriptXml.Int(element, IdAttribute, unitId);
        actionRecordId = ScriptXml.Int(element, ActionRecordAttribute, actionRecordId);
    }

    public override void Execute()
    {
        BattleScene battle = owner as BattleScene;
        FightSprite unit = battle != null ? battle.FindUnit(unitId) : null;
        BattleSkillManager skills = BattleSkillManager.Find();
        if (unit == null || skills == null)
        {
            LogUtil.LogWarning(NoUnitText + unitId + (skills == null ? " (no skill manager)" : ""));
            return;
        }
        skills.PerformScript(actionRecordId, unit);
    }
}

// Forces the current battle's outcome: with flag B set, the result is forced
// to flag A (and the scripted flag follows it); without flag B nothing
// changes.
public class BattleScriptFlagsAction : BattleScriptAction
{
    public const string FlagAAttribute = "FlagA";
    public const string FlagBAttribute = "FlagB";

    public bool flagA;
    public bool flagB;

    public override void Load(XmlElement element)
    {
        flagA = ScriptXml.Switch(element, FlagAAttribute, flagA);
        flagB = ScriptXml.Switch(element, FlagBAttribute, flagB);
    }

    public override void Execute()
    {
        BattleScene battle = GameHost.Current != null ? GameHost.Current.SceneObject as BattleScene : null;
        if (!flagB || battle == null)
            return;
        battle.resultForced = true;
        battle.forcedVictory = flagA;
        battle.scriptFlag = flagA;
    }
}

// The same as the flags action under a kind name of its own.
public class BattleScriptFlagsActionAlt : BattleScriptFlagsAction
{
}

// Rebuilds the owner battle's two lineups from "id,place" pairs separated by
// ';': side A is the player's team, side B the enemies.
public class BattleScriptLineupAction : BattleScriptAction
{
    public const string SideAAttribute = "SideA";
    public const string SideBAttribute = "SideB";

    public readonly List<int> sideAIds = new List<int>();
    public readonly List<int> sideASlots = new List<int>();
    public readonly List<int> sideBIds = new List<int>();
    public readonly List<int> sideBSlots = new List<int>();

    public override void Load(XmlElement element)
    {
        ReadPairs(element, SideAAttribute, sideAIds, sideASlots);
        ReadPairs(element, SideBAttribute, sideBIds, sideBSlots);
    }

    // A pair with fewer than two parts, or a part that is no number, throws.
    private static void ReadPairs(XmlElement element, string name, List<int> ids, List<int> slots)
    {
        if (!element.HasAttribute(name))
            return;
        foreach (string item in element.GetAttribute(name).Split(';'))
        {
            string[] parts = item.Split(',');
            ids.Add(ScriptXml.ParseInt(parts[0]));
            slots.Add(ScriptXml.ParseInt(parts[1]));
        }
    }

    public override void Execute()
    {
        BattleScene battle = owner as BattleScene;
        if (battle != null)
            battle.SetupLineups(sideAIds, sideASlots, sideBIds, sideBSlots, false);
    }
}

// Takes chance out of the battle's strikes: no dodge, block or critical.
public class BattleScriptSettingsAction : BattleScriptAction
{
    public override void Execute()
    {
        BattleSettings.Instance.SuppressRandomOutcomes = true;
    }
}
