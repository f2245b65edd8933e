using NexilEngine;

// Plays the tweens of one group on the tween target when its trigger fires,
// and hides the target once all of them ended in the direction its
// deactivation rule names.
public class UITriggeredTweens : UITriggeredPlayer
{
    // None: this object, from Start.
    public GameObject tweenTarget;
    public GameObject finishedTarget;
    public string finishedMessage;
    public System.Action<UITweener> finished;
    // The tweens of the last play, until they end or the next play.
    private UITweener[] m_Tweens;
    public int tweenGroup;
    // 1 forwards, -1 backwards, 0 toggles, for a forward firing.
    public int direction = 1;
    public bool resetFirst;
    public ActiveAnimation.ActivationRule activation;
    // Never, or the direction in which finishing hides the target.
    public ActiveAnimation.DeactivationRule deactivation;
    public bool includeChildren;

    protected override void Start()
    {
        base.Start();
        if (tweenTarget == null)
            tweenTarget = gameObject;
    }

    public override void Play(bool forward)
    {
        GameObject go = tweenTarget != null ? tweenTarget : gameObject;
        if (!go.activeInHierarchy)
        {
            if (activation != ActiveAnimation.ActivationRule.ActivateAndPlay)
                return;
            UITools.SetTreeActive(go, true);
        }
        m_Tweens = includeChildren ? go.GetComponentsInChildren<UITweener>(true) : go.GetComponents<UITweener>();
        if (m_Tweens.Length == 0)
        {
            if (deactivation != ActiveAnimation.DeactivationRule.Never)
                UITools.SetTreeActive(go, false);
            return;
        }
        if (direction == -1)
            forward = !forward;
        bool activated = false;
        bool notify = finishedTarget != null && !string.IsNullOrEmpty(finishedMessage);
        for (int i = 0; i < m_Tweens.Length; ++i)
        {
            UITweener tween = m_Tweens[i];
            if (tween.tweenGroup != tweenGroup)
                continue;
            if (!activated && !go.activeInHierarchy)
            {
                activated = true;
                UITools.SetTreeActive(go, true);
            }
            if (direction == 0)
                tween.Reverse();
            else
                tween.Play(forward);
            if (resetFirst)
                tween.Reset();
            tween.onFinished = finished;
            if (notify)
            {
                tween.eventReceiver = finishedTarget;
                tween.callWhenFinished = finishedMessage;
            }
        }
    }

    // Hides the target once every tween of the group ended in the rule's
    // direction; finished tweens are forgotten either way.
    public void Update()
    {
        if (deactivation == ActiveAnimation.DeactivationRule.Never || m_Tweens == null)
            return;
        bool endedThatWay = true;
        for (int i = 0; i < m_Tweens.Length; ++i)
        {
            UITweener tween = m_Tweens[i];
            if (tween.tweenGroup != tweenGroup)
                continue;
            if (tween.enabled)
                return;
            if (tween.direction != (int)deactivation)
                endedThatWay = false;
        }
        if (endedThatWay)
            UITools.SetTreeActive(tweenTarget != null ? tweenTarget : gameObject, false);
        m_Tweens = null;
    }
}
