using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The logic object of one unit on a scene, which every battle unit extends:
// the unit's game object and animation, its announced properties, a queue of
// actions run one after another, its status effects and three events through
// which the scene and the battle code learn what happens to it. The scene
// adds, starts, updates and releases its sprites. Main thread only.
public class BaseSprite : IPropertyOwner, ILifecycleObject, IUpdate
{
    public const int NameKey = 100101;
    public const int KindKey = 100102;
    public const int PositionKey = 100114;

    public const string DefaultClip = "idle";
    public const float ClipFadeSeconds = 0.05f;
    public const string MissingPropertyPrefix = "The sprite has no property ";
    public const string MissingPropertySuffix = ".";
    public const string MissingClipText = " plays its default clip instead of ";
    public const string NoDefaultClipText = " has no default clip to play";

    private ISpriteAnimation m_Animation;
    private GameObject m_GameObject;
    private Transform m_Transform;
    private string m_Tag;
    private IAction m_CurrentAction;
    private List<SpriteAction> m_Actions;
    private List<ISpriteStatusEffect> m_Effects;
    private readonly List<int> m_BlockedEffectTypes = new List<int>();
    private List<ISpriteMessageHandler> m_Handlers;
    private BaseScene m_Scene;
    private Dictionary<int, PropertyItem> m_Properties;
    private SpriteStateMachine m_StateMachine;
    private SpritePropertyChangedHandler m_PropertyChanged;
    private SpriteNotifyHandler m_SpriteNotify;
    private SpriteStateChangedHandler m_StateChanged;
    private int m_Layer;
    private EnumObjectState m_State;
    private Vector3 m_Position;

    public event SpritePropertyChangedHandler PropertyChanged
    {
        add { m_PropertyChanged += value; }
        remove { m_PropertyChanged -= value; }
    }

    public event SpriteNotifyHandler SpriteNotify
    {
        add { m_SpriteNotify += value; }
        remove { m_SpriteNotify -= value; }
    }

    public event SpriteStateChangedHandler StateChanged
    {
        add { m_StateChanged += value; }
        remove { m_StateChanged -= value; }
    }

    // Filled by the battle units from their battle data.
    public int SpriteType { get; set; }
    public int SpriteId { get; set; }

    public GameObject GameObject
    {
        get { return m_GameObject; }
    }

    public Transform Transform
    {
        get { return m_Transform; }
    }

    public string Tag
    {
        get { return m_Tag; }
    }

    public int Layer
    {
        get { return m_Layer; }
    }

    public ISpriteAnimation Animation
    {
        get { return m_Animation; }
    }

    public BaseScene Scene
    {
        get { return m_Scene; }
    }

    public EnumObjectState State
    {
        get { return m_State; }
    }

    public SpriteStateMachine StateMachine
    {
        get { return m_StateMachine; }
    }

    public List<int> BlockedEffectTypes
    {
        get { return m_BlockedEffectTypes; }
    }

    public List<ISpriteStatusEffect> Effects
    {
        get { return m_Effects; }
    }

    public string CurrentClip
    {
        get { return m_Animation != null ? m_Animation.CurrentClip : null; }
    }

    public virtual Vector3 Position
    {
        get { return m_Position; }
        set
        {
            if (m_GameObject != null)
                m_Transform.position = value;
            if (value != m_Position)
                NotifyPropertyChanged(PositionKey, m_Position, value);
            m_Position = value;
        }
    }

    // The battle unit calls it when its model is ready; never with null.
    public void SetGameObject(GameObject gameObject)
    {
        if (m_GameObject != null && m_Animation != null)
            m_Animation.ClipFinished -= OnClipEnded;
        m_Animation = SpriteHooks.FindAnimation != null ? SpriteHooks.FindAnimation(gameObject) : null;
        if (m_Animation != null)
            m_Animation.ClipFinished += OnClipEnded;
        if (m_GameObject != null)
            NexilEngine.Object.Destroy(m_GameObject);
        m_GameObject = gameObject;
        if (gameObject != null)
        {
            m_Transform = gameObject.transform;
            m_Tag = gameObject.tag;
            m_Layer = gameObject.layer;
        }
    }

    public void SetScene(BaseScene scene)
    {
        OnSceneChanged(m_Scene, scene);
        m_Scene = scene;
    }

    // Handlers and the hook run while the state still reads the old value.
    public void SetState(EnumObjectState state)
    {
        if (state == m_State)
            return;
        EnumObjectState oldState = m_State;
        if (m_StateChanged != null)
            m_StateChanged(this, state, oldState);
        OnStateChanged(state, oldState);
        m_State = state;
    }

