using System.Collections.Generic;
using System.Xml;
using NexilEngine;

// Moves one unit in a straight line to its target, speeding up, and ends on
// arrival: the target is a position, or an offset from the ground's
// formation (mirrored for an enemy acting unit). A step that would not bring
// the unit closer puts it on the target. The delay is not used.
public class MoveSpriteAction : ScriptAction
{
    public const string RelativeAttribute = "Relative";
    public const string OffsetAttribute = "Offset";
    public const string MirrorAttribute = "Mirror";
    public const string TargetAttribute = "Target";
    public const string SpeedAttribute = "Speed";
    public const string AccelerationAttribute = "Acceleration";
    public const float ArrivalDistance = 0.05f;

    public FightSprite unit;
    public int unitKey;
    public Vector3 targetPosition;
    public float speed;
    public float acceleration;
    public Vector3 direction;
    public float lastDistance;
    public int relative;
    public Vector3 offset;

    public override void Init(XmlElement element)
    {
        base.Init(element);
        relative = ScriptXml.Int(element, RelativeAttribute, relative);
        unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
        bool mirror = false;
        if (relative != 0)
        {
            offset = ScriptUnits.Vector(element, OffsetAttribute, offset);
            mirror = ScriptXml.Int(element, MirrorAttribute, 0) == 1;
        }
        else
        {
            targetPosition = ScriptUnits.Vector(element, TargetAttribute, targetPosition);
        }
        speed = ScriptXml.Float(element, SpeedAttribute, speed);
        acceleration = ScriptXml.Float(element, AccelerationAttribute, acceleration);
        if (relative != 0)
            targetPosition = RelativeTarget(mirror);
        unit = ScriptUnits.Find(scene, unitKey);
    }

    // The formation's position plus the offset; an enemy acting unit sees
    // the offset mirrored on the ground (x and z).
    private Vector3 RelativeTarget(bool mirror)
    {
        BattleGround ground = scene != null ? scene.View as BattleGround : null;
        Vector3 anchor = ground != null && ground.formation != null ? ground.formation.transform.position : Vector3.zero;
        if (mirror)
        {
            FightSprite acting = ScriptUnits.ActingUnit(owner);
            if (acting != null && acting.Side != 1)
                offset = new Vector3(-offset.x, offset.y, -offset.z);
        }
        return anchor + offset;
    }

    private void Aim()
    {
        Vector3 from = unit.Transform.position;
        direction = (targetPosition - from).normalized;
        lastDistance = Vector3.Distance(from, targetPosition);
    }

    protected override void OnStart()
    {
        if (unit != null)
            Aim();
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        if (unit == null)
        {
            unit = ScriptUnits.Find(scene, unitKey);
            if (unit == null)
                return;
            Aim();
        }
        speed += acceleration * deltaTime;
        Transform moved = unit.Transform;
        Vector3 next = moved.position;
        bool arrived = ScriptUnits.Approach(ref next, targetPosition, direction * speed * deltaTime, ArrivalDistance,
                                            ref lastDistance);
        moved.position = next;
        if (!arrived)
            return;
        Finish();
        Unregister();
    }
}

// Brings the listed units in front of the guide mask once every one of them
// exists: they go on the highlight layer and on the battle's list of
// highlighted units, and the overlay camera (camera type 2) renders that
// layer alone from the main camera's pose. Then the delay counts down.
public class HighlightSpritesAction : ScriptAction
{
    public const string HighlightLayer = "Highlight";
    public const int DepthOnly = 3;
    public const float OverlayFarClip = 200f;

    public readonly List<int> unitKeys = new List<int>();
    public readonly List<FightSprite> units = new List<FightSprite>();
    public bool allFound = true;

    public override void Init(XmlElement element)
    {
        base.Init(element);
        foreach (string key in GameUtil.Split(element.GetAttribute(ScriptUnits.UnitKeyAttribute), ';'))
            unitKeys.Add(ScriptXml.ParseInt(key));
        foreach (int key in unitKeys)
        {
            FightSprite found = ScriptUnits.Find(scene, key);
            units.Add(found);
            if (found == null)
                allFound = false;
        }
    }

