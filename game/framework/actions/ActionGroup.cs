using System.Collections.Generic;

// Runs a queue of actions: non-blocking ones are started one after another
// without being waited for, and the group waits at each blocking one until it
// reports Finished. Reports its own end through IProcess.Completed. The group
// has no timer: the actions' owners drive them. Main thread only.
//
// While the group runs, waiting[0] is the blocking action it waits for, and
// every action it has started is in running.
public class ActionGroup : IProcess
{
    // Actions not yet started, and at the head the blocking one now running.
    private readonly List<IAction> m_Waiting = new List<IAction>();
    // Every action started since the group last completed.
    private readonly List<IAction> m_Running = new List<IAction>();
    private ProcessCompletedHandler m_Completed;

    public virtual event ProcessCompletedHandler Completed
    {
        add { m_Completed += value; }
        remove { m_Completed -= value; }
    }

    // The blocking action at the head of the queue, or null.
    public virtual IAction Current
    {
        get { return m_Waiting.Count > 0 ? m_Waiting[0] : null; }
    }

    // The number of actions in the queue.
    public virtual int Count
    {
        get { return m_Waiting.Count; }
    }

    // An empty group completes at once. After completing, the group may start
    // again; the blocking action that finished last is still at the head and
    // starts again with it.
    public virtual void Start()
    {
        if (m_Waiting.Count > 0)
            RunNext();
        else
            Complete();
    }

    void IProcess.Abort()
    {
        Clear();
    }

    // Stops every started and every waiting action and reports the group
    // aborted. The subscriptions stay; the Stopped they report is ignored.
    public virtual void Clear()
    {
        while (m_Running.Count > 0)
        {
            m_Running[0].Stop();
            m_Running.RemoveAt(0);
        }
        while (m_Waiting.Count > 0)
        {
            m_Waiting[0].Stop();
            m_Waiting.RemoveAt(0);
        }
        if (m_Completed != null)
            m_Completed(this, true);
    }

    // Null is ignored. The group listens to a blocking action from here on.
    public virtual void Add(IAction action)
    {
        if (action == null)
            return;
        m_Waiting.Add(action);
        if (action.Blocking)
            action.StateChanged += OnActionStateChanged;
    }

    public void AddRange(IAction[] actions)
    {
        for (int i = 0; i < actions.Length; i++)
            Add(actions[i]);
    }

    // The group only appends: inserting into the queue is not supported.
    public virtual void InsertAction(IAction action, int index)
    {
    }

    // Takes the first occurrence out of the queue; the group keeps listening to it.
    public virtual void Remove(IAction action)
    {
        m_Waiting.Remove(action);
    }

    public virtual bool RemoveAt(int index)
    {
        if (index < 0 || index >= m_Waiting.Count)
            return false;
        m_Waiting.RemoveAt(index);
        return true;
    }

    // Stops every queued, then every started action without reporting
    // anything, and stops listening; an action in both lists stops twice.
    public virtual void StopAll(bool unused)
    {
        StopAndForget(m_Waiting);
        StopAndForget(m_Running);
    }

    public IAction Get(int index)
    {
        return index >= 0 && index < m_Waiting.Count ? m_Waiting[index] : null;
    }

    // Starts the non-blocking actions at the head of the queue, taking each
    // out, up to the first blocking one, which is started and stays at the head.
    private void RunNext()
    {
        IAction action = m_Waiting[0];
        m_Running.Add(action);
        while (!action.Blocking)
        {
            m_Waiting.RemoveAt(0);
            action.Start();
            if (m_Waiting.Count == 0)
            {
                Complete();
                return;
            }
            action = m_Waiting[0];
            m_Running.Add(action);
        }
        action.Start();
    }

    // Heard only from blocking actions. One that stops leaves the group waiting.
    private void OnActionStateChanged(IAction action, EnumActionState state)
    {
        if (state != EnumActionState.Finished)
            return;
        // So that the second Finished of BaseAction.Finish does not reach the group.
        action.StateChanged -= OnActionStateChanged;
        if (m_Waiting.Count <= 1)
        {
            Complete();
            return;
        }
        m_Waiting.RemoveAt(0);
        RunNext();
    }

    private void Complete()
    {
        if (m_Running.Count > 0)
            m_Running.Clear();
        if (m_Completed != null)
            m_Completed(this, false);
    }

    private void StopAndForget(List<IAction> actions)
    {
        for (int i = 0; i < actions.Count; i++)
        {
            IAction action = actions[i];
            action.Stop();
            if (action.Blocking)
                action.StateChanged -= OnActionStateChanged;
        }
        actions.Clear();
    }
}
