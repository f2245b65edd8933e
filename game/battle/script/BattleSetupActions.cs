using System.Collections.Generic;
using System.Xml;
using NexilEngine;

// Has the battle scene build both teams' units from the script's lists:
// per team entries "slot,unit id[,option 1[,option 2]]" separated by ';',
// the player's team first; -2 stands for the player's lead hero.
public class CreateBattleUnitsAction : ScriptAction
{
    public const string FirstTeamAttribute = "TeamA";
    public const string SecondTeamAttribute = "TeamB";

    public readonly List<int> slotsA = new List<int>();
    public readonly List<int> unitIdsA = new List<int>();
    public readonly List<int> optionsA1 = new List<int>();
    public readonly List<int> optionsA2 = new List<int>();
    public readonly List<int> slotsB = new List<int>();
    public readonly List<int> unitIdsB = new List<int>();
    public readonly List<int> optionsB1 = new List<int>();
    public readonly List<int> optionsB2 = new List<int>();

    public override void Init(XmlElement element)
    {
        ReadTeam(element.GetAttribute(FirstTeamAttribute), slotsA, unitIdsA, optionsA1, optionsA2);
        ReadTeam(element.GetAttribute(SecondTeamAttribute), slotsB, unitIdsB, optionsB1, optionsB2);
        base.Init(element);
    }

    // A missing option is 0.
    public static void ReadTeam(string text, List<int> slots, List<int> ids, List<int> first, List<int> second)
    {
        foreach (string entry in GameUtil.Split(text, ';'))
        {
            string[] parts = entry.Split(',');
            slots.Add(ScriptXml.ParseInt(parts[0]));
            ids.Add(ScriptXml.ParseInt(parts[1]));
            first.Add(parts.Length > 2 ? ScriptXml.ParseInt(parts[2]) : 0);
            second.Add(parts.Length > 3 ? ScriptXml.ParseInt(parts[3]) : 0);
        }
    }

    protected override void OnStart()
    {
        BattleScene battle = ScriptUnits.Battle(scene);
        if (battle != null)
            battle.ReplaceUnits(slotsA, unitIdsA, optionsA1, optionsA2, slotsB, unitIdsB, optionsB1, optionsB2);
        base.OnStart();
    }
}

// Puts the scene's units at scripted positions and rotations, and the
// extra camera, the clip planes and the stage into the scripted battle set-up.
public class ArrangeUnitsAction : ScriptAction
{
    public const string PositionsAttribute = "Positions";
    public const string RotationsAttribute = "Rotations";
    public const string StagePrefab = "Prefabs/Battle/ScriptedStage";
    public const float FarClip = 200f;

    public List<Vector3> positions = new List<Vector3>();
    public List<Vector3> rotations = new List<Vector3>();

    public override void Init(XmlElement element)
    {
        base.Init(element);
        positions = ScriptUnits.Vectors(element, PositionsAttribute);
        rotations = ScriptUnits.Vectors(element, RotationsAttribute);
    }

    protected override void OnStart()
    {
        Arrange();
        base.OnStart();
    }

    private void Arrange()
    {
        List<BaseSprite> units = scene != null ? scene.Sprites : new List<BaseSprite>();
        for (int i = 0; i < units.Count; i++)
        {
            GameObject model = units[i].GameObject;
            if (model == null)
                continue;
            if (i < positions.Count)
                model.transform.position = positions[i];
            if (i < rotations.Count)
                model.transform.rotation = Quaternion.Euler(rotations[i]);
        }
        CameraManager cameras = CameraManager.Instance;
        cameras.ResetCameraOf(CameraType.Extra);
        cameras.SetClearFlagsOf(CameraType.Extra, CloseUpView.DepthOnly);
        cameras.SetCullingMaskOf(CameraType.Extra, new[] { CloseUpView.CloseUpLayerName });
        cameras.SetDepthOf(CameraType.Extra, 0f);
        cameras.SetFarClipPlaneOf(CameraType.Extra, FarClip);
        cameras.SetFarClipPlane(FarClip);
        BattleScene battle = ScriptUnits.Battle(scene);
        IBattleDressing stage = battle != null ? battle.Dressing : null;
        if (stage == null)
            return;
        stage.CloseUpBackdrop = ResourceLoader.Instance.LoadGameObject(StagePrefab);
        CloseUpView.SetActive(stage.Backdrop, false);
        CloseUpView.SetDressingActive(stage, false);
    }
}

