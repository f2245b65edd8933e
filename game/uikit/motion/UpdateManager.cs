using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// One scene object that calls plain callbacks every frame for components
// that need no Update of their own: in Update, in LateUpdate, or on real
// time (so that UI effects move while the game's time scale is 0), each
// list in its order. It also destroys objects after a real-time delay. It
// makes itself on the first registration and goes when every list is empty.
// Main thread only.
public class UpdateManager : MonoBehaviour
{
    public const string ObjectName = "_UpdateManager";

    // A real-time step shorter than this waits for the next frame.
    private const float kMinRealTimeStep = 0.001f;

    public class UpdateEntry
    {
        public UpdateCallback callback;
        // May be none; a destroyed owner drops the entry, a disabled one skips it.
        public MonoBehaviour owner;
        public int order;
        public bool hasOwner;
    }

    public static UpdateManager sharedInstance;

    private readonly List<UpdateEntry> m_OnUpdate = new List<UpdateEntry>();
    private readonly List<UpdateEntry> m_OnLateUpdate = new List<UpdateEntry>();
    private readonly List<UpdateEntry> m_OnRealTime = new List<UpdateEntry>();
    private readonly List<DelayedDestroy> m_Destroy = new List<DelayedDestroy>();
    private float m_LastRealTime;

    private static readonly System.Comparison<UpdateEntry> s_CompareOrder = CompareOrder;

    // Higher orders first; the lists run from their end, so the smallest
    // order is called first.
    public static int CompareOrder(UpdateEntry a, UpdateEntry b)
    {
        if (a.order < b.order)
            return 1;
        if (a.order > b.order)
            return -1;
        return 0;
    }

    // The scene's manager, or a new one kept across scene loads; none
    // outside play when the scene has none.
    public static void EnsureInstance()
    {
        if (sharedInstance != null)
            return;
        sharedInstance = FindObjectOfType(typeof(UpdateManager)) as UpdateManager;
        if (sharedInstance != null || !Application.isPlaying)
            return;
        GameObject go = new GameObject(ObjectName);
        DontDestroyOnLoad(go);
        sharedInstance = go.AddComponent<UpdateManager>();
    }

    public static void RegisterUpdate(MonoBehaviour owner, int order, UpdateCallback cb)
    {
        EnsureInstance();
        if (sharedInstance != null)
            sharedInstance.Register(owner, order, cb, sharedInstance.m_OnUpdate);
    }

    public static void RegisterLateUpdate(MonoBehaviour owner, int order, UpdateCallback cb)
    {
        EnsureInstance();
        if (sharedInstance != null)
            sharedInstance.Register(owner, order, cb, sharedInstance.m_OnLateUpdate);
    }

    public static void RegisterRealTime(MonoBehaviour owner, int order, UpdateCallback cb)
    {
        EnsureInstance();
        if (sharedInstance != null)
            sharedInstance.Register(owner, order, cb, sharedInstance.m_OnRealTime);
    }

    // Destroyed after delay real seconds; at once with no delay or outside
    // play.
    public static void ScheduleDestroy(Object obj, float delay)
    {
        if (obj == null)
            return;
        if (!Application.isPlaying)
        {
            DestroyImmediate(obj);
            return;
        }
        if (delay <= 0f)
        {
            Destroy(obj);
            return;
        }
        EnsureInstance();
        sharedInstance.m_Destroy.Add(new DelayedDestroy { target = obj, dueTime = Time.realtimeSinceStartup + delay });
    }

    // The same callback (same target and method) is kept once per list.
    // Only a registration with an order sorts the list, so entries of
    // order 0 stay where they were appended until the next sort.
    public void Register(MonoBehaviour owner, int order, UpdateCallback cb, List<UpdateEntry> list)
    {
        for (int i = 0; i < list.Count; ++i)
        {
            if (list[i].callback == cb)
                return;
        }
        list.Add(new UpdateEntry { callback = cb, owner = owner, order = order, hasOwner = owner != null });
        if (order != 0)
            list.Sort(s_CompareOrder);
    }

    // From the end, so that entries can go during the walk.
    public void RunList(List<UpdateEntry> list, float delta)
    {
        for (int i = list.Count - 1; i >= 0; --i)
        {
            if (i >= list.Count)
                continue;
            UpdateEntry entry = list[i];
            if (entry.hasOwner)
            {
                if (entry.owner == null)
                {
                    list.RemoveAt(i);
                    continue;
                }
                // A live owner always has its object: no second null test.
                if (!entry.owner.enabled || !entry.owner.gameObject.activeInHierarchy)
                    continue;
            }
            entry.callback(delta);
        }
    }

    protected void Start()
    {
        if (!Application.isPlaying)
            return;
        m_LastRealTime = Time.realtimeSinceStartup;
        StartCoroutine(RealTimeRoutine());
    }

    private IEnumerator RealTimeRoutine()
    {
        while (RealTimeStep())
            yield return null;
    }

    protected void Update()
    {
        if (sharedInstance != this)
        {
            UITools.DestroySafely(gameObject);
            return;
        }
        RunList(m_OnUpdate, Time.deltaTime);
    }

    protected void LateUpdate()
    {
        RunList(m_OnLateUpdate, Time.deltaTime);
        if (!Application.isPlaying)
            RealTimeStep();
    }

    protected void OnApplicationQuit()
    {
        DestroyImmediate(gameObject);
    }

    // One step of the real-time list and the delayed destructions; false,
    // and the manager is gone, once every list is empty.
    public bool RealTimeStep()
    {
        float now = Time.realtimeSinceStartup;
        float delta = now - m_LastRealTime;
        if (delta < kMinRealTimeStep)
            return true;
        m_LastRealTime = now;
        RunList(m_OnRealTime, delta);
        bool playing = Application.isPlaying;
        for (int i = m_Destroy.Count - 1; i >= 0; --i)
        {
            DelayedDestroy due = m_Destroy[i];
            if (playing && !(due.dueTime < now))
                continue;
            if (due.target != null)
                UITools.DestroySafely(due.target);
            m_Destroy.RemoveAt(i);
        }
        if (m_OnUpdate.Count == 0 && m_OnLateUpdate.Count == 0 && m_OnRealTime.Count == 0 && m_Destroy.Count == 0)
        {
            UITools.DestroySafely(gameObject);
            return false;
        }
        return true;
    }
}