    protected override void OnStart()
    {
        Retry();
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        if (allFound)
        {
            base.Update(deltaTime);
            return;
        }
        Retry();
    }

    private void Retry()
    {
        allFound = true;
        for (int i = 0; i < units.Count; i++)
        {
            if (units[i] != null)
                continue;
            units[i] = ScriptUnits.Find(scene, unitKeys[i]);
            if (units[i] == null)
                allFound = false;
        }
        if (allFound)
            Highlight();
    }

    // The units' layer alone decides what the overlay renders; their tags
    // stay, as this engine refuses a tag its project does not declare.
    private void Highlight()
    {
        int layer = LayerMask.NameToLayer(HighlightLayer);
        BattleScene battle = ScriptUnits.Battle(scene);
        foreach (FightSprite unit in units)
        {
            // A project without the layer keeps the units where they are.
            if (layer >= 0)
                GameUtil.SetLayerRecursively(unit.GameObject, layer);
            if (battle != null)
                battle.highlightedUnits.Add(unit);
        }
        CameraManager cameras = CameraManager.Instance;
        cameras.LoadExtraCamera();
        cameras.SetClearFlagsOf(CameraType.Extra, DepthOnly);
        cameras.SetCullingMaskOf(CameraType.Extra, new[] { HighlightLayer });
        cameras.SetDepthOf(CameraType.Extra, 0f);
        cameras.SetFarClipPlaneOf(CameraType.Extra, OverlayFarClip);
        Camera overlay = cameras.GetCamera(CameraType.Extra);
        Camera main = cameras.GetCamera(CameraType.Main);
        if (overlay != null && main != null)
        {
            overlay.transform.position = main.transform.position;
            overlay.transform.rotation = main.transform.rotation;
        }
        (BattleSceneHooks.Output ?? new BattleSceneOutput()).SetFog(false);
    }
}

// Sends the battle's highlighted units back to the units' layer (the list
// stays as it is), switches the overlay camera off and gives the main camera
// its field of view of 60 again.
public class ClearHighlightAction : ScriptAction
{
    public const float MainFieldOfView = 60f;

    protected override void OnStart()
    {
        BattleScene battle = ScriptUnits.Battle(scene);
        if (battle != null)
        {
            int layer = LayerMask.NameToLayer(CloseUpView.UnitLayerName);
            foreach (FightSprite unit in battle.highlightedUnits)
                if (unit != null && layer >= 0)
                    GameUtil.SetLayerRecursively(unit.GameObject, layer);
        }
        CameraManager cameras = CameraManager.Instance;
        Camera overlay = cameras.GetCamera(CameraType.Extra);
        if (overlay != null)
            overlay.enabled = false;
        cameras.SetFieldOfViewOf(CameraType.Main, MainFieldOfView);
        base.OnStart();
    }
}

// Scales the ground's scaled object toward its target at a steady speed,
// snapping onto the target within 0.05 or once a step stops bringing it
// closer, and holds it there for the rest of its delay.
public class ScaleGroundAction : ScriptAction
{
    public const string TargetScaleAttribute = "Scale";
    public const string SpeedAttribute = "Speed";
    public const float SnapDistance = 0.05f;

    public GameObject unit;
    public Vector3 targetScale;
    public float speed;
    public Vector3 direction;
    public float distance;

    public override void Init(XmlElement element)
    {
        targetScale = ScriptUnits.Vector(element, TargetScaleAttribute, targetScale);
        speed = ScriptXml.Float(element, SpeedAttribute, speed);
        base.Init(element);
    }

    protected override void OnStart()
    {
        BattleGround ground = scene != null ? scene.View as BattleGround : null;
        unit = ground != null ? ground.scaledObject : null;
        if (unit != null)
        {
            Vector3 scale = unit.transform.localScale;
            direction = (targetScale - scale).normalized;
            distance = Vector3.Distance(scale, targetScale);
        }
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        if (unit != null)
        {
            // On the target it stays there: each later step snaps back.
            Transform scaled = unit.transform;
            Vector3 next = scaled.localScale;
            ScriptUnits.Approach(ref next, targetScale, direction * speed * deltaTime, SnapDistance, ref distance);
            scaled.localScale = next;
        }
        base.Update(deltaTime);
    }
}
