using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The game's main behaviour: the one script component that lives for the whole
// run, and the process-wide singleton (the first one that wakes) through which
// the game reaches the frame loop. It keeps the per-frame update list of IUpdate
// objects, walked while the game runs, and the switches set on the component
// in the start-up scene. Main thread only.
public class GameMain : MonoBehaviour
{
    // Game states: from construction, and once the start-up sequence has run.
    public const int StateCreated = 1;
    public const int StateRunning = 3;

    private static GameMain s_Instance;
    private static Comparison<IUpdate> s_PriorityOrder;

    // Gates the game's debug log (LogUtil): nothing is logged while it is off.
    public bool debugLog;

    public int gameState = StateCreated;

    // The distribution platform the build was made for (ServerConfig groups
    // the codes), and the number of the server the downloads come from.
    public int platformCode = 1;
    public int serverNumber;

    // While set, buttons ignore clicks (set and cleared by the lock-input routine).
    public bool inputLocked;

    private float m_LastRealtime = -1f;

    // Kept sorted by ascending priority; objects of equal priority keep no
    // guaranteed order.
    private readonly List<IUpdate> m_UpdateList = new List<IUpdate>();
    // The object being updated (set before each call).
    private IUpdate m_CurrentUpdate;

    // Compared by reference, so that the logging front may read it from the
    // request worker's thread without reaching the engine.
    public static GameMain Instance
    {
        get { return s_Instance; }
    }

    public IUpdate CurrentUpdate
    {
        get { return m_CurrentUpdate; }
    }

    // Adds the object unless it is listed already, then sorts the list.
    public void AddUpdate(IUpdate item)
    {
        if (item == null)
            return;
        if (!m_UpdateList.Contains(item))
            m_UpdateList.Add(item);
        if (s_PriorityOrder == null)
            s_PriorityOrder = ComparePriority;
        m_UpdateList.Sort(s_PriorityOrder);
    }

    public void RemoveUpdate(IUpdate item)
    {
        m_UpdateList.Remove(item);
    }

    public bool IsUpdating(IUpdate item)
    {
        return m_UpdateList.Contains(item);
    }

    // Buttons ignore clicks for the seconds of game time (0: the rest of
    // this frame). Two locks do not nest: whichever ends first clears it.
    public void LockInput(float seconds)
    {
        StartCoroutine(LockInputRoutine(seconds));
    }

    public IEnumerator LockInputRoutine(float seconds)
    {
        inputLocked = true;
        yield return new WaitForSeconds(seconds);
        inputLocked = false;
    }

    void Awake()
    {
        if ((object)s_Instance == null)
            s_Instance = this;
    }

    // The list is walked by index with its count read before each step, so an
    // object added during the walk is updated in the same frame when it sorts
    // behind the current position.
    // The click throttle's clock runs from the first frame, start-up included.
    void Update()
    {
        float realtime = Time.realtimeSinceStartup;
        float realDelta = m_LastRealtime >= 0f ? realtime - m_LastRealtime : 0f;
        m_LastRealtime = realtime;
        UIManager.Instance.AdvanceClickClock(Time.deltaTime, Time.timeScale, realDelta);
        if (gameState != StateRunning)
            return;
        float deltaTime = Time.deltaTime;
        for (int i = 0; i < m_UpdateList.Count; i++)
        {
            m_CurrentUpdate = m_UpdateList[i];
            m_CurrentUpdate.OnUpdate(deltaTime);
        }
    }

    // A main behaviour that is gone no longer answers for the game.
    void OnDestroy()
    {
        if (ReferenceEquals(s_Instance, this))
            s_Instance = null;
    }

    // Compared, not subtracted, so that extreme priorities cannot wrap around.
    private static int ComparePriority(IUpdate a, IUpdate b)
    {
        return a.GetPriority().CompareTo(b.GetPriority());
    }
}
