using System.Globalization;
using System.Xml;
using NexilEngine;

// A guide step's camera work: one camera manager operation chosen by mode
// (0 to 16), the same operations the skill scripts' camera step uses. A
// timed operation ends the action when the camera manager calls back, an
// instant one at once; a mode aimed at a unit waits frame by frame for it.
// Stopping it ends every running camera effect.
public class CameraScriptAction : ScriptAction
{
    public const string ModeAttribute = "Mode";
    public const string VariantAttribute = "Variant";
    public const string SkipAttribute = "SkipOwnSide";
    public const string CameraAttribute = "Camera";
    public const string OffsetAttribute = "Offset";
    public const string PositionAttribute = "Position";
    public const string EulerAttribute = "Euler";
    public const string ValueAAttribute = "ValueA";
    public const string ValueBAttribute = "ValueB";
    public const string ValueCAttribute = "ValueC";
    public const string DurationAttribute = "Duration";
    public const string SecondDurationAttribute = "SecondDuration";
    public const string IntAttribute = "IntParam";
    public const string PathIndexAttribute = "PathIndex";
    public const string PathStartAttribute = "PathStart";
    public const string PathEndAttribute = "PathEnd";
    public const string PathValuesAttribute = "PathValues";
    public const string ShakeAttribute = "Shake";
    public const string ZoomAttribute = "Zoom";
    public const string FlagAttribute = "Flag";
    public const string SecondNameAttribute = "SecondName";
    public const string AnchorName = "ScriptCameraAnchor";
    // Modes 6 and 13: no unit, the camera is let go.
    public const int NoUnitKey = -1;
    // Mode 0: the hero manager's lead hero, wherever it stands; resolved at
    // start.
    public const int LeadHeroKey = -5;

    public int mode;
    public int variant;
    public int skipOnOwnSide;
    public string cameraName;
    public int unitKey;
    public Transform target;
    public Vector3 offset;
    public Vector3 position;
    public Vector3 euler;
    public float valueA;
    public float valueB;
    public float valueC;
    // Seconds.
    public float duration;
    public float secondDuration;
    public int intParam;
    public int pathIndex;
    public Vector3 pathStart;
    public Vector3 pathEnd;
    public readonly float[] pathValues = new float[4];
    public float shakeValue;
    public float zoomValue;
    public bool flag = true;
    public string secondName;

