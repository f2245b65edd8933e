using System;
using NexilEngine;

// The model's legacy animation component as the animator drives it: clip
// states by name with a length, a speed and a wrap mode.
public interface IClipPlayer
{
    bool HasState(string clip);
    float GetLength(string clip);
    float GetSpeed(string clip);
    void SetSpeed(string clip, float speed);
    void SetWrapMode(string clip, int wrapMode);
    void Play(string clip);
    void CrossFade(string clip, float fadeLength);
    void StopAll();
}

// Plays a model's clips by name and raises ClipFinished each time the current
// clip has played for its full length, timed by its own clock so that the
// battle's pace does not depend on the animation's internal state.
public class SpriteAnimator : MonoBehaviour, ISpriteAnimation
{
    public const int WrapOnce = 1;
    public const int WrapLoop = 2;
    public const string MissingClipText = " has no clip ";

    // How a model's clips are found: its legacy Animation component, unless
    // tests put their own finder in. Null leaves a model without animation.
    public static Func<GameObject, IClipPlayer> FindClipPlayer = LegacyClipPlayer.FindOn;

    private IClipPlayer m_Animation;
    private string m_CurrentClip;
    private float m_Elapsed;
    private EventHandler<AnimationEventArgs> m_ClipFinished;

    public event EventHandler<AnimationEventArgs> ClipFinished
    {
        add { m_ClipFinished += value; }
        remove { m_ClipFinished -= value; }
    }

    public string CurrentClip
    {
        get { return m_CurrentClip; }
    }

    public IClipPlayer ClipPlayer
    {
        get { return m_Animation; }
        set { m_Animation = value; }
    }

    // The sprites find their animation through this.
    public static ISpriteAnimation FindOn(GameObject model)
    {
        return model != null ? model.GetComponent<SpriteAnimator>() : null;
    }

    public void Awake()
    {
        Func<GameObject, IClipPlayer> find = FindClipPlayer;
        if (m_Animation == null && find != null)
            m_Animation = find(gameObject);
    }

    public void Update()
    {
        Advance(Time.deltaTime);
    }

    // One step of the clip clock; the excess over the length is dropped.
    public void Advance(float deltaTime)
    {
        if (m_Animation == null || m_CurrentClip == null || !m_Animation.HasState(m_CurrentClip))
            return;
        m_Elapsed += deltaTime;
        float limit = m_Animation.GetLength(m_CurrentClip) / m_Animation.GetSpeed(m_CurrentClip);
        if (!(m_Elapsed >= limit))
            return;
        if (m_ClipFinished != null)
            m_ClipFinished(this, new AnimationEventArgs(m_CurrentClip));
        m_Elapsed = 0f;
    }

    public void Play(string clip)
    {
        PlayClip(clip, -1, false, 0f);
    }

    public void PlayLoop(string clip)
    {
        PlayClip(clip, WrapLoop, false, 0f);
    }

    public void CrossFadeLoop(string clip, float fadeLength)
    {
        PlayClip(clip, WrapLoop, true, fadeLength);
    }

    // A duration of 0 makes the clip last one second, -1 keeps its own length.
    public void Play(string clip, float fadeLength, float duration, int wrapMode, bool crossFade)
    {
        if (m_Animation == null)
            return;
        if (!m_Animation.HasState(clip))
        {
            LogMissing(clip);
            return;
        }
        float length = m_Animation.GetLength(clip);
        if (Mathf.Approximately(duration, 0f))
            duration = 1f;
        else if (Mathf.Approximately(duration, -1f))
            duration = length;
        m_Animation.SetWrapMode(clip, wrapMode);
        m_Animation.SetSpeed(clip, length / duration);
        Begin(clip, crossFade, fadeLength);
    }

    public void Stop()
    {
        if (m_Animation != null && m_CurrentClip != null && m_Animation.HasState(m_CurrentClip))
            m_Animation.StopAll();
    }

    public bool HasClip(string clip)
    {
        return m_Animation != null && clip != null && m_Animation.HasState(clip);
    }

