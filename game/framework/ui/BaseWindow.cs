using System;
using System.Collections;
using NexilEngine;

// The script component at the root of every window prefab. The window manager
// instantiates the prefab and drives the window through Open and Close; the
// window turns the engine's messages into an ordered set of hooks, announces
// every change of its state, pops its root in when it opens and plays the
// close sound when it hides. States: Hidden 0, Created 1, Showing 2, Shown 3
// (the only one with per-frame updates), Closing 5. Main thread only.
public abstract class BaseWindow : MonoBehaviour
{
    public const EnumObjectState Hidden = EnumObjectState.None;
    public const EnumObjectState Created = EnumObjectState.Initialized;
    public const EnumObjectState Showing = EnumObjectState.Starting;
    public const EnumObjectState Shown = EnumObjectState.Started;
    public const EnumObjectState Closing = EnumObjectState.Closing;

    public const int CloseSoundId = 1031365;

    // The visual root, target of the pop animation; without it the window
    // neither pops nor gets a screen adapter.
    public Component rootWidget;
    private ObjectStateChangedHandler stateChanged;
    private EnumObjectState state = Created;
    public bool popupOnOpen;
    public bool useScreenAdapter = true;
    // Read by the screen adapter: scale the root uniformly, or horizontally only.
    public bool uniformScale;

    public event ObjectStateChangedHandler StateChanged
    {
        add { stateChanged = (ObjectStateChangedHandler)Delegate.Combine(stateChanged, value); }
        remove { stateChanged = (ObjectStateChangedHandler)Delegate.Remove(stateChanged, value); }
    }

    public EnumObjectState State
    {
        get { return state; }
    }

    // Subscribers run at once, inside the call; a state set to its own value
    // is not announced.
    public void SetState(EnumObjectState newState)
    {
        if (newState == state)
            return;
        EnumObjectState oldState = state;
        state = newState;
        if (stateChanged != null)
            stateChanged(this, newState, oldState);
    }

    // The show is finished one frame later by a routine on the main behaviour
    // (without one there is no frame loop, and the show never finishes).
    public void Open(object data)
    {
        SetShown(data);
        IGameHost main = GameHost.Current;
        if (main != null)
            main.StartCoroutine(ShowFinishRoutine());
    }

    // Subscribers see Closing, then Hidden; the object goes at the end of the frame.
    public void Close()
    {
        SetState(Closing);
        Destroy(gameObject);
        Hide();
    }

    // A window that left Showing before the routine resumes never finishes
    // its show.
    public IEnumerator ShowFinishRoutine()
    {
        yield return new WaitForSeconds(0f);
        if (state == Showing)
        {
            OnShowFinished();
            SetState(Shown);
        }
    }

    public abstract EnumUIType GetUIType();

    protected virtual void OnBeforeHide()
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(CloseSoundId);
    }

    protected virtual void OnBeforeShow()
    {
    }

    protected virtual void OnAfterHide()
    {
    }

    protected virtual void OnAfterShow()
    {
    }

    protected virtual void OnShowFinished()
    {
    }

    public virtual void OnReceive(object data)
    {
    }

    // The base ignores the data; windows read it, then call the base.
    public virtual void SetShown(object data)
    {
        SetState(Showing);
    }

    public virtual void Hide()
    {
        SetState(Hidden);
        OnBeforeHide();
        OnAfterHide();
    }

    public virtual void SetHidden()
    {
        SetState(Hidden);
    }

    public virtual void OnUpdate(float deltaTime)
    {
    }

    // The pop: the root from the start scale to the end scale, both divided
    // on x by the scale of the window's own screen adapter when it has one,
    // so that the pop ends on the adapted width.
    public virtual void AdaptScreen()
    {
        if (rootWidget == null || !popupOnOpen)
            return;
        Vector3 start = UIConst.WindowPopStartScale;
        Vector3 end = UIConst.WindowPopEndScale;
        ScreenAdapter adapter = useScreenAdapter ? GetComponent<ScreenAdapter>() : null;
        if (adapter != null)
        {
            float scale = adapter.GetScale();
            start.x /= scale;
            end.x /= scale;
        }
        UIConst.PopScale(rootWidget, start, end, UIConst.WindowPopDelay, UIConst.WindowPopDuration);
    }

    // Windows wire their buttons here, then call the base.
    public virtual void Show()
    {
        SetState(Showing);
        OnBeforeShow();
        OnAfterShow();
    }

    protected virtual void Awake()
    {
        SetState(Created);
        if (useScreenAdapter && rootWidget != null)
            ScreenAdapter.AdaptWindow(this);
        Show();
    }

    protected virtual void Start()
    {
        AdaptScreen();
    }

    protected virtual void Update()
    {
        if (state == Shown)
            OnUpdate(Time.deltaTime);
    }

    protected virtual void OnDestroy()
    {
        SetHidden();
    }
}