    public override void Init(XmlElement element)
    {
        base.Init(element);
        mode = ScriptXml.Int(element, ModeAttribute, mode);
        variant = ScriptXml.Int(element, VariantAttribute, variant);
        skipOnOwnSide = ScriptXml.Int(element, SkipAttribute, skipOnOwnSide);
        cameraName = ScriptXml.Text(element, CameraAttribute, cameraName);
        switch (mode)
        {
        case 0:
            unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
            offset = ScriptUnits.Vector(element, OffsetAttribute, offset);
            ReadValues(element);
            break;
        case 1:
            if (element.HasAttribute(PositionAttribute))
            {
                position = ScriptUnits.Vector(element, PositionAttribute, position);
                offset = ScriptUnits.Vector(element, OffsetAttribute, offset);
                MakeAnchor(position + offset);
            }
            ReadValues(element);
            break;
        case 2:
            valueA = ScriptXml.Float(element, ValueAAttribute, valueA);
            break;
        case 3:
        case 15:
            intParam = ScriptXml.Int(element, IntAttribute, intParam);
            if (mode == 3)
                unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
            else
                position = ScriptUnits.Vector(element, PositionAttribute, position);
            valueA = ScriptXml.Float(element, ValueAAttribute, valueA);
            valueC = ScriptXml.Float(element, ValueCAttribute, valueC);
            valueB = ScriptXml.Float(element, ValueBAttribute, valueB);
            flag = ScriptXml.Int(element, FlagAttribute, 1) == 1;
            if (mode == 15)
                MakeAnchor(position);
            break;
        case 4:
            position = ScriptUnits.Vector(element, PositionAttribute, position);
            break;
        case 5:
        case 6:
            unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
            break;
        case 7:
            euler = ScriptUnits.Vector(element, EulerAttribute, euler);
            break;
        case 8:
            pathIndex = ScriptXml.Int(element, PathIndexAttribute, pathIndex);
            pathStart = ScriptUnits.Vector(element, PathStartAttribute, pathStart);
            pathEnd = ScriptUnits.Vector(element, PathEndAttribute, pathEnd);
            string[] values = ScriptXml.Text(element, PathValuesAttribute, string.Empty).Split(',');
            for (int i = 0; i < 3 && i < values.Length; i++)
                pathValues[i] = Lenient(values[i]);
            break;
        case 9:
            valueA = ScriptXml.Float(element, ValueAAttribute, valueA);
            valueB = ScriptXml.Float(element, ValueBAttribute, valueB);
            shakeValue = Lenient(ScriptXml.Text(element, ShakeAttribute, null));
            break;
        case 10:
            valueA = ScriptXml.Float(element, ValueAAttribute, valueA);
            valueB = ScriptXml.Float(element, ValueBAttribute, valueB);
            unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
            break;
        case 11:
            euler = ScriptUnits.Vector(element, EulerAttribute, euler);
            valueA = ScriptXml.Float(element, ValueAAttribute, valueA);
            valueB = ScriptXml.Float(element, ValueBAttribute, valueB);
            break;
        case 12:
            zoomValue = ScriptXml.Float(element, ZoomAttribute, zoomValue);
            break;
        case 13:
            unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
            offset = ScriptUnits.Vector(element, OffsetAttribute, offset);
            break;
        case 14:
            secondName = ScriptXml.Text(element, SecondNameAttribute, secondName);
            break;
        case 16:
            duration = Seconds(element, DurationAttribute);
            secondDuration = Seconds(element, SecondDurationAttribute);
            pathStart = ScriptUnits.Vector(element, PathStartAttribute, pathStart);
            break;
        }
        if (mode != 13 && mode != 1 && mode != 15 && !AimsAtLeadHero)
            FindTarget();
    }

    private void ReadValues(XmlElement element)
    {
        valueA = ScriptXml.Float(element, ValueAAttribute, valueA);
        duration = Seconds(element, DurationAttribute);
        valueB = ScriptXml.Float(element, ValueBAttribute, valueB);
    }

    private static float Seconds(XmlElement element, string name)
    {
        return (float)((double)ScriptXml.Float(element, name, 0f) * 0.001);
    }