// Adds one enemy unit to the running battle at a scripted place: absolute,
// or relative to the stage's anchor and, for side-relative placement,
// mirrored for the side of the unit whose skill runs the script.
public class SummonUnitAction : ScriptAction
{
    public const string PlacementAttribute = "Placement";
    public const string PositionAttribute = "Position";
    public const string RotationAttribute = "Rotation";
    public const string ScaleAttribute = "Scale";
    public const string OffsetAttribute = "Offset";
    public const string LayerAttribute = "Layer";
    public const string SideRelativeAttribute = "SideRelative";
    public const string MaterialAttribute = "Material";
    public const string PlainAttribute = "Plain";
    public const string RecordAttribute = "Record";

    public string layerName = CloseUpView.UnitLayerName;
    public int unitKey;
    public Vector3 position;
    public Vector3 rotation;
    public Vector3 scale = Vector3.one;
    public int recordId;
    public int placementMode;
    public Vector3 offset;
    public int sideRelative;
    public int useMaterial;
    public bool plainRecord;

    // Without the unit key the element's own values are not read.
    public override void Init(XmlElement element)
    {
        if (element.HasAttribute(ScriptUnits.UnitKeyAttribute))
        {
            placementMode = ScriptXml.Int(element, PlacementAttribute, placementMode);
            position = ScriptUnits.Vector(element, PositionAttribute, position);
            rotation = ScriptUnits.Vector(element, RotationAttribute, rotation);
            scale = ScriptUnits.Vector(element, ScaleAttribute, scale);
            offset = ScriptUnits.Vector(element, OffsetAttribute, offset);
            layerName = ScriptXml.Text(element, LayerAttribute, layerName);
            sideRelative = ScriptXml.Int(element, SideRelativeAttribute, sideRelative);
            useMaterial = ScriptXml.Int(element, MaterialAttribute, useMaterial);
            plainRecord = ScriptXml.Int(element, PlainAttribute, 0) == 1;
            unitKey = ScriptXml.ParseInt(element.GetAttribute(ScriptUnits.UnitKeyAttribute));
            recordId = ScriptXml.ParseInt(element.GetAttribute(RecordAttribute));
        }
        base.Init(element);
    }

    protected override void OnStart()
    {
        Summon();
        base.OnStart();
    }

    public FightSprite Summon()
    {
        EnemyUnitInfo info = new EnemyUnitInfo();
        info.slot = unitKey;
        info.side = 0;
        info.index = -1;
        info.Init(recordId);
        Place(info);
        info.record = new StageEnemyItemData(unitKey, recordId);
        FightSprite unit = new FightSprite();
        unit.unitInfo = info;
        if (scene != null)
            scene.AddSprite(unit);
        GameObject model = unit.GameObject;
        if (model == null)
            return unit;
        model.transform.localScale = scale;
        if (useMaterial == 1)
        {
            Material tint = Resources.Load(BattleScene.TintMaterialPath) as Material;
            if (tint != null)
                foreach (Renderer part in model.GetComponentsInChildren<Renderer>())
                    if (part != null)
                        part.material = new Material(tint);
        }
        GameUtil.SetLayerRecursively(model, LayerMask.NameToLayer(layerName));
        return unit;
    }

    private void Place(BaseUnitInfo info)
    {
        if (placementMode == 0)
        {
            info.position = position;
            info.rotation = rotation;
            return;
        }
        BattleScene battle = ScriptUnits.Battle(scene);
        IBattleDressing stage = battle != null ? battle.Dressing : null;
        Vector3 anchor = stage != null && stage.BackdropAnchor != null ? stage.BackdropAnchor.transform.position : Vector3.zero;
        FightSprite acting = sideRelative == 1 ? ScriptUnits.ActingUnit(owner) : null;
        if (acting == null)
        {
            info.position = anchor + offset;
            info.rotation = rotation;
            return;
        }
        int side = (int)acting.GetProperty(BattleUnitKeys.Side).Value;
        Vector3 shift = side == 1 ? offset : new Vector3(-offset.x, offset.y, -offset.z);
        info.position = anchor + shift;
        Vector3 facing = acting.GameObject != null ? acting.GameObject.transform.eulerAngles : Vector3.zero;
        info.rotation = rotation + facing;
    }

    // Ends on the first frame after its start.
    public override void Update(float deltaTime)
    {
        Finish();
        Unregister();
    }
}
