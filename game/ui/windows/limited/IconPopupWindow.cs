using System;
using System.Collections;
using NexilEngine;

// A short self-closing popup (type 164) for a newly opened act: the act's
// icon grows from a tenth of its size, then fades, while an effect plays
// around it. The effect's end closes the window wherever the fade is, so
// the effect's length decides how long the popup stays. No buttons.
public class IconPopupWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window164;
    public const int EffectId = 109422;
    public const float StartScale = 0.1f;
    public const float GrowDelay = 0.1f;
    public const float GrowDuration = 0.32f;
    public const float FadePerSecond = 0.3f;
    public const int NotFading = 0;
    public const int Fading = 1;
    public const int FadedOut = 2;

    public UISpriteWidget icon;
    public Vector3 targetScale = Vector3.one;
    public int effectHandle = -1;
    public int recordId;
    public float alpha = 1f;
    public int fadeState = NotFading;

    private Action m_OnEffectDone;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The opener passes [act record id]; a value that is not a number leaves
    // the id at 0, which no record has.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0)
            recordId = WindowText.IntOr(args[0], 0);
        base.SetShown(data);
    }

    public override void Show()
    {
        if (icon != null)
        {
            targetScale = icon.transform.localScale * 1f;
            icon.transform.localScale = targetScale * StartScale;
        }
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Play();
    }

    public void Play()
    {
        DungeonPrototype record = PrototypeManager.Instance.GetPrototype<DungeonPrototype>(recordId);
        if (record != null && icon != null)
            AtlasHelper.SetSprite(icon, record.Icon);
        if (m_OnEffectDone == null)
            m_OnEffectDone = OnEffectDone;
        GameObject content = rootWidget != null ? rootWidget.gameObject : gameObject;
        effectHandle = EffectManager.Instance.PlayEffectOn(EffectId, content, m_OnEffectDone);
        if (icon == null)
            return;
        Hashtable args = Tweener.MakeArgs(Tweener.Key.Scale, targetScale, Tweener.Key.Local, true, Tweener.Key.Delay,
                                          GrowDelay, Tweener.Key.Duration, GrowDuration);
        args[Tweener.Key.Complete] = (Tweener.DoneCallback)OnGrown;
        Tweener.ScaleTo(icon.gameObject, args);
    }

    public override void OnUpdate(float deltaTime)
    {
        if (fadeState != Fading)
            return;
        alpha -= FadePerSecond * deltaTime;
        if (alpha < 0f)
        {
            alpha = 0f;
            fadeState = FadedOut;
        }
        if (icon != null)
            icon.SetAlpha(alpha);
    }

    public void OnGrown()
    {
        fadeState = Fading;
    }

    public void OnEffectDone()
    {
        alpha = 0f;
        fadeState = FadedOut;
        if (icon != null)
        {
            icon.SetAlpha(0f);
            GameUtil.SetActive(icon.gameObject, false);
        }
        if (effectHandle > 0)
            EffectManager.Instance.StopEffect(effectHandle);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