    // The path and shake numbers keep 0 on text that is no number.
    private static float Lenient(string text)
    {
        float value;
        return text != null && float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value) ? value : 0f;
    }

    private static bool AimsAtUnit(int mode)
    {
        return mode == 0 || mode == 3 || mode == 5 || mode == 6 || mode == 10 || mode == 13;
    }

    // Mode 0 aims at an anchor over the unit, mode 13 at a follower of it,
    // the others at the unit itself.
    private void FindTarget()
    {
        if (!AimsAtUnit(mode))
            return;
        FightSprite unit = AimsAtLeadHero ? LeadHeroUnit(scene) : ScriptUnits.Find(scene, unitKey);
        if (unit == null || unit.GameObject == null)
            return;
        if (mode == 0)
        {
            MakeAnchor(unit.Transform.position + offset);
        }
        else if (mode == 13)
        {
            GameObject follower = new GameObject(AnchorName);
            FollowTarget follow = follower.AddComponent<FollowTarget>();
            follow.SetOffset(offset);
            follow.SetTarget(unit.GameObject);
            target = follower.transform;
        }
        else
        {
            target = unit.Transform;
        }
    }

    private bool AimsAtLeadHero
    {
        get { return mode == 0 && unitKey == LeadHeroKey; }
    }

    // The unit of the scene that carries the hero manager's lead hero.
    public static FightSprite LeadHeroUnit(BaseScene battle)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (battle == null || heroes == null || heroes.leadHeroId <= 0)
            return null;
        foreach (BaseSprite sprite in battle.Sprites)
        {
            FightSprite unit = sprite as FightSprite;
            if (unit != null && unit.unitInfo != null && unit.unitInfo.heroId == heroes.leadHeroId)
                return unit;
        }
        return null;
    }

    private void MakeAnchor(Vector3 at)
    {
        GameObject anchor = new GameObject(AnchorName);
        anchor.transform.position = at;
        target = anchor.transform;
    }

    private bool Ready
    {
        get { return target != null || !AimsAtUnit(mode) || ((mode == 6 || mode == 13) && unitKey == NoUnitKey); }
    }

    protected override void OnStart()
    {
        if (skipOnOwnSide == 1)
        {
            FightSprite acting = ScriptUnits.ActingUnit(owner);
            if (acting != null && acting.Side == 0)
            {
                Unregister();
                Finish();
                return;
            }
        }
        if (AimsAtLeadHero && target == null)
            FindTarget();
        if (!Ready)
        {
            base.OnStart();
            return;
        }
        Perform();
    }

    public override void Update(float deltaTime)
    {
        if (Ready)
            return;
        FindTarget();
        if (target == null)
            return;
        Perform();
    }

    private void Perform()
    {
        CameraManager cameras = CameraManager.Instance;
        GameObject aim = target != null ? target.gameObject : null;
        switch (mode)
        {
        case 0:
            JoinUpdateList();
            if (variant == 0)
                cameras.MoveToByName(cameraName, aim, valueA, valueB, OnCameraDone);
            else
                cameras.MoveToInTimeByName(cameraName, aim, duration, OnCameraDone);
            break;
        case 1:
            JoinUpdateList();
            if (variant == 0)
                cameras.MoveTo(aim, valueA, valueB, OnCameraDone);
            else
                cameras.MoveToInTime(aim, duration, OnCameraDone);
            break;
        case 2:
            JoinUpdateList();
            cameras.ReturnHome(valueA, valueA, OnCameraDone);
            break;
        case 3:
            JoinUpdateList();
            cameras.Orbit(intParam, aim, valueA, valueC, valueB, flag, OnCameraDone);
            break;
        case 15:
            cameras.Orbit(intParam, aim, valueA, valueC, valueB, flag, OnCameraDone);
            break;
        case 4:
            cameras.SetPosition(position);
            FinishNow();
            break;
        case 5:
            cameras.LookAt(aim);
            FinishNow();
            break;
        case 6:
            cameras.SetParentByName(cameraName, aim);
            FinishNow();
            break;
        case 7:
            cameras.SetRotation(euler);
            FinishNow();
            break;
        case 8:
            JoinUpdateList();
            cameras.Shake(cameraName, pathIndex, pathStart, pathEnd, pathValues[0], pathValues[1], pathValues[2],
                          pathValues[3], OnCameraDone);
            break;
        case 9:
            JoinUpdateList();
            cameras.PushByName(cameraName, valueA, valueB, shakeValue, OnCameraDone);
            break;
        case 10:
            JoinUpdateList();
            cameras.TurnTo(aim, valueA, valueB, OnCameraDone);
            break;
        case 11:
            JoinUpdateList();
            cameras.RotateToByName(cameraName, euler, valueA, valueB, OnCameraDone);
            break;
        case 12:
            JoinUpdateList();
            cameras.ScreenFade(zoomValue, (float)((double)delay * 0.001), OnCameraDone);
            break;
        case 13:
            cameras.SetLookTarget(aim);
            FinishNow();
            break;
        case 14:
            cameras.PlayAnimation(cameraName, secondName, OnCameraDone);
            break;
        case 16:
            JoinUpdateList();
            cameras.ShakePosition(cameraName, pathStart, duration, secondDuration, OnCameraDone);
            break;
        }
    }

    private void FinishNow()
    {
        Unregister();
        Finish();
    }

    private void OnCameraDone()
    {
        Unregister();
        Finish();
    }

    // The anchors of modes 0, 1 and 15 go with the action; the follower of
    // mode 13 stays with the camera.
    public override void Unregister()
    {
        if ((mode == 0 || mode == 1 || mode == 15) && target != null)
        {
            Object.Destroy(target.gameObject);
            target = null;
        }
        base.Unregister();
    }

    protected override void OnStop()
    {
        CameraManager.Instance.FinishAllEffects();
        Unregister();
    }
}