    // A second Start replaces the three properties and the state machine.
    public void Start()
    {
        m_State = EnumObjectState.Starting;
        AddProperty(PositionKey, Vector3.zero);
        AddProperty(NameKey, string.Empty);
        AddProperty(KindKey, Enum136.Initial);
        m_StateMachine = new SpriteStateMachine(this);
        OnStart();
        m_State = EnumObjectState.Started;
    }

    public void Release()
    {
        ClearEffects();
        ClearHandlers();
        ClearProperties();
        ClearActions();
        OnRelease();
        if (m_GameObject != null)
        {
            m_GameObject.SetActive(false);
            NexilEngine.Object.Destroy(m_GameObject);
            m_GameObject = null;
        }
        SetState(EnumObjectState.Released);
    }

    public void StopAnimation()
    {
        if (m_Animation != null)
            m_Animation.Stop();
    }

    public void AddProperty(PropertyItem item)
    {
        if (m_Properties == null)
            m_Properties = new Dictionary<int, PropertyItem>();
        m_Properties.Remove(item.Key);
        m_Properties.Add(item.Key, item);
        item.Owner = this;
    }

    public void AddProperty(int key, object value)
    {
        AddProperty(new PropertyItem(key, value));
    }

    // A missing key is logged and answered with null; a sprite without any
    // property answers null silently.
    public PropertyItem GetProperty(int key)
    {
        if (m_Properties == null)
            return null;
        PropertyItem item;
        if (m_Properties.TryGetValue(key, out item))
            return item;
        LogUtil.LogError(MissingPropertyPrefix + key.ToString(CultureInfo.InvariantCulture) + MissingPropertySuffix);
        return null;
    }

    public PropertyItem GetPropertyItem(int key)
    {
        return GetProperty(key);
    }

    public void RemoveProperty(int key)
    {
        if (m_Properties != null)
            m_Properties.Remove(key);
    }

    public void ClearProperties()
    {
        if (m_Properties == null)
            return;
        m_Properties.Clear();
        m_Properties = null;
    }

    public void NotifyPropertyChanged(int key, object oldValue, object newValue)
    {
        OnPropertyChanged(key, oldValue, newValue);
        if (m_PropertyChanged != null)
            m_PropertyChanged(this, key, oldValue, newValue);
    }

    public void RaiseNotify(EnumSpriteNotifyType type, object data)
    {
        if (m_SpriteNotify != null)
            m_SpriteNotify(this, type, data);
    }

    public void AddAction(SpriteAction action)
    {
        InsertAction(action, m_Actions != null ? m_Actions.Count : 0);
    }

    public void InsertAction(SpriteAction action, int index)
    {
        if (m_Actions == null)
            m_Actions = new List<SpriteAction>();
        action.Owner = this;
        action.StateChanged += OnActionStateChanged;
        m_Actions.Insert(index, action);
    }

    // With alsoCurrent the running head is stopped twice, once in each step.
    public void StopActions(bool alsoCurrent)
    {
        if (alsoCurrent && m_CurrentAction != null)
        {
            IAction current = m_CurrentAction;
            m_CurrentAction = null;
            current.StateChanged -= OnActionStateChanged;
            current.Stop();
        }
        if (m_Actions == null)
            return;
        List<SpriteAction> actions = m_Actions;
        m_Actions = null;
        for (int i = 0; i < actions.Count; i++)
        {
            actions[i].StateChanged -= OnActionStateChanged;
            actions[i].Stop();
        }
        actions.Clear();
    }

    public void ClearActions()
    {
        StopActions(true);
    }

    public virtual SpriteAction CurrentAction()
    {
        return m_Actions != null && m_Actions.Count > 0 ? m_Actions[0] : null;
    }

    // A freshly started action gets its first update on the next frame.
    public virtual void UpdateActions(float deltaTime)
    {
        SpriteAction action = CurrentAction();
        if (action == null)
        {
            m_CurrentAction = null;
            return;
        }
        if (action.State == EnumActionState.Ready)
        {
            m_CurrentAction = action;
            action.Start();
            return;
        }
        IUpdate updatable = action as IUpdate;
        if (action.State == EnumActionState.Running && updatable != null)
            updatable.OnUpdate(deltaTime);
    }

    // An effect of a blocked type is refused; one of a type already attached
    // replaces the old one.
    public void AddEffect(ISpriteStatusEffect effect)
    {
        if (effect == null)
            return;
        if (m_Effects == null)
            m_Effects = new List<ISpriteStatusEffect>();
        if (m_BlockedEffectTypes.Contains(effect.TypeId))
            return;
        for (int i = 0; i < m_Effects.Count; i++)
        {
            if (m_Effects[i].TypeId == effect.TypeId)
            {
                RemoveEffect(m_Effects[i]);
                break;
            }
        }
        effect.Attach(this);
        m_Effects.Add(effect);
    }

