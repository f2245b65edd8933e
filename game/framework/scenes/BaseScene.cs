using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The logic object of one game scene, which the battle's scene classes
// extend: the units present in the scene, the scene's typed properties and
// the notification event through which scene classes tell their listeners
// what happens. The main behaviour keeps the current scene object, starts it
// when the scene becomes current, updates it every frame and releases it when
// the scene changes. Main thread only.
public class BaseScene : BaseObject, IPropertyOwner, IUpdate
{
    public const string SceneLoadedNotification = "SceneLoaded";
    public const string SceneLoadedLogText = "Scene loaded";
    public const string MissingPropertyMessage = "The scene has no property ";

    private ISceneView m_View;
    private Dictionary<int, PropertyItem> m_Properties;
    private readonly List<BaseSprite> m_Sprites = new List<BaseSprite>();
    private ILifecycleObject m_Controller;
    private SceneNotifyHandler m_SceneNotify;
    private int m_SceneId;
    // The ready level whose loaded step ran; 0 for none.
    private int m_LoadedLevel;

    public event SceneNotifyHandler SceneNotify
    {
        add { m_SceneNotify += value; }
        remove { m_SceneNotify -= value; }
    }

    public int SceneId
    {
        get { return m_SceneId; }
        set { m_SceneId = value; }
    }

    public ISceneView View
    {
        get { return m_View; }
        set { m_View = value; }
    }

    // Released with the scene.
    public ILifecycleObject Controller
    {
        get { return m_Controller; }
        set { m_Controller = value; }
    }

    public List<BaseSprite> Sprites
    {
        get { return m_Sprites; }
    }

    public void AddSprite(BaseSprite sprite)
    {
        if (sprite == null)
            return;
        m_Sprites.Add(sprite);
        sprite.SetScene(this);
        sprite.PropertyChanged += OnSpritePropertyChanged;
        sprite.SpriteNotify += OnSpriteNotify;
        sprite.Start();
    }

    public void RemoveSprite(BaseSprite sprite)
    {
        if (sprite == null)
            return;
        m_Sprites.Remove(sprite);
        sprite.PropertyChanged -= OnSpritePropertyChanged;
        sprite.SpriteNotify -= OnSpriteNotify;
        sprite.Release();
    }

    // The first added of the sprites with the id.
    public virtual BaseSprite GetSprite(int spriteId)
    {
        for (int i = 0; i < m_Sprites.Count; i++)
            if (m_Sprites[i].SpriteId == spriteId)
                return m_Sprites[i];
        return null;
    }

    // Null when the scene has no sprites.
    public List<BaseSprite> GetSpritesOfType(int spriteType)
    {
        if (m_Sprites.Count == 0)
            return null;
        List<BaseSprite> found = new List<BaseSprite>();
        for (int i = 0; i < m_Sprites.Count; i++)
            if (m_Sprites[i].SpriteType == spriteType)
                found.Add(m_Sprites[i]);
        return found;
    }

    public void AddProperty(PropertyItem item)
    {
        if (m_Properties == null)
            m_Properties = new Dictionary<int, PropertyItem>();
        m_Properties[item.Key] = item;
        item.Owner = this;
    }

    public void AddProperty(int key, object value)
    {
        AddProperty(new PropertyItem(key, value));
    }

    // Unlike a sprite's, a scene's missing property is an error for the caller.
    public PropertyItem GetProperty(int key)
    {
        if (m_Properties == null)
            return null;
        PropertyItem item;
        if (m_Properties.TryGetValue(key, out item))
            return item;
        throw new KeyNotFoundException(MissingPropertyMessage + key.ToString(CultureInfo.InvariantCulture));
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
    }

    public void Notify(EnumSceneNotifyType type, object data)
    {
        OnBeforeNotify(type, data);
        if (m_SceneNotify != null)
            m_SceneNotify(this, type, data);
        OnAfterNotify(type, data);
    }

