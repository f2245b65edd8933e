using System;
using System.Collections.Generic;
using NexilEngine;

// Celebrates a list of rewards one by one on the reward window: for each an
// opening effect, then its own effect (a reward of the kind that has one) or
// a banner with its number; without rewards, one opening and one closing
// effect. Every step waits for the one before it to end.
public class RewardSequence : MonoBehaviour
{
    // The kind of reward that plays its own effect instead of a banner.
    public const int KindWithEffect = 1;
    public const int ListMode = 0;
    public const int IntroSound = 1031371;
    public const int ItemSound = 1031391;
    public const int IntroEffect = 109427;
    public const int ItemEffect = 109410;
    public const EnumUIType RewardWindowType = EnumUIType.Window34;

    public List<int> items;
    public GameObject anchor;
    public List<int> ownEffects;
    public Action onFinished;
    public IRewardItemView rewardWindow;
    public int index;
    public bool stopped;
    public int mode = 2;

    private void Awake()
    {
        items = new List<int>();
        ownEffects = new List<int>();
    }

    public void Play(GameObject anchor, int mode, List<int> items, Action onFinished)
    {
        StopOwnEffects();
        this.anchor = anchor;
        if (items != null)
        {
            this.items.Clear();
            this.items.AddRange(items);
        }
        this.mode = mode;
        this.onFinished = onFinished;
        Begin();
    }

    public void Begin()
    {
        if (mode == ListMode)
        {
            index = 0;
            if (items.Count > 0)
                Next();
            return;
        }
        PlaySound(IntroSound);
        ownEffects.Add(EffectManager.Instance.PlayEffect(IntroEffect, (Action)OnIntroEnd));
    }

    public void OnIntroEnd()
    {
        PlaySound(ItemSound);
        ownEffects.Add(EffectManager.Instance.PlayEffect(ItemEffect, onFinished));
    }

    public void Next()
    {
        if (index >= items.Count || stopped)
        {
            FontSpriteEffectManager.Instance.Remove(FontSpriteEffectEnum.Slot0);
            if (!stopped && onFinished != null)
                onFinished();
            return;
        }
        PlaySound(IntroSound);
        ownEffects.Add(EffectManager.Instance.PlayEffect(IntroEffect, (Action)ShowItem));
    }

    public void ShowItem()
    {
        FontSpriteEffectManager.Instance.Remove(FontSpriteEffectEnum.Slot0);
        PlaySound(ItemSound);
        if (index >= items.Count)
            return;
        int item = items[index];
        if (item == KindWithEffect)
            ownEffects.Add(EffectManager.Instance.PlayEffect(ItemEffect, (Action)Next));
        else
            FontSpriteEffectManager.Instance.Show(FontSpriteEffectEnum.Slot0, anchor,
                                                  new Tweener.DoneCallback(Next), Vector3.zero,
                                                  item.ToString(System.Globalization.CultureInfo.InvariantCulture));
        if (rewardWindow == null)
            rewardWindow = FindRewardWindow();
        if (rewardWindow != null)
        {
            rewardWindow.ShowRewardItem(item);
            index++;
        }
    }

    public void Stop()
    {
        stopped = true;
        StopOwnEffects();
        FontSpriteEffectManager.Instance.Remove(FontSpriteEffectEnum.Slot0);
    }

    public void StopOwnEffects()
    {
        foreach (int handle in ownEffects)
            EffectManager.Instance.StopEffect(handle);
        ownEffects.Clear();
    }

    private static void PlaySound(int id)
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(id);
    }

    private static IRewardItemView FindRewardWindow()
    {
        GameObject window = UIManager.Instance.GetWindowObject(RewardWindowType);
        if (window == null)
            return null;
        foreach (MonoBehaviour behaviour in window.GetComponents<MonoBehaviour>())
        {
            IRewardItemView view = behaviour as IRewardItemView;
            if (view != null)
                return view;
        }
        return null;
    }
}