    public void RemoveEffect(ISpriteStatusEffect effect)
    {
        if (effect == null || m_Effects == null)
            return;
        effect.Release();
        m_Effects.Remove(effect);
    }

    public void ClearEffects()
    {
        if (m_Effects == null)
            return;
        for (int i = 0; i < m_Effects.Count; i++)
            m_Effects[i].Release();
    }

    public virtual void TickEffects()
    {
        if (m_Effects == null)
            return;
        int i = 0;
        while (i < m_Effects.Count)
        {
            ISpriteStatusEffect effect = m_Effects[i];
            effect.Tick();
            if (effect.Remaining < 1)
                RemoveEffect(effect);
            else
                i++;
        }
    }

    public void AddHandler(ISpriteMessageHandler handler)
    {
        if (handler == null)
            return;
        if (m_Handlers == null)
            m_Handlers = new List<ISpriteMessageHandler>();
        handler.Owner = this;
        m_Handlers.Add(handler);
    }

    public void RemoveHandler(ISpriteMessageHandler handler)
    {
        if (m_Handlers == null)
            return;
        m_Handlers.Remove(handler);
        if (m_Handlers.Count == 0)
            m_Handlers = null;
    }

    public void ClearHandlers()
    {
        if (m_Handlers == null)
            return;
        m_Handlers.Clear();
        m_Handlers = null;
    }

    public virtual bool DispatchMessage(object message, object data)
    {
        if (m_Handlers != null)
            for (int i = 0; i < m_Handlers.Count; i++)
                m_Handlers[i].HandleMessage(message, data);
        return true;
    }

    public virtual bool HandleMessage(object message)
    {
        return false;
    }

    public virtual bool HandleMessage(object message, object data)
    {
        return false;
    }

    public virtual int GetPriority()
    {
        return 1;
    }

    public virtual void OnUpdate(float deltaTime)
    {
        UpdateActions(deltaTime);
        if (m_StateMachine != null)
            m_StateMachine.Update();
    }

    public virtual void OnLateUpdate(float deltaTime)
    {
    }

    public virtual void OnFixedUpdate(float deltaTime)
    {
    }

    public virtual void PlayAnimation(string clipName, float duration, int wrapMode, bool crossFade)
    {
        if (m_Animation == null)
            return;
        if (m_Animation.HasClip(clipName))
        {
            m_Animation.Play(clipName, ClipFadeSeconds, duration, wrapMode, crossFade);
            return;
        }
        string name = m_GameObject != null ? m_GameObject.name : string.Empty;
        if (m_Animation.HasClip(DefaultClip))
        {
            m_Animation.Play(DefaultClip, ClipFadeSeconds, duration, 1, crossFade);
            LogUtil.LogWarning(name + MissingClipText + clipName);
            return;
        }
        LogUtil.LogWarning(name + NoDefaultClipText);
    }

    public virtual void OnCreate()
    {
    }

    public virtual void SetMode(int mode)
    {
    }

    public virtual int GetMode()
    {
        return 0;
    }

    protected virtual void OnRelease()
    {
    }

    protected virtual void OnPropertyChanged(int key, object oldValue, object newValue)
    {
    }

    protected virtual void OnClipFinished(string clipName)
    {
    }

    protected virtual void OnStart()
    {
    }

    protected virtual void OnStateChanged(EnumObjectState newState, EnumObjectState oldState)
    {
    }

    protected virtual void OnSceneChanged(BaseScene oldScene, BaseScene newScene)
    {
    }

    private void OnClipEnded(object sender, AnimationEventArgs args)
    {
        OnClipFinished(args.ClipName);
        RaiseNotify(EnumSpriteNotifyType.ClipFinished, args);
    }

    private void OnActionStateChanged(IAction action, EnumActionState state)
    {
        if (state != EnumActionState.Finished)
            return;
        SpriteAction head = CurrentAction();
        if (!ReferenceEquals(action, head))
            return;
        head.StateChanged -= OnActionStateChanged;
        if (head.PlayDefaultClipWhenFinished)
            PlayAnimation(DefaultClip, 1.0f, 2, false);
        RaiseNotify(EnumSpriteNotifyType.ActionFinished, head);
        m_Actions.RemoveAt(0);
        if (m_Actions.Count == 0)
            m_CurrentAction = null;
    }
}