    public float GetClipLength(string clip)
    {
        return HasClip(clip) ? m_Animation.GetLength(clip) : 0f;
    }

    public void SetSpeed(float speed)
    {
        if (HasClip(m_CurrentClip))
            m_Animation.SetSpeed(m_CurrentClip, speed);
    }

    public float GetSpeed()
    {
        return HasClip(m_CurrentClip) ? m_Animation.GetSpeed(m_CurrentClip) : 0f;
    }

    // wrapMode -1 keeps the clip's own wrap mode. Not named Start: the engine
    // takes a Start of a behaviour for its start message.
    private void PlayClip(string clip, int wrapMode, bool crossFade, float fadeLength)
    {
        if (m_Animation == null)
            return;
        if (!m_Animation.HasState(clip))
        {
            LogMissing(clip);
            return;
        }
        if (wrapMode >= 0)
            m_Animation.SetWrapMode(clip, wrapMode);
        Begin(clip, crossFade, fadeLength);
    }

    // The clip starts and the clock with it.
    private void Begin(string clip, bool crossFade, float fadeLength)
    {
        if (crossFade)
            m_Animation.CrossFade(clip, fadeLength);
        else
            m_Animation.Play(clip);
        m_Elapsed = 0f;
        m_CurrentClip = clip;
    }

    private void LogMissing(string clip)
    {
        LogUtil.LogError(gameObject.name + MissingClipText + clip);
    }
}

// A unit model's settings, set up in the prefab: its extra mount objects,
// whether it stands on a shadow (scaled by the two scale values), and
// whether the scene hears of the model when it is ready.
public class SpriteMountPoints : MonoBehaviour
{
    // Whether the object is a unit model: it carries these settings.
    public static bool IsOn(GameObject target)
    {
        return target != null && target.GetComponent<SpriteMountPoints>() != null;
    }

    public GameObject firstMount;
    public GameObject secondMount;
    public bool visible = true;
    public bool raisesModelFlag;
    public Vector2 scale = new Vector2(1f, 1f);
    public int firstIndex = -1;
    public int secondIndex = -1;
    public Vector3 offset = Vector3.zero;

    // 0 the second mount, 1 the first, 2 the model itself; others null.
    public GameObject GetMountPoint(int index)
    {
        switch (index)
        {
        case 0:
            return secondMount;
        case 1:
            return firstMount;
        case 2:
            return gameObject;
        default:
            return null;
        }
    }
}

// Plays one clip on a sprite and finishes on the first clip end after it
// started, unless the sprite's clip key changed in the meantime.
public class PlayClipOnceAction : BaseAction
{
    public const int ClipKey = 100110;
    public const string OnceClip = "skill_once";

    private BaseSprite m_Sprite;
    private int m_ExpectedKey;
    private bool m_Flag;

    public BaseSprite Sprite
    {
        get { return m_Sprite; }
        set { m_Sprite = value; }
    }

    public bool Flag
    {
        get { return m_Flag; }
        set { m_Flag = value; }
    }

    public bool Init(BaseSprite sprite)
    {
        m_Sprite = sprite;
        m_ExpectedKey = ReadKey();
        sprite.SpriteNotify += OnSpriteNotify;
        m_Flag = true;
        return true;
    }

    protected override void OnStart()
    {
        m_Sprite.PlayAnimation(OnceClip, -1f, SpriteAnimator.WrapOnce, false);
    }

    public void OnSpriteNotify(BaseSprite sender, EnumSpriteNotifyType type, object data)
    {
        if (type != EnumSpriteNotifyType.ClipFinished || ReadKey() != m_ExpectedKey)
            return;
        m_Sprite.SpriteNotify -= OnSpriteNotify;
        m_Sprite.RaiseNotify(EnumSpriteNotifyType.ClipPlayedOnce, null);
        m_Sprite.PlayAnimation(BaseSprite.DefaultClip, -1f, SpriteAnimator.WrapLoop, false);
        Finish();
    }

    private int ReadKey()
    {
        PropertyItem item = m_Sprite.GetPropertyItem(ClipKey);
        return item != null && item.Value is int ? (int)item.Value : 0;
    }
}
