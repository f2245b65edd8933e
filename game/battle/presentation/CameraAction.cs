using System.Collections.Generic;
using NexilEngine;

// A skill script's camera step: one operation of the camera manager chosen
// by its kind (moves, turns, the orbit, shakes, the zoom, the screen fade,
// placing, parenting and following), with up to 23 parameters. A timed
// operation finishes the action when it calls back, an instant one at once;
// a step about a unit not yet on the field waits for it. Stopping the action
// puts the main camera back as it was stored.
public class CameraAction : BaseSkillAction
{
    public const int ParamCount = 23;
    public const int UnitParam = 0, KindParam = 1, FollowParam = 2, QuickTimeParam = 3, AnchorOffsetParam = 4;
    public const int BasePositionParam = 5, PathIndexParam = 6, PathValueParam = 7, RotationParam = 8;
    public const int TimeParam = 9, AmountParam = 10, CurveCountParam = 11, CurveStartParam = 12;
    public const int CurveEndParam = 13, FirstExtraParam = 14, ZoomParam = 18, FadeParam = 19, ObjectParam = 20;
    public const int ExtraValueParam = 21, SpeedParam = 22;
    public const int DetachUnit = -1;
    public const string AnchorName = "CameraAnchor";

    private static readonly string[] s_ParamNames =
    {
        "unit", "kind", "follow", "quickTime", "anchorOffset", "basePosition", "pathIndex", "pathValue",
        "rotation", "time", "amount", "curveCount", "curveStart", "curveEnd", "curveExtraA", "curveExtraB",
        "curveExtraC", "unused", "zoom", "fade", "object", "extra", "speed",
    };

    public Transform targetTransform;
    public readonly string[] paramValues;
    public readonly string[] paramNames;
    public int unitId;
    public int kind;
    public int followFlag;
    // Seconds.
    public float quickTime;
    public Vector3 anchorOffset;
    public Vector3 basePosition;
    public int pathIndex;
    public float pathValue;
    public Vector3 rotation;
    public float time;
    public float amount;
    public int curveCount;
    public Vector3 curveStart;
    public Vector3 curveEnd;
    public Vector3 curveExtra;
    public float zoomValue;
    public float fadeValue;
    public string objectName;
    public string extraValue;
    public float speed;
    // The object made for kinds 0, 1 and 13 to move to or follow.
    public GameObject anchor;
    private SkillItem m_Skill;
    private bool m_CalledBack;
    // The camera effect the step started, ended with the step.
    private CameraEffect m_Effect;

