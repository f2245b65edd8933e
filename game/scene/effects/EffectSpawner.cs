using System;
using System.Collections.Generic;
using NexilEngine;

// The one place where an effect prefab's name becomes a running effect:
// world effects come from the object pool, window effects are new copies
// through the resource loader; each gets a runner of its kind, its
// parameters and lifetime, is started and is kept under an effect id so
// that it can be stopped.
public class EffectSpawner
{
    public const int FirstIdBase = 100000;
    // Every pooled world effect is drawn on this layer; while the alternate
    // switch is set, on the alternate one.
    public const string EffectLayerName = "Effect";
    public const string AlternateLayerName = "EffectFront";
    // A lifetime that keeps the runner's own value.
    public const float KeepLifetime = -1f;
    public const string DuplicateIdMessage = "An effect id was still registered; the new effect replaces it: ";
    public const string MissingLayerMessage = "No layer is named ";
    // The battle popups' prefabs.
    public const string NumberPrefabPath = "Prefabs/Battle/FloatingNumber";
    public const string LabelPrefabPath = "Prefabs/Battle/FloatingLabel";

    private static EffectSpawner s_Instance;

    private Dictionary<int, EffectAI> m_Runners = new Dictionary<int, EffectAI>();
    private int m_NextEffectId = FirstIdBase;

    // Battle actions set it around close-ups.
    public bool useAlternateLayer;

