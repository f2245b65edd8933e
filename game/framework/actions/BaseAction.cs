// The bookkeeping of an IAction, for the battle's actions and steps: the
// state, the blocking flag and the StateChanged callback. Subclasses do their
// work in OnStart and OnStop and call Finish when it is done. Main thread only;
// handlers run synchronously inside the call that changed the state, so a
// group may start its next action from within an action's Finish.
public abstract class BaseAction : IAction
{
    private ActionStateChangedHandler m_StateChanged;
    private EnumActionState m_State = EnumActionState.Ready;
    private bool m_Blocking;

    public virtual event ActionStateChangedHandler StateChanged
    {
        add { m_StateChanged += value; }
        remove { m_StateChanged -= value; }
    }

    public virtual bool Blocking
    {
        set { m_Blocking = value; }
        get { return m_Blocking; }
    }

    public virtual EnumActionState State
    {
        get { return m_State; }
    }

    // Notifies once, even when the action was stopped already.
    public virtual void Stop()
    {
        m_State = EnumActionState.Stopped;
        OnStop();
        NotifyState();
    }

    // Notifies only when the action was not running already; a finished or
    // stopped action runs again.
    public virtual void Start()
    {
        OnStart();
        SetState(EnumActionState.Running);
    }

    // Stores and reports a state that differs from the current one.
    public void SetState(EnumActionState state)
    {
        if (state == m_State)
            return;
        m_State = state;
        if (m_StateChanged != null)
            m_StateChanged(this, state);
    }

    // Reports the current state.
    public void NotifyState()
    {
        if (m_StateChanged != null)
            m_StateChanged(this, m_State);
    }

    // An action that was not finished yet reports Finished twice: through the
    // change, then once more. A group hears only the first (it unsubscribes).
    public void Finish()
    {
        SetState(EnumActionState.Finished);
        NotifyState();
    }

    protected virtual void OnStart()
    {
    }

    protected virtual void OnStop()
    {
    }
}
