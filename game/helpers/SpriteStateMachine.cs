// The finite-state machine every sprite owns and updates once per frame: a
// current state, the state before it, and a global state that runs beside
// the current one (first, in every update). Every hook is passed the owner.
// Main thread only.
public class SpriteStateMachine
{
    public const string NullStateError = "SpriteStateMachine.ChangeState: the new state is null; the state is kept.";

    private readonly ILifecycleObject owner;
    private SpriteState currentState;
    private SpriteState previousState;
    private SpriteState globalState;

    public SpriteStateMachine(ILifecycleObject owner)
    {
        this.owner = owner;
    }

    // Sets the state without leaving the one before (at set-up).
    public void SetCurrentState(SpriteState state)
    {
        currentState = state;
        if (state != null)
            state.Enter(owner);
    }

    public void SetGlobalState(SpriteState state)
    {
        globalState = state;
        if (state != null)
            state.Enter(owner);
    }

    // Enters the global state again.
    public void EnterGlobalState()
    {
        if (globalState != null)
            globalState.Enter(owner);
    }

    public SpriteState GetCurrentState()
    {
        return currentState;
    }

    public SpriteState GetPreviousState()
    {
        return previousState;
    }

    public SpriteState GetGlobalState()
    {
        return globalState;
    }

    public void Update()
    {
        if (globalState != null)
            globalState.Execute(owner);
        if (currentState != null)
            currentState.Execute(owner);
    }

    // Leaves the current state for the new one, which becomes current after
    // Exit and before Enter. A null state is refused with an error.
    public void ChangeState(SpriteState state)
    {
        if (state == null)
        {
            LogUtil.LogError(NullStateError);
            return;
        }
        if (currentState != null)
            currentState.Exit(owner);
        previousState = currentState;
        currentState = state;
        state.Enter(owner);
    }

    // Changes back to the state before the current one; with none, the
    // change is refused as for a null state.
    public void RevertToPreviousState()
    {
        ChangeState(previousState);
    }
}