    public static EffectSpawner Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new EffectSpawner();
            return s_Instance;
        }
    }

    public static bool Exists
    {
        get { return s_Instance != null; }
    }

    // The game's reset of its singletons: the next instance counts from the
    // start again with an empty table.
    public static void Destroy()
    {
        if (s_Instance == null)
            return;
        s_Instance.m_Runners.Clear();
        s_Instance.m_Runners = null;
        s_Instance = null;
    }

    public int RegisteredCount
    {
        get { return m_Runners.Count; }
    }

    // The runner under the id, or null when none is registered or it is gone.
    public EffectAI GetRunner(int id)
    {
        EffectAI runner;
        if (!m_Runners.TryGetValue(id, out runner) || runner == null)
            return null;
        return runner;
    }

    public GameObject PlayEffectAt(string prefabName, Vector3 position, Vector3 eulerAngles, EffectParams effectParams,
                                   float lifetime)
    {
        return PlayPooled<EffectAI>(null, prefabName, position, Quaternion.Euler(eulerAngles), effectParams, lifetime);
    }

    public GameObject PlayEffectAtInPool(string poolName, string prefabName, Vector3 position, Vector3 eulerAngles,
                                         EffectParams effectParams, float lifetime)
    {
        if (poolName == null)
            return null;
        return PlayPooled<EffectAI>(poolName, prefabName, position, Quaternion.Euler(eulerAngles), effectParams,
                                    lifetime);
    }

    public GameObject PlayFollowEffect(string prefabName, EffectParams effectParams, float lifetime)
    {
        return PlayPooled<FollowEffectAI>(null, prefabName, Vector3.zero, Quaternion.identity, effectParams, lifetime);
    }

    public int PlayUIEffect(string prefabName, EffectParams effectParams, float lifetime, int renderQueueOffset)
    {
        if (prefabName == string.Empty)
            return 0;
        PlayWindowEffect<UIEffectAI>(null, prefabName, effectParams, lifetime, renderQueueOffset, null);
        return IdOf(effectParams);
    }

    public int PlayEffectOn(Transform parent, string prefabName, EffectParams effectParams, float lifetime,
                            int renderQueueOffset)
    {
        if (prefabName == string.Empty)
            return 0;
        PlayWindowEffect<UIEffectAI>(parent, prefabName, effectParams, lifetime, renderQueueOffset, null);
        return IdOf(effectParams);
    }

    // A loading bar's travelling effect: played under the slider for as long
    // as the slider lives, placed at its origin at scale one and made the
    // slider's thumb, so every progress value moves it along the bar. Without
    // the prefab the slider keeps its own thumb.
    public void PlayAsSliderThumb(UISliderControl slider, string prefabName, int renderQueueOffset)
    {
        if (slider == null)
            return;
        EffectAI effect = GetRunner(PlayEffectOn(slider.transform, prefabName, new EffectParams(), KeepLifetime,
                                                 renderQueueOffset));
        if (effect == null)
            return;
        Transform placed = effect.transform;
        placed.localScale = Vector3.one;
        placed.localPosition = Vector3.zero;
        slider.handle = placed;
    }

    public int PlayFlyingUIEffect(string prefabName, EffectParams effectParams, float lifetime, int renderQueueOffset,
                                  Vector3 targetPoint)
    {
        if (prefabName == string.Empty)
            return 0;
        PlayWindowEffect<FlyingUIEffectAI>(null, prefabName, effectParams, lifetime, renderQueueOffset,
                                           delegate(FlyingUIEffectAI flying) { flying.targetPosition = targetPoint; });
        return IdOf(effectParams);
    }

    public GameObject PlayTouchUIEffect(string prefabName, EffectParams effectParams, float lifetime,
                                        int renderQueueOffset)
    {
        if (prefabName == string.Empty)
            return null;
        TouchUIEffectAI runner = PlayWindowEffect<TouchUIEffectAI>(null, prefabName, effectParams, lifetime,
                                                                   renderQueueOffset, null);
        return runner != null ? runner.gameObject : null;
    }

    // The id the caller's parameters hold: the one just assigned, or what
    // they held when nothing was played.
    private static int IdOf(EffectParams effectParams)
    {
        return effectParams != null ? effectParams.id : EffectParams.Unassigned;
    }

    // At once: no pooling, no finish, no callback. A runner that a pooled
    // object now lends to a later effect (its id moved on) is left to that
    // effect; only the stale entry goes.
    public void StopEffect(int id)
    {
        EffectAI runner;
        if (!m_Runners.TryGetValue(id, out runner))
            return;
        if (runner == null)
            return;
        if (runner.effectParams == null || runner.effectParams.id == id)
            NexilEngine.Object.DestroyImmediate(runner.gameObject);
        m_Runners.Remove(id);
    }

    // ---- the battle popups ----

    public GameObject ShowNumber(int value, GameObject target, bool jitter)
    {
        return ShowNumber(value, target, jitter, true, Vector3.zero);
    }

    // The popup's object, or null when its prefab does not load.
    public GameObject ShowNumber(int value, GameObject target, bool jitter, bool mapToUi, Vector3 offset)
    {
        GameObject popup = NewPopup(NumberPrefabPath);
        if (popup == null)
            return null;
        FloatingBattleNumber number = popup.GetComponent<FloatingBattleNumber>();
        if (number != null)
        {
            number.value = value;
            number.target = target;
            number.jitter = jitter;
            number.mapToUi = mapToUi;
            number.offset = offset;
            number.Show();
        }
        if (useAlternateLayer && popup != null)
            ApplyAlternateLayer(popup);
        return popup;
    }

    public GameObject ShowLabel(string text, GameObject target)
    {
        return ShowLabel(text, target, false, true, Vector3.zero);
    }

    public GameObject ShowLabel(string text, GameObject target, bool useText, bool mapToUi, Vector3 offset)
    {
        GameObject popup = NewPopup(LabelPrefabPath);
        if (popup == null)
            return null;
        FloatingLabel label = popup.GetComponent<FloatingLabel>();
        if (label != null)
        {
            label.target = target;
            label.content = text;
            label.useText = useText;
            label.mapToUi = mapToUi;
            label.offset = offset;
            label.Show();
        }
        if (useAlternateLayer && popup != null)
            ApplyAlternateLayer(popup);
        return popup;
    }

    private static GameObject NewPopup(string path)
    {
        GameObject prefab = ResourceLoader.Instance.Load(path) as GameObject;
        return prefab != null ? NexilEngine.Object.Instantiate(prefab) as GameObject : null;
    }

    public void ApplyAlternateLayer(GameObject target)
    {
        SetLayer(target, AlternateLayerName);
    }

    private GameObject PlayPooled<T>(string poolName, string prefabName, Vector3 position, Quaternion rotation,
                                     EffectParams effectParams, float lifetime) where T : EffectAI
    {
        if (prefabName == null || prefabName.Length == 0 || effectParams == null)
            return null;
        GameObject instance = Spawn(poolName, prefabName, position, rotation);
        if (instance == null)
            return null;
        AssignId(effectParams);
        T runner = FindOrAddRunner<T>(instance);
        runner.effectParams = effectParams;
        if (lifetime != KeepLifetime)
            runner.lifetime = lifetime;
        runner.Play();
        Register(effectParams.id, runner);
        SetLayer(instance, EffectLayerName);
        if (useAlternateLayer)
            ApplyAlternateLayer(instance);
        return instance;
    }

    // Null when the prefab does not load; the caller's parameters then keep
    // the id they had.
    private T PlayWindowEffect<T>(Transform parent, string prefabName, EffectParams effectParams, float lifetime,
                                  int renderQueueOffset, Action<T> setUp) where T : UIEffectAI
    {
        if (prefabName == null || effectParams == null)
            return null;
        GameObject prefab = ResourceLoader.Instance.Load(prefabName) as GameObject;
        GameObject instance = prefab != null ? NexilEngine.Object.Instantiate(prefab) as GameObject : null;
        if (instance == null)
            return null;
        AssignId(effectParams);
        T runner = FindOrAddRunner<T>(instance);
        if (setUp != null)
            setUp(runner);
        runner.effectParams = new EffectParams(effectParams);
        if (lifetime != KeepLifetime)
            runner.lifetime = lifetime;
        if (parent != null)
            instance.transform.parent = parent;
        runner.renderQueueOffset = renderQueueOffset;
        runner.Play();
        Register(effectParams.id, runner);
        return runner;
    }

    // Pooled prefabs are loaded from the resources too, so a name that
    // loads nothing spawns nothing (the plain copy would fail on it).
    private static GameObject Spawn(string poolName, string prefabName, Vector3 position, Quaternion rotation)
    {
        if (ResourceLoader.Instance.Load(prefabName) == null)
            return null;
        ObjectPoolHelper pools = ObjectPoolHelper.Instance;
        if (poolName == null)
            return pools.SpawnAt(prefabName, position, rotation);
        // A pool that is gone spawns a plain copy, as an unregistered name does.
        PoolGroup pool;
        PoolRegistry.Groups.TryGet(poolName, out pool);
        return pools.SpawnAt(pool, prefabName, position, rotation);
    }

    private void AssignId(EffectParams effectParams)
    {
        if (effectParams.id == EffectParams.Unassigned)
            effectParams.id = ++m_NextEffectId;
    }

    private static T FindOrAddRunner<T>(GameObject instance) where T : EffectAI
    {
        T runner = instance.GetComponent<T>();
        if (runner == null)
            runner = instance.AddComponent<T>();
        return runner;
    }

    // A caller that hands in parameters whose id is still registered gets
    // the new effect registered in its place, not an effect left unstoppable.
    private void Register(int id, EffectAI runner)
    {
        if (m_Runners.ContainsKey(id))
            LogUtil.Log(DuplicateIdMessage + id);
        m_Runners[id] = runner;
    }

    private static void SetLayer(GameObject target, string layerName)
    {
        int layer = LayerMask.NameToLayer(layerName);
        if (layer < 0)
        {
            LogUtil.Log(MissingLayerMessage + layerName);
            return;
        }
        GameUtil.SetLayerRecursively(target, layer);
    }
}
