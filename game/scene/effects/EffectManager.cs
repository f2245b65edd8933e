using System;
using System.Collections.Generic;
using NexilEngine;

// The game-wide entry for configured effects: callers name an effect by its
// placement record's id; the manager fills the effect's parameters from the
// record and hands it to the effect spawner, keeping the handles it started
// so that they can be stopped one by one or all at once.
public class EffectManager
{
    // The tap effect: played under the finger, never recorded.
    public const int TouchEffectId = 10949;
    // The tap effect ends with the touch; its lifetime only has to be short.
    public const float TouchEffectLifetime = 0.1f;
    public const string MissingRecordMessage = "No effect record has the id ";

    private static EffectManager s_Instance;

    public readonly List<int> runningEffects = new List<int>();

    public static EffectManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new EffectManager();
            return s_Instance;
        }
    }

    public int PlayEffect(int id, object value)
    {
        PlacementPrototype record = Record(id);
        if (record == null)
            return 0;
        EffectParams effectParams = Fill(record, value);
        if (id == TouchEffectId)
        {
            EffectSpawner.Instance.PlayTouchUIEffect(record.ObjectName, effectParams, record.PlacementFactor,
                                                     record.PlacementParam);
            return 0;
        }
        int handle = EffectSpawner.Instance.PlayUIEffect(record.ObjectName, effectParams, record.PlacementFactor,
                                                         record.PlacementParam);
        runningEffects.Add(handle);
        return handle;
    }

    public int PlayEffectOn(int id, GameObject target, object value)
    {
        PlacementPrototype record = Record(id);
        if (record == null)
            return 0;
        int handle = EffectSpawner.Instance.PlayEffectOn(target != null ? target.transform : null, record.ObjectName,
                                                         Fill(record, value), record.PlacementFactor,
                                                         record.PlacementParam);
        runningEffects.Add(handle);
        return handle;
    }

    public int PlayEffectWithOffset(int id, object value, float x, float y, float z)
    {
        PlacementPrototype record = Record(id);
        if (record == null)
            return 0;
        EffectParams effectParams = Fill(record, value);
        effectParams.positionOffset = new Vector3(x, y, z);
        int handle = EffectSpawner.Instance.PlayUIEffect(record.ObjectName, effectParams, record.PlacementFactor,
                                                         record.PlacementParam);
        runningEffects.Add(handle);
        return handle;
    }

    // The effect flies to (targetX, targetY, targetZ) before it ends. Its
    // handle is not recorded: it ends by itself.
    public int PlayEffectAt(int id, object value, float x, float y, float z, float targetX, float targetY,
                            float targetZ)
    {
        PlacementPrototype record = Record(id);
        if (record == null)
            return 0;
        EffectParams effectParams = Fill(record, value);
        effectParams.positionOffset = new Vector3(x, y, z);
        return EffectSpawner.Instance.PlayFlyingUIEffect(record.ObjectName, effectParams, record.PlacementFactor,
                                                         record.PlacementParam,
                                                         new Vector3(targetX, targetY, targetZ));
    }

    public void PlayTouchEffect()
    {
        PlacementPrototype record = PrototypeManager.Instance.GetPrototype<PlacementPrototype>(TouchEffectId);
        if (record == null)
            return;
        EffectSpawner.Instance.PlayTouchUIEffect(record.ObjectName, new EffectParams(), TouchEffectLifetime, 0);
    }

    public void StopEffect(int handle)
    {
        if (runningEffects.Contains(handle))
            EffectSpawner.Instance.StopEffect(handle);
        runningEffects.Remove(handle);
    }

    public void StopAll()
    {
        foreach (int handle in runningEffects)
            EffectSpawner.Instance.StopEffect(handle);
        runningEffects.Clear();
    }

    // An id without a record is a fault of the data: logged, and the play
    // operation plays nothing and answers 0.
    private static PlacementPrototype Record(int id)
    {
        PlacementPrototype record = PrototypeManager.Instance.GetPrototype<PlacementPrototype>(id);
        if (record == null)
            LogUtil.LogWarning(MissingRecordMessage + id);
        return record;
    }

    // The switch keeps a window effect's object when it ends; the first
    // position places it, the second turns it. A callback value is what the
    // effect calls when it ends.
    private static EffectParams Fill(PlacementPrototype record, object value)
    {
        EffectParams effectParams = new EffectParams();
        effectParams.Reset();
        effectParams.keepOnFinish = record.PlacementSwitch;
        effectParams.positionOffset = record.PositionA;
        effectParams.rotationOffset = record.PositionB;
        effectParams.onFinished = value as Action;
        return effectParams;
    }
}
