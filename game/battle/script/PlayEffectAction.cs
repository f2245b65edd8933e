using System.Xml;
using NexilEngine;

// Plays one effect after an optional start delay: in place for the action's
// delay (mode 0), flown from its position to an end position (mode 1), on a
// named mount point of a unit, following it, for the delay (mode 2), or
// stops the running effect of its id (mode 3). The effect goes when the
// action ends it (back to its pool when it came from one, so the battle pool
// never hands out a destroyed copy); an effect gone elsewhere ends the action.
public class PlayEffectAction : ScriptAction
{
    public const int PlaceMode = 0;
    public const int FlyMode = 1;
    public const int MountMode = 2;
    public const int StopMode = 3;

    public const string ModeAttribute = "Mode";
    public const string EffectIdAttribute = "EffectId";
    public const string EffectAttribute = "Effect";
    public const string EulerAttribute = "Euler";
    public const string PositionAttribute = "Position";
    public const string StartDelayAttribute = "StartDelay";
    public const string EndPositionAttribute = "EndPosition";
    public const string SpeedAttribute = "Speed";
    public const string AccelerationAttribute = "Acceleration";
    public const string MountAttribute = "Mount";
    // Mount names that stand for the model's own points: its first mount,
    // its second mount and the model itself.
    public const string FirstMountName = "FirstMount";
    public const string ModelMountName = "Model";
    public const string SecondMountName = "SecondMount";
    public const float ArrivalDistance = 0.05f;

    public int mode;
    public int effectId = -1;
    public string effectName;
    public Vector3 euler;
    public Vector3 position;
    // Seconds.
    public float startDelay;
    public Vector3 endPosition;
    public float speed;
    public float acceleration;
    public Vector3 direction;
    public float lastDistance;
    public int unitKey;
    public string mountName;
    public GameObject mountObject;
    public GameObject effectObject;

    public override void Init(XmlElement element)
    {
        base.Init(element);
        mode = ScriptXml.Int(element, ModeAttribute, mode);
        effectId = ScriptXml.Int(element, EffectIdAttribute, effectId);
        effectName = ScriptXml.Text(element, EffectAttribute, effectName);
        euler = ScriptUnits.Vector(element, EulerAttribute, euler);
        position = ScriptUnits.Vector(element, PositionAttribute, position);
        startDelay = (float)((double)ScriptXml.Float(element, StartDelayAttribute, 0f) * 0.001);
        if (mode == FlyMode)
        {
            endPosition = ScriptUnits.Vector(element, EndPositionAttribute, endPosition);
            speed = ScriptXml.Float(element, SpeedAttribute, speed);
            acceleration = ScriptXml.Float(element, AccelerationAttribute, acceleration);
        }
        else if (mode == MountMode)
        {
            unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
            mountName = ScriptXml.Text(element, MountAttribute, mountName);
            ResolveMount();
        }
    }

    // The last object of the unit's model named so, else one of the model's
    // own points by the three fixed names.
    private void ResolveMount()
    {
        FightSprite unit = ScriptUnits.Find(scene, unitKey);
        GameObject model = unit != null ? unit.GameObject : null;
        if (model == null || mountName == null)
            return;
        foreach (Transform part in model.GetComponentsInChildren<Transform>())
            if (part.name == mountName)
                mountObject = part.gameObject;
        if (mountObject != null)
            return;
        SpriteMountPoints points = model.GetComponent<SpriteMountPoints>();
        if (points == null)
            return;
        if (mountName == FirstMountName)
            mountObject = points.GetMountPoint(1);
        else if (mountName == ModelMountName)
            mountObject = points.GetMountPoint(2);
        else if (mountName == SecondMountName)
            mountObject = points.GetMountPoint(0);
    }

    private EffectParams Params()
    {
        EffectParams effectParams = new EffectParams();
        effectParams.id = effectId;
        return effectParams;
    }

    private void StartEffect()
    {
        switch (mode)
        {
        case PlaceMode:
            effectObject = EffectSpawner.Instance.PlayEffectAt(effectName, position, euler, Params(), EffectSpawner.KeepLifetime);
            break;
        case FlyMode:
            effectObject = EffectSpawner.Instance.PlayEffectAt(effectName, position, euler, Params(), EffectSpawner.KeepLifetime);
            direction = (endPosition - position).normalized;
            lastDistance = Vector3.Distance(position, endPosition);
            break;
        case MountMode:
            if (mountObject == null)
                break;
            EffectParams follow = Params();
            follow.followTarget = mountObject;
            follow.followPosition = true;
            follow.followRotation = true;
            follow.rotationOffset = euler;
            effectObject = EffectSpawner.Instance.PlayFollowEffect(effectName, follow, EffectSpawner.KeepLifetime);
            break;
        case StopMode:
            EffectSpawner.Instance.StopEffect(effectId);
            Unregister();
            Finish();
            break;
        }
    }

    protected override void OnStart()
    {
        if (startDelay <= 0f)
        {
            StartEffect();
            // A stop has finished already and joins no list.
            if (mode == StopMode)
                return;
        }
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        if (startDelay > 0f)
        {
            startDelay -= deltaTime;
            if (startDelay <= 0f)
                StartEffect();
            return;
        }
        if (mode == MountMode && mountObject == null)
        {
            ResolveMount();
            if (mountObject != null)
                StartEffect();
            return;
        }
        if (effectObject == null)
        {
            End();
            return;
        }
        if (mode == FlyMode)
        {
            Fly(deltaTime);
            return;
        }
        if (delay <= 0f)
        {
            Remove();
            return;
        }
        delay = (float)((double)delay - (double)deltaTime * 1000.0);
    }

    private void Fly(float deltaTime)
    {
        speed += acceleration * deltaTime;
        Transform flown = effectObject.transform;
        Vector3 next = flown.position;
        bool arrived = ScriptUnits.Approach(ref next, endPosition, direction * speed * deltaTime, ArrivalDistance,
                                            ref lastDistance);
        flown.position = next;
        if (arrived)
            Remove();
    }

    private void Remove()
    {
        ObjectPoolHelper.Instance.Despawn(effectObject);
        effectObject = null;
        End();
    }

    private void End()
    {
        Unregister();
        Finish();
    }
}