    public int GetPriority()
    {
        return 1;
    }

    // A scene whose start is spread over frames is not updated before the
    // start is done.
    public virtual bool StartPending
    {
        get { return false; }
    }

    public void OnUpdate(float deltaTime)
    {
        if (!StartPending)
            UpdateScene(deltaTime);
    }

    public virtual void OnLateUpdate(float deltaTime)
    {
    }

    public virtual void OnFixedUpdate(float deltaTime)
    {
    }

    // Every frame while this is the main behaviour's scene object.
    public virtual void UpdateScene(float deltaTime)
    {
        if (State != EnumObjectState.None)
        {
            for (int i = 0; i < m_Sprites.Count; i++)
                m_Sprites[i].OnUpdate(deltaTime);
        }
        StepTutorial(deltaTime);
        if (m_View != null)
            m_View.UpdateView(deltaTime);
    }

    // Steps the tutorial scripting; a time step of 0 only re-checks its
    // triggers (scenes do so after events the tutorial may wait for).
    public void StepTutorial(float deltaTime)
    {
        if (SceneHooks.Tutorial != null)
            SceneHooks.Tutorial.Step(this, deltaTime);
    }

    // The handler runs when the tutorial scripting fires the event, until
    // the scene is released.
    public void AddTutorialHandler(string eventName, TutorialEventHandler handler)
    {
        if (SceneHooks.Tutorial != null && eventName != null && handler != null)
            SceneHooks.Tutorial.AddHandler(this, eventName, handler);
    }

    // Does not reach the base start hook: a scene class that needs the
    // Started state sets it itself.
    protected override void OnStart()
    {
        NotificationCenter.Instance.AddObserver(SceneLoadedNotification, OnSceneLoaded);
        OnSceneStart();
        // The level's entry may start the scene after the level was made
        // ready: the notification is gone, so the loaded step runs now.
        IGameHost main = GameHost.Current;
        if (main != null && main.ReadyLevel != 0)
            RunLoadedStep(main.ReadyLevel);
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(SceneLoadedNotification, OnSceneLoaded);
        if (SceneHooks.Tutorial != null)
            SceneHooks.Tutorial.ReleaseScene(this);
        if (SceneHooks.ClearCameras != null)
            SceneHooks.ClearCameras();
        while (m_Sprites.Count > 0)
            RemoveSprite(m_Sprites[0]);
        if (m_Controller != null)
        {
            m_Controller.Release();
            m_Controller = null;
        }
        if (m_View != null)
            m_View.ResetView();
        PlayerPrefs.Save();
    }

    protected virtual void OnSceneStart()
    {
    }

    protected virtual void OnPropertyChanged(int key, object oldValue, object newValue)
    {
    }

    protected virtual void OnAfterNotify(EnumSceneNotifyType type, object data)
    {
    }

    protected virtual void OnBeforeNotify(EnumSceneNotifyType type, object data)
    {
    }

    protected virtual void OnSpritePropertyChanged(BaseSprite sprite, int key, object oldValue, object newValue)
    {
    }

    protected virtual void OnSpriteNotify(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
    }

    protected virtual void OnSceneReadyHook()
    {
    }

    // A notification from the main behaviour is for its ready level; one
    // posted by anything else belongs to no level and always runs the step.
    private void OnSceneLoaded(Notification notification)
    {
        IGameHost main = notification.Sender as IGameHost;
        RunLoadedStep(main != null ? main.ReadyLevel : 0);
    }

    // Once per ready level: a scene that ran the step at its start does not
    // run it again when the same level's notification reaches it.
    private void RunLoadedStep(int readyLevel)
    {
        if (readyLevel != 0 && readyLevel == m_LoadedLevel)
            return;
        m_LoadedLevel = readyLevel;
        Debug.Log(SceneLoadedLogText);
        Notify(EnumSceneNotifyType.LevelLoaded, null);
        OnSceneReadyHook();
    }
}
