using System.Xml;
using NexilEngine;

// Takes a unit out of the scene; ends at the first update after its start.
public class RemoveSpriteAction : ScriptAction
{
    public int unitKey;

    public override void Init(XmlElement element)
    {
        unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
        base.Init(element);
    }

    protected override void OnStart()
    {
        FightSprite unit = ScriptUnits.Find(scene, unitKey);
        if (unit != null)
            scene.RemoveSprite(unit);
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        Finish();
        Unregister();
    }
}

// Hides the level's object of the fixed name; never finishes.
public class HideNamedObjectAction : ScriptAction
{
    public const string ObjectName = "ScriptHidden";

    protected override void OnStart()
    {
        GameObject named = GameObject.Find(ObjectName);
        if (named != null)
            named.SetActive(false);
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
    }
}

// Shows or hides a unit's aura and shadow, once the unit exists.
public class SpriteAttachmentsAction : UnitAwaitingAction
{
    public bool visible;

    public override void Init(XmlElement element)
    {
        base.Init(element);
        unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
        visible = ScriptXml.Int(element, ScriptUnits.VisibleAttribute, 0) == 1;
        FindUnit();
    }

    protected override void Apply(FightSprite target)
    {
        target.SetAttachedObjectsVisible(visible);
    }
}

// Shows or hides a unit with its head bar; ends at the first update after its start.
public class SpriteVisibleAction : ScriptAction
{
    public int unitKey;
    public bool visible;

    public override void Init(XmlElement element)
    {
        unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
        visible = ScriptXml.Int(element, ScriptUnits.VisibleAttribute, 0) == 1;
        base.Init(element);
    }

    protected override void OnStart()
    {
        FightSprite unit = ScriptUnits.Find(scene, unitKey);
        if (unit != null)
        {
            if (visible)
                unit.Show();
            else
                unit.Hide();
        }
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        Finish();
        Unregister();
    }
}

// Destroys one piece of the battle ground at once and frees what it held;
// it never finishes.
public class DestroyGroundPieceAction : ScriptAction
{
    public const string PieceAttribute = "Piece";

    public int objectIndex = 1;

    public override void Init(XmlElement element)
    {
        objectIndex = ScriptXml.Int(element, PieceAttribute, objectIndex);
        base.Init(element);
    }

    protected override void OnStart()
    {
        BattleScene battle = ScriptUnits.Battle(scene);
        BattleGround ground = battle != null ? battle.View as BattleGround : null;
        GameObject[] pieces = ground != null ? ground.pieces : null;
        if (pieces == null || objectIndex < 0 || objectIndex >= pieces.Length || pieces[objectIndex] == null)
            return;
        Object.DestroyImmediate(pieces[objectIndex]);
        pieces[objectIndex] = null;
        IGameHost main = GameHost.Current;
        if (main != null)
            main.CollectUnused();
    }
}

// Rebuilds one fixed arrangement of a scripted battle: the units of keys 3
// and 4 give way to two fixed enemies, the first posed at the end of its
// parts' clips, the second scaled, and the unit of key 2 goes; then the
// action waits its delay.
public class StageUnitsSetupAction : ScriptAction
{
    public const int FirstRecord = 10575;
    public const int SecondRecord = 10576;
    public static readonly Vector3 FirstPosition = new Vector3(0.002111584f, 0.7102468f, 1.318005f);
    public static readonly Vector3 SecondPosition = new Vector3(0f, 6.081999f, 2.404898f);
    public static readonly Vector3 FirstRotation = new Vector3(0f, 180f, 0f);
    public static readonly Vector3 SecondRotation = new Vector3(90f, 180f, 0f);
    public static readonly Vector3 SecondScale = new Vector3(0.2804193f, 0.9734315f, 0.4901042f);
    // The first unit's parts and the clip each holds at its end.
    public static readonly string[,] PosedParts =
    {
        { "Gate", "gate_open" }, { "ChainL", "chain_drop" }, { "ChainR", "chain_drop" }, { "Bridge", "bridge_down" },
        { "TowerL", "tower_settle" }, { "TowerR", "tower_settle" }, { "Banner", "banner_raise" },
    };

    public FightSprite firstUnit;
    public FightSprite secondUnit;

    protected override void OnStart()
    {
        Remove(3);
        firstUnit = Add(5, FirstRecord, FirstPosition, FirstRotation);
        PoseParts(firstUnit);
        Remove(4);
        secondUnit = Add(6, SecondRecord, SecondPosition, SecondRotation);
        if (secondUnit.GameObject != null)
            secondUnit.GameObject.transform.localScale = SecondScale;
        Remove(2);
        base.OnStart();
    }

    private void Remove(int key)
    {
        FightSprite unit = ScriptUnits.Find(scene, key);
        if (unit != null)
            scene.RemoveSprite(unit);
    }

    private FightSprite Add(int slot, int recordId, Vector3 at, Vector3 facing)
    {
        EnemyUnitInfo info = new EnemyUnitInfo();
        info.slot = slot;
        info.side = 0;
        info.index = -1;
        info.Init(recordId);
        info.position = at;
        info.rotation = facing;
        info.record = new StageEnemyItemData(slot, recordId);
        FightSprite unit = new FightSprite();
        unit.unitInfo = info;
        if (scene != null)
            scene.AddSprite(unit);
        return unit;
    }

    private static void PoseParts(FightSprite unit)
    {
        Transform root = unit.GameObject != null ? unit.GameObject.transform : null;
        if (root == null)
            return;
        for (int i = 0; i < PosedParts.GetLength(0); i++)
        {
            Transform part = root.Find(PosedParts[i, 0]);
            Animation animation = part != null ? part.gameObject.GetComponent<Animation>() : null;
            AnimationState state = animation != null ? animation[PosedParts[i, 1]] : null;
            if (state == null)
                continue;
            state.wrapMode = WrapMode.ClampForever;
            state.time = state.length;
            animation.Play(PosedParts[i, 1]);
        }
    }
}
