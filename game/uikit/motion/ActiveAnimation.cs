using NexilEngine;

// Plays the clips of an engine animation component forwards or backwards on
// real time, so that interface animations run while the game is paused, and
// reports the end once per play: to the callback, by a message, and by
// deactivating the object when the rule asks for it. The engine component is
// disabled at the first play; this component advances and samples it. The
// engine's animation is reached through UIControlHooks.animations.
public class ActiveAnimation : UIRealTimeBehaviour
{
    public delegate void FinishedHandler(ActiveAnimation player);

    public enum PlayDirection
    {
        Reverse = -1,
        Toggle = 0,
        Forward = 1,
    }

    // The launcher's choice for an object that is not active in the hierarchy.
    public enum ActivationRule
    {
        DoNothing = 0,
        ActivateAndPlay = 1,
    }

    // When the object is deactivated at the end: never, or after ending in
    // that direction.
    public enum DeactivationRule
    {
        OnReverseEnd = -1,
        Never = 0,
        OnForwardEnd = 1,
    }

    public FinishedHandler finished;
    public GameObject notifyTarget;
    public string notifyMessage;

    private Behaviour m_Animation;
    private PlayDirection m_LastDirection;
    private DeactivationRule m_Deactivation;
    private bool m_NotifyPending;

    private static IUIAnimations Clips
    {
        get { return UIControlHooks.Animations; }
    }

    // Whether a playing clip can still advance in the last direction.
    public bool IsRunning()
    {
        if (m_Animation == null)
            return false;
        IUIAnimations clips = Clips;
        for (int i = 0, n = clips.StateCount(m_Animation); i < n; ++i)
        {
            if (!clips.IsPlaying(m_Animation, clips.StateName(m_Animation, i)))
                continue;
            if (m_LastDirection == PlayDirection.Forward)
            {
                if (clips.GetTime(m_Animation, i) < clips.GetLength(m_Animation, i))
                    return true;
            }
            else if (m_LastDirection == PlayDirection.Reverse)
            {
                if (clips.GetTime(m_Animation, i) > 0f)
                    return true;
            }
            else
                return true;
        }
        return false;
    }

    // Puts every clip at the start of the last direction.
    public void Rewind()
    {
        if (m_Animation == null || m_LastDirection == PlayDirection.Toggle)
            return;
        IUIAnimations clips = Clips;
        for (int i = 0, n = clips.StateCount(m_Animation); i < n; ++i)
            clips.SetTime(m_Animation, i, m_LastDirection == PlayDirection.Reverse ? clips.GetLength(m_Animation, i) : 0f);
    }

    // Plays the clip (every clip with none) in the direction; Toggle turns the
    // last direction round.
    public void Play(string clip, PlayDirection direction)
    {
        if (m_Animation == null)
            return;
        enabled = true;
        m_Animation.enabled = false;
        if (direction == PlayDirection.Toggle)
            direction = m_LastDirection == PlayDirection.Forward ? PlayDirection.Reverse : PlayDirection.Forward;
        IUIAnimations clips = Clips;
        bool noClip = string.IsNullOrEmpty(clip);
        if (noClip)
        {
            if (!clips.IsPlaying(m_Animation, null))
                clips.Play(m_Animation, null);
        }
        else if (!clips.IsPlaying(m_Animation, clip))
            clips.Play(m_Animation, clip);
        for (int i = 0, n = clips.StateCount(m_Animation); i < n; ++i)
        {
            if (!noClip && clips.StateName(m_Animation, i) != clip)
                continue;
            clips.SetSpeed(m_Animation, i, Mathf.Abs(clips.GetSpeed(m_Animation, i)) * (float)direction);
            float time = clips.GetTime(m_Animation, i);
            float length = clips.GetLength(m_Animation, i);
            if (direction == PlayDirection.Reverse && time == 0f)
                clips.SetTime(m_Animation, i, length);
            else if (direction == PlayDirection.Forward && time == length)
                clips.SetTime(m_Animation, i, 0f);
        }
        m_LastDirection = direction;
        m_NotifyPending = true;
        clips.Sample(m_Animation);
    }

    public static ActiveAnimation Launch(Behaviour anim, PlayDirection direction)
    {
        return Launch(anim, null, direction, ActivationRule.DoNothing, DeactivationRule.Never);
    }

    public static ActiveAnimation Launch(Behaviour anim, string clip, PlayDirection direction)
    {
        return Launch(anim, clip, direction, ActivationRule.DoNothing, DeactivationRule.Never);
    }

    // The player on the animation's object (added when missing), started
    // without listeners; none when the object is inactive and may not be
    // activated. An activated object's panels rebuild before the first frame.
    public static ActiveAnimation Launch(Behaviour anim, string clip, PlayDirection direction,
                                         ActivationRule activation, DeactivationRule deactivation)
    {
        GameObject go = anim.gameObject;
        if (!go.activeInHierarchy)
        {
            if (activation != ActivationRule.ActivateAndPlay)
                return null;
            UITools.SetTreeActive(go, true);
            UIWidgetPanel[] panels = go.GetComponentsInChildren<UIWidgetPanel>();
            for (int i = 0; i < panels.Length; ++i)
                panels[i].RefreshAll();
        }
        ActiveAnimation player = go.GetComponent<ActiveAnimation>();
        if (player == null)
            player = go.AddComponent<ActiveAnimation>();
        player.m_Animation = anim;
        player.m_Deactivation = deactivation;
        player.notifyTarget = null;
        player.notifyMessage = null;
        player.finished = null;
        player.Play(clip, direction);
        return player;
    }

    protected void Update()
    {
        float delta = StepClock();
        if (delta == 0f)
            return;
        if (m_Animation == null)
        {
            enabled = false;
            return;
        }
        IUIAnimations clips = Clips;
        bool running = false;
        for (int i = 0, n = clips.StateCount(m_Animation); i < n; ++i)
        {
            if (!clips.IsPlaying(m_Animation, clips.StateName(m_Animation, i)))
                continue;
            float move = clips.GetSpeed(m_Animation, i) * delta;
            float time = clips.GetTime(m_Animation, i) + move;
            if (move < 0f)
            {
                if (time > 0f)
                    running = true;
                else
                    time = 0f;
            }
            else
            {
                float length = clips.GetLength(m_Animation, i);
                if (time < length)
                    running = true;
                else
                    time = length;
            }
            clips.SetTime(m_Animation, i, time);
        }
        clips.Sample(m_Animation);
        if (running)
            return;
        enabled = false;
        if (!m_NotifyPending)
            return;
        m_NotifyPending = false;
        if (finished != null)
            finished(this);
        if (notifyTarget != null && !string.IsNullOrEmpty(notifyMessage))
            notifyTarget.SendMessage(notifyMessage, this, SendMessageOptions.DontRequireReceiver);
        if (m_Deactivation != DeactivationRule.Never && (int)m_Deactivation == (int)m_LastDirection)
            UITools.SetTreeActive(gameObject, false);
    }
}