    public CameraAction()
    {
        paramNames = (string[])s_ParamNames.Clone();
        paramValues = new string[ParamCount];
        anchorOffset = Vector3.zero;
    }

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        for (int i = 0; i < ParamCount; i++)
            paramValues[i] = GetStringParam(paramNames[i], record);
    }

    // The text of a parameter: the skill level's when deferred; null or
    // empty leaves its field as it is.
    private string Value(int index)
    {
        string name = paramNames[index];
        return IsDeferred(name) ? LevelValue(name, m_Skill) : paramValues[index];
    }

    private bool Has(int index, out string text)
    {
        text = Value(index);
        return !string.IsNullOrEmpty(text);
    }

    private void ReadInt(int index, ref int field)
    {
        string text;
        if (Has(index, out text))
            field = ParseInt(text);
    }

    private void ReadFloat(int index, ref float field)
    {
        string text;
        if (Has(index, out text))
            field = ParseFloat(text);
    }

    // Text that is no number reads as 0.
    private void ReadLenient(int index, ref float field)
    {
        string text;
        if (!Has(index, out text))
            return;
        float value;
        field = float.TryParse(text, System.Globalization.NumberStyles.Float,
                               System.Globalization.CultureInfo.InvariantCulture, out value) ? value : 0f;
    }

    private void ReadVector(int index, ref Vector3 field)
    {
        string text;
        if (Has(index, out text))
            field = ParseVector(text);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        m_Skill = skill;
        ReadInt(KindParam, ref kind);
        ReadInt(FollowParam, ref followFlag);
        string text;
        if (Has(ObjectParam, out text))
            objectName = text;
        switch (kind)
        {
        case 0:
            ReadInt(UnitParam, ref unitId);
            ReadVector(AnchorOffsetParam, ref anchorOffset);
            ReadFloat(TimeParam, ref time);
            ReadFloat(AmountParam, ref amount);
            TakeUnit();
            break;
        case 1:
            ReadVector(BasePositionParam, ref basePosition);
            ReadVector(AnchorOffsetParam, ref anchorOffset);
            targetTransform = MakeAnchor(basePosition + anchorOffset).transform;
            ReadFloat(TimeParam, ref time);
            ReadFloat(AmountParam, ref amount);
            ReadQuickTime();
            break;
        case 2:
            ReadFloat(TimeParam, ref time);
            break;
        case 3:
            ReadInt(PathIndexParam, ref pathIndex);
            ReadInt(UnitParam, ref unitId);
            TakeUnit();
            ReadFloat(TimeParam, ref time);
            ReadFloat(PathValueParam, ref pathValue);
            ReadFloat(AmountParam, ref amount);
            break;
        case 4:
            ReadVector(BasePositionParam, ref basePosition);
            break;
        case 5:
        case 6:
            ReadInt(UnitParam, ref unitId);
            TakeUnit();
            break;
        case 7:
        case 11:
            if (Has(RotationParam, out text))
            {
                rotation = Vector3.zero;
                rotation = ParseVector(text);
            }
            if (kind == 11)
            {
                ReadFloat(TimeParam, ref time);
                ReadFloat(AmountParam, ref amount);
            }
            break;
        case 8:
            ReadInt(CurveCountParam, ref curveCount);
            ReadVector(CurveStartParam, ref curveStart);
            ReadVector(CurveEndParam, ref curveEnd);
            ReadLenient(FirstExtraParam, ref curveExtra.x);
            ReadLenient(FirstExtraParam + 1, ref curveExtra.y);
            ReadLenient(FirstExtraParam + 2, ref curveExtra.z);
            break;
        case 9:
            ReadFloat(TimeParam, ref time);
            ReadFloat(AmountParam, ref amount);
            ReadLenient(ZoomParam, ref zoomValue);
            break;
        case 10:
            ReadFloat(TimeParam, ref time);
            ReadFloat(AmountParam, ref amount);
            ReadInt(UnitParam, ref unitId);
            TakeUnit();
            break;
        case 12:
            ReadFloat(FadeParam, ref fadeValue);
            break;
        case 13:
            ReadInt(UnitParam, ref unitId);
            ReadVector(AnchorOffsetParam, ref anchorOffset);
            TakeUnit();
            break;
        case 14:
            if (Has(ExtraValueParam, out text))
                extraValue = text;
            break;
        case 16:
            ReadFloat(SpeedParam, ref speed);
            break;
        }
        base.SetTargets(unit, list, skill);
    }

    private void ReadQuickTime()
    {
        float milliseconds = quickTime * 1000f;
        ReadFloat(QuickTimeParam, ref milliseconds);
        quickTime = milliseconds * 0.001f;
    }

    // The unit's transform, or for the kinds that aim at a point near it the
    // anchor made there; nothing while the unit is not on the field.
    private void TakeUnit()
    {
        BattleScene battle = scene as BattleScene ?? CloseUpView.CurrentBattle;
        FightSprite unit = battle != null ? battle.FindUnit(unitId) : null;
        if (unit == null || unit.GameObject == null)
            return;
        if (kind == 0)
            targetTransform = MakeAnchor(unit.Transform.position + anchorOffset).transform;
        else if (kind == 13)
            targetTransform = MakeFollower(unit.GameObject).transform;
        else
            targetTransform = unit.Transform;
    }

    private GameObject MakeAnchor(Vector3 position)
    {
        DropAnchor();
        anchor = new GameObject(AnchorName);
        anchor.transform.position = position;
        return anchor;
    }

    private GameObject MakeFollower(GameObject unitModel)
    {
        DropAnchor();
        anchor = new GameObject(AnchorName);
        FollowTarget follow = anchor.AddComponent<FollowTarget>();
        follow.SetOffset(anchorOffset);
        follow.SetTarget(unitModel);
        return anchor;
    }

    private void DropAnchor()
    {
        if (anchor != null)
            Object.Destroy(anchor);
        anchor = null;
    }

    private static bool NeedsTarget(int kind)
    {
        switch (kind)
        {
        case 0:
        case 1:
        case 3:
        case 5:
        case 6:
        case 10:
        case 13:
            return true;
        default:
            return false;
        }
    }

    protected override void OnStart()
    {
        if (NeedsTarget(kind) && targetTransform == null && !(kind == 6 && unitId == DetachUnit))
        {
            base.OnStart();
            return;
        }
        Perform();
    }

    // The kind's operation; the timed ones first join the update list and
    // finish on the camera manager's call back.
    private void Perform()
    {
        CameraManager cameras = CameraManager.Instance;
        int running = cameras.effects.Count;
        StartOperation(cameras);
        m_Effect = cameras.effects.Count > running ? cameras.effects[cameras.effects.Count - 1] : null;
    }

    private void StartOperation(CameraManager cameras)
    {
        GameObject target = targetTransform != null ? targetTransform.gameObject : null;
        switch (kind)
        {
        case 0:
        case 1:
            base.OnStart();
            if (followFlag == 0)
                cameras.MoveTo(target, time, amount, OnCameraDone);
            else
                cameras.MoveToInTime(target, quickTime, OnCameraDone);
            break;
        case 2:
            base.OnStart();
            cameras.ReturnHome(time, time, OnCameraDone);
            break;
        case 3:
            base.OnStart();
            cameras.Orbit(pathIndex, target, time, pathValue, amount, true, OnCameraDone);
            break;
        case 4:
            cameras.SetPosition(basePosition);
            FinishNow();
            break;
        case 5:
            cameras.LookAt(target);
            FinishNow();
            break;
        case 6:
            cameras.SetParent(target);
            FinishNow();
            break;
        case 7:
            cameras.SetRotation(rotation);
            FinishNow();
            break;
        case 8:
            base.OnStart();
            cameras.Shake(objectName, curveCount, curveStart, curveEnd, curveExtra.x, curveExtra.y, curveExtra.z, 0f,
                          OnCameraDone);
            break;
        case 9:
            base.OnStart();
            cameras.Push(time, amount, zoomValue, OnCameraDone);
            break;
        case 10:
            base.OnStart();
            cameras.TurnTo(target, time, amount, OnCameraDone);
            break;
        case 11:
            base.OnStart();
            cameras.RotateTo(rotation, time, amount, OnCameraDone);
            break;
        case 12:
            base.OnStart();
            cameras.ScreenFade(fadeValue, delay * 0.001f, OnCameraDone);
            break;
        case 13:
            cameras.SetLookTarget(target);
            FinishNow();
            break;
        case 14:
            cameras.PlayAnimation(objectName, extraValue, null);
            break;
        case 16:
            cameras.ShakePosition(objectName, curveStart, quickTime, speed, OnCameraDone);
            break;
        }
    }

    // No countdown: a waiting step looks for its unit every frame.
    public override void OnUpdate(float deltaTime)
    {
        if (targetTransform != null || !WaitsForUnit(kind))
            return;
        TakeUnit();
        if (targetTransform == null)
            return;
        LeaveUpdateList();
        Perform();
    }

    private static bool WaitsForUnit(int kind)
    {
        return kind == 0 || kind == 3 || kind == 5 || kind == 6 || kind == 10 || kind == 13;
    }

    // A call back after the step was stopped changes nothing.
    private void OnCameraDone()
    {
        if (stopped || m_CalledBack)
            return;
        m_CalledBack = true;
        LeaveUpdateList();
        if (kind == 0 || kind == 1)
            DropAnchor();
        Finish();
    }

    // A stopped step's camera effect goes with it, so that it does not turn
    // the restored camera again.
    protected override void OnStop()
    {
        if (m_Effect != null && !m_Effect.IsFinished)
            m_Effect.Kill();
        m_Effect = null;
        CameraManager.Instance.ResetCamera();
        if (kind == 0 || kind == 1)
            DropAnchor();
        base.OnStop();
    }
}
