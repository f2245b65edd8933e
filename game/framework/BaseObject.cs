// The base of the game's long-lived plain logic objects: the scene objects and
// the feature managers. Each is constructed, started once and released once;
// a started object that asked for it (SetEnabled(true), as every feature
// manager does in its constructor) files itself in the ManagerRegistry, which
// also puts it on the main behaviour's update list when it is an IUpdate.
//
// Subclasses do their set-up in OnStart and end it with the base OnStart,
// which marks them Started; OnRelease undoes the set-up. Main thread only.
public class BaseObject : ILifecycleObject
{
    // Not registered, and not to be registered when started.
    private const int kUnregistered = 0;
    // To be registered when started.
    private const int kRegisterOnStart = 1;
    // In the registry by its own Start; only Release moves it back to 1.
    private const int kRegistered = 2;

    private ObjectStateChangedHandler m_StateChanged;
    private EnumObjectState m_State;
    private int m_RegistrationMode;

    public BaseObject()
    {
        m_State = EnumObjectState.Initialized;
        m_RegistrationMode = kUnregistered;
    }

    public event ObjectStateChangedHandler StateChanged
    {
        add { m_StateChanged += value; }
        remove { m_StateChanged -= value; }
    }

    public virtual EnumObjectState State
    {
        get { return m_State; }
    }

    // Only an object that was never started starts; observers see Starting
    // before the object is registered and Started once the start hook is done.
    public virtual void Start()
    {
        if (m_State != EnumObjectState.Initialized)
            return;
        SetState(EnumObjectState.Starting);
        if (m_RegistrationMode == kRegisterOnStart)
        {
            m_RegistrationMode = kRegistered;
            ManagerRegistry.Instance.AddManager(this);
        }
        OnStart();
    }

    // Accepted in every state but Released. The release itself is not a state
    // change that observers hear of; by the time the release hook runs, the
    // object has left the registry and the update list.
    public virtual void Release()
    {
        if (m_State == EnumObjectState.Released)
            return;
        m_State = EnumObjectState.Released;
        if (m_RegistrationMode == kRegistered)
        {
            ManagerRegistry.Instance.RemoveManager(this);
            m_RegistrationMode = kRegisterOnStart;
        }
        OnRelease();
    }

    public void SetState(EnumObjectState state)
    {
        if (state == m_State)
            return;
        EnumObjectState oldState = m_State;
        m_State = state;
        if (m_StateChanged != null)
            m_StateChanged(this, state, oldState);
        OnStateChanged(state, oldState);
    }

    // Asks for registration at the next Start (true) or not (false); an object
    // registered already stays so. Answers the registration mode.
    public int SetEnabled(bool enabled)
    {
        if (m_RegistrationMode != kRegistered)
            m_RegistrationMode = enabled ? kRegisterOnStart : kUnregistered;
        return m_RegistrationMode;
    }

    // Files an object that asked for registration now, ahead of its Start:
    // the game files all its managers before it starts the first, so that a
    // manager's start finds every other one, also those that start after it.
    // Its Start then does not file it again. Answers whether it is filed.
    public bool Register()
    {
        if (m_RegistrationMode == kRegisterOnStart && m_State != EnumObjectState.Released)
        {
            m_RegistrationMode = kRegistered;
            ManagerRegistry.Instance.AddManager(this);
        }
        return m_RegistrationMode == kRegistered;
    }

    public bool IsEnabled()
    {
        return m_RegistrationMode != kUnregistered;
    }

    public bool IsRegistered()
    {
        return m_RegistrationMode == kRegistered;
    }

    public virtual bool HandleMessage(object message)
    {
        return false;
    }

    public virtual bool HandleMessage(object message, object data)
    {
        return false;
    }

    public virtual bool DispatchMessage(object message, object data)
    {
        return false;
    }

    protected virtual void OnRelease()
    {
    }

    protected virtual void OnStart()
    {
        SetState(EnumObjectState.Started);
    }

    protected virtual void OnStateChanged(EnumObjectState newState, EnumObjectState oldState)
    {
    }
}
