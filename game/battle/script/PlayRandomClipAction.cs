using System;
using System.Collections.Generic;
using System.Xml;
using NexilEngine;

// How a guide step names a clip's wrap: looping, once, or held on its last
// frame.
public enum EnumClipWrapKind
{
    Loop = 0,
    Once = 1,
    ClampForever = 2,
}

// Plays one clip, picked at random from its list, on a unit or on a named
// child of the unit's model; a clip played once goes back to the idle loop
// when it ends. With stop only it stops the current clip instead, but only
// on a unit that comes into existence after the start. A unit that is
// missing is waited for frame by frame; the delay counts from then.
public class PlayRandomClipAction : ScriptAction
{
    public const string ClipsAttribute = "Clips";
    public const string ChildAttribute = "Child";
    public const string DurationsAttribute = "Durations";
    public const string WrapsAttribute = "Wraps";
    public const string StopOnlyAttribute = "StopOnly";
    public const float FadeLength = 0.05f;
    public const int WrapClampForever = 8;

    public FightSprite unit;
    public List<string> clipNames = new List<string>();
    public List<float> durations = new List<float>();
    public List<int> wrapModes = new List<int>();
    public string childName;
    public GameObject childObject;
    public int unitKey;
    public bool stopOnly;
    public int pickedIndex;

    private readonly EventHandler<AnimationEventArgs> m_OnChildClipFinished;
    private readonly SpriteNotifyHandler m_OnUnitNotify;
    private ISpriteAnimation m_ChildAnimator;

    public PlayRandomClipAction()
    {
        m_OnChildClipFinished = OnChildClipFinished;
        m_OnUnitNotify = OnUnitNotify;
    }

    public override void Init(XmlElement element)
    {
        base.Init(element);
        unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
        clipNames = ScriptXml.Texts(element, ClipsAttribute, ',');
        childName = ScriptXml.Text(element, ChildAttribute, childName);
        foreach (string text in ScriptXml.Texts(element, DurationsAttribute, ','))
            durations.Add(ScriptXml.ParseFloat(text));
        if (element.HasAttribute(WrapsAttribute))
        {
            foreach (string text in ScriptXml.Texts(element, WrapsAttribute, ','))
            {
                int mode = WrapModeOf(ScriptXml.ParseInt(text));
                if (mode != 0)
                    wrapModes.Add(mode);
            }
        }
        else
        {
            wrapModes.Add(SpriteAnimator.WrapOnce);
        }
        stopOnly = ScriptXml.Int(element, StopOnlyAttribute, 0) == 1;
        unit = ScriptUnits.Find(scene, unitKey);
        if (unit != null && !stopOnly)
            Listen();
    }

    // The engine's wrap mode of a data kind; 0 for a kind that names none.
    public static int WrapModeOf(int kind)
    {
        switch ((EnumClipWrapKind)kind)
        {
        case EnumClipWrapKind.Loop:
            return SpriteAnimator.WrapLoop;
        case EnumClipWrapKind.Once:
            return SpriteAnimator.WrapOnce;
        case EnumClipWrapKind.ClampForever:
            return WrapClampForever;
        default:
            return 0;
        }
    }

    // A child's animator, or the unit's own notices.
    private void Listen()
    {
        if (childName != null)
        {
            childObject = ChildOf(unit);
            m_ChildAnimator = childObject != null ? childObject.GetComponent<SpriteAnimator>() : null;
            if (m_ChildAnimator != null)
                m_ChildAnimator.ClipFinished += m_OnChildClipFinished;
            return;
        }
        unit.SpriteNotify += m_OnUnitNotify;
    }

    private GameObject ChildOf(FightSprite owner)
    {
        GameObject model = owner.GameObject;
        Transform child = model != null ? model.transform.Find(childName) : null;
        return child != null ? child.gameObject : null;
    }

    // The lists may be shorter than the clip list (a wrap kind naming no
    // mode adds nothing): a missing duration plays the clip's own length, a
    // missing wrap plays it once.
    private float PickedDuration
    {
        get { return pickedIndex < durations.Count ? (float)((double)durations[pickedIndex] / 1000.0) : -1f; }
    }

    private int PickedWrap
    {
        get { return pickedIndex < wrapModes.Count ? wrapModes[pickedIndex] : SpriteAnimator.WrapOnce; }
    }

    private void PlayPicked()
    {
        string clip = clipNames[pickedIndex];
        if (childObject != null)
        {
            if (m_ChildAnimator != null)
                m_ChildAnimator.Play(clip, FadeLength, PickedDuration, PickedWrap, false);
            return;
        }
        unit.PlayAnimation(clip, PickedDuration, PickedWrap, false);
    }

    protected override void OnStart()
    {
        if (unit != null)
        {
            pickedIndex = NexilEngine.Random.Range(0, clipNames.Count);
            if (!stopOnly)
                PlayPicked();
        }
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        if (unit != null)
        {
            base.Update(deltaTime);
            return;
        }
        unit = ScriptUnits.Find(scene, unitKey);
        if (unit == null)
            return;
        pickedIndex = NexilEngine.Random.Range(0, clipNames.Count);
        if (stopOnly)
        {
            ISpriteAnimation animator = childName != null ? Animator(ChildOf(unit)) : unit.Animation;
            if (animator != null)
                animator.Stop();
            return;
        }
        Listen();
        PlayPicked();
    }

    private static ISpriteAnimation Animator(GameObject target)
    {
        return target != null ? target.GetComponent<SpriteAnimator>() : null;
    }

    private void OnChildClipFinished(object sender, AnimationEventArgs args)
    {
        if (PickedWrap == SpriteAnimator.WrapOnce && m_ChildAnimator.HasClip(FightSprite.IdleClip))
            m_ChildAnimator.Play(FightSprite.IdleClip, FadeLength, -1f, SpriteAnimator.WrapLoop, false);
        m_ChildAnimator.ClipFinished -= m_OnChildClipFinished;
    }

    private void OnUnitNotify(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        if (type != EnumSpriteNotifyType.ClipFinished)
            return;
        unit.SpriteNotify -= m_OnUnitNotify;
        if (PickedWrap == SpriteAnimator.WrapOnce)
            unit.PlayAnimation(FightSprite.IdleClip, -1f, SpriteAnimator.WrapLoop, false);
    }

    // A stopped action no longer answers its clip's end.
    protected override void OnStop()
    {
        if (m_ChildAnimator != null)
            m_ChildAnimator.ClipFinished -= m_OnChildClipFinished;
        if (unit != null)
            unit.SpriteNotify -= m_OnUnitNotify;
        base.OnStop();
    }
}
