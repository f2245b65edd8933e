using NexilEngine;

// The pop-up after a hero's upgrade (type 152): its level and four totals
// before and after, what the new advance unlocks, the upgraded hero's model
// and a celebration effect while it is open. Opened with [hero before, hero
// after, values before, values after (HeroStatSnapshot), the window the
// advance window came from, the window to go on to (13 or 63)].
public class HeroUpgradeResultWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window152;
    public const int AdvanceWindow = 13;
    public const int TrainingWindow = 63;
    public const int CelebrationEffect = 109421;
    public const string GainOpening = " (+";
    public const string GainClosing = ")";
    public const float ModelScaleFactor = 0.8f;
    public static readonly Vector3 ModelPosition = new Vector3(-30f, -30f, -1f);

    public UIButtonTint confirmButton;
    public UITextWidget[] levelLabels = new UITextWidget[2];
    public UITextWidget[] attr100011Labels = new UITextWidget[2];
    public UITextWidget[] attr100012Labels = new UITextWidget[2];
    public UITextWidget[] attr100013Labels = new UITextWidget[2];
    public UITextWidget[] attr100014Labels = new UITextWidget[2];
    public UITextWidget unlockNameLabel;
    public UIWidget unlockCaption;
    public HeroItemData oldHero;
    public HeroItemData newHero;
    public HeroStatSnapshot before;
    public HeroStatSnapshot after;
    public int originWindow = -1;
    public int returnWindow = -1;
    public int effectHandle = -1;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        if (confirmButton != null)
            UIManager.Instance.AddButtonEvent(confirmButton.gameObject, ButtonEvent.Click, OnConfirmClicked, null, null);
        effectHandle = EffectManager.Instance.PlayEffect(CelebrationEffect, null);
        base.Show();
    }

    // Nothing happens without arguments, not even the state change.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) == 0)
            return;
        oldHero = OpenData.Get(data, 0) as HeroItemData;
        newHero = OpenData.Get(data, 1) as HeroItemData;
        before = OpenData.Get(data, 2) as HeroStatSnapshot;
        after = OpenData.Get(data, 3) as HeroStatSnapshot;
        originWindow = TypeArgument(data, 4);
        returnWindow = TypeArgument(data, 5);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        DrawStats();
        ShowModel();
    }

    public override void SetHidden()
    {
        if (effectHandle > 0)
            EffectManager.Instance.StopEffect(effectHandle);
        base.SetHidden();
    }

    public void DrawStats()
    {
        if (returnWindow == TrainingWindow)
        {
            HeroViews.Show(unlockNameLabel, false);
            HeroViews.Show(unlockCaption, false);
        }
        if (before != null)
        {
            levelLabels[0].text = WindowText.Number(before.level);
            attr100011Labels[0].text = HeroViews.Whole(before.attr100011);
            attr100012Labels[0].text = HeroViews.Whole(before.attr100012);
            attr100013Labels[0].text = HeroViews.Whole(before.attr100013);
            attr100014Labels[0].text = HeroViews.Whole(before.attr100014);
        }
        if (after != null)
        {
            HeroStatSnapshot old = before ?? new HeroStatSnapshot(0f, 0f, 0f, 0f, 0f);
            levelLabels[1].text = WindowText.Number(after.level);
            attr100011Labels[1].text = WithGain(after.attr100011, old.attr100011);
            attr100012Labels[1].text = WithGain(after.attr100012, old.attr100012);
            attr100013Labels[1].text = WithGain(after.attr100013, old.attr100013);
            attr100014Labels[1].text = WithGain(after.attr100014, old.attr100014);
        }
        if (newHero == null || unlockNameLabel == null)
            return;
        foreach (UnlockEntry entry in newHero.unlockEntries)
        {
            if (entry.requiredAdvance == newHero.advance && entry.config != null)
            {
                unlockNameLabel.text = entry.config.Name;
                return;
            }
        }
    }

    // The new whole value and the gain over the old whole value.
    public static string WithGain(float now, float was)
    {
        int n = (int)now;
        int o = (int)was;
        return WindowText.Number(n) + GainOpening + WindowText.Number(n - o) + GainClosing;
    }

    public void ShowModel()
    {
        if (newHero == null || newHero.prototype == null)
            return;
        Vector3 scale = HeroRecordTraits.ModelScale(newHero.prototype);
        HeroViews.AddModel(rootWidget != null ? rootWidget.gameObject : gameObject, newHero.prototype,
                           new Vector3(ModelScaleFactor * scale.x, ModelScaleFactor * scale.y, scale.z), ModelPosition);
    }

    // Once: the button stays off whatever follows.
    public void OnConfirmClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (confirmButton != null)
        {
            if (!confirmButton.isEnabled)
                return;
            confirmButton.isEnabled = false;
        }
        if (returnWindow == AdvanceWindow)
        {
            UIManager.Instance.OpenWindow(true, HeroAdvanceWindow.WindowType, null);
            HeroAdvanceWindow advance = UIManager.Instance.GetWindow<HeroAdvanceWindow>(HeroAdvanceWindow.WindowType);
            if (advance != null)
                advance.SetHero(newHero, originWindow);
        }
        else if (returnWindow == TrainingWindow)
        {
            UIManager.Instance.OpenWindow(true, (EnumUIType)TrainingWindow, null);
        }
    }

    // A window type the opener boxed as itself, or as a number.
    private static int TypeArgument(object data, int index)
    {
        object value = OpenData.Get(data, index);
        if (value is EnumUIType)
            return (int)(EnumUIType)value;
        int number;
        return WindowText.TryInt(value, out number) ? number : -1;
    }
}
