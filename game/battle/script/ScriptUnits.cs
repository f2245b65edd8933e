using System.Collections.Generic;
using System.Xml;
using NexilEngine;

// How battle-script actions find units and read their lists: a unit's key
// is its slot number in the battle (1 to 6 the player's team, 7 to 12 the
// enemies), and -2 is the lead of the side in question.
public static class ScriptUnits
{
    public const string UnitKeyAttribute = "Unit";
    public const string VisibleAttribute = "Visible";

    public static FightSprite Find(BaseScene scene, int key)
    {
        if (scene == null)
            return null;
        BattleScene battle = scene as BattleScene;
        if (battle != null && key == BattleScene.LeadUnitId)
            return battle.FindUnit(key);
        foreach (BaseSprite sprite in scene.Sprites)
        {
            FightSprite unit = sprite as FightSprite;
            if (unit != null && unit.unitInfo != null && unit.unitInfo.slot == key)
                return unit;
        }
        return null;
    }

    public static Vector3 Vector(string text)
    {
        string[] parts = text.Split(',');
        return new Vector3(ScriptXml.ParseFloat(parts[0]), ScriptXml.ParseFloat(parts[1]), ScriptXml.ParseFloat(parts[2]));
    }

    public static Vector3 Vector(XmlElement element, string name, Vector3 fallback)
    {
        return element.HasAttribute(name) ? Vector(element.GetAttribute(name)) : fallback;
    }

    // Vectors separated by ';'; an absent attribute gives none.
    public static List<Vector3> Vectors(XmlElement element, string name)
    {
        List<Vector3> vectors = new List<Vector3>();
        foreach (string entry in GameUtil.Split(element.GetAttribute(name), ';'))
            vectors.Add(Vector(entry));
        return vectors;
    }

    // One step of a straight approach: value moves by step; when it comes
    // within arrival of the target, or no closer than the step before (it
    // stands still or went past), it is put on the target and the approach
    // is over (true). Otherwise lastDistance takes the new distance.
    public static bool Approach(ref Vector3 value, Vector3 target, Vector3 step, float arrival, ref float lastDistance)
    {
        value += step;
        float distance = Vector3.Distance(value, target);
        if (distance >= arrival && distance < lastDistance)
        {
            lastDistance = distance;
            return false;
        }
        value = target;
        return true;
    }

    // The unit whose skill started the step: the first of the step's units.
    public static FightSprite ActingUnit(GuideStep owner)
    {
        object[] units = owner != null ? owner.GetUserValue() as object[] : null;
        return units != null && units.Length > 0 ? units[0] as FightSprite : null;
    }

    // The battle scene of the action, or null: the battle-only actions then
    // skip their work and end as they would.
    public static BattleScene Battle(BaseScene scene)
    {
        return scene as BattleScene;
    }
}

// An action on one unit that may not exist yet: looked up by its key at
// Init (in GameMain's current scene), then every frame in the action's own
// scene until it is there; the action then acts on it once and finishes.
// The delay is not used.
public abstract class UnitAwaitingAction : ScriptAction
{
    public int unitKey;
    public FightSprite unit;

    // The scene the unit is looked up in.
    protected virtual BaseScene LookupScene
    {
        get { return scene; }
    }

    protected void FindUnit()
    {
        unit = ScriptUnits.Find(LookupScene, unitKey);
    }

    protected override void OnStart()
    {
        if (unit == null)
        {
            base.OnStart();
            return;
        }
        Act();
    }

    public override void Update(float deltaTime)
    {
        if (unit != null)
            return;
        FindUnit();
        if (unit != null)
            Act();
    }

    private void Act()
    {
        Apply(unit);
        Unregister();
        Finish();
    }

    protected abstract void Apply(FightSprite target);
}
