using System.Collections.Generic;
using NexilEngine;

// The player's level has risen (type 163): the new level, the value the
// level's record carries and the level-up's rewards, on panel A, or on panel
// B when the second reward kind came too; an effect and two sounds; the
// milestone window when the level names a level reward; and on leaving the
// road back to where the level-up came from.
public class LevelUpWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window163;
    public const int FirstRewardAttribute = 100054;
    public const int SecondRewardAttribute = 100052;
    public const int Effect = 10946;
    public const int ShowingSound = 1031370;
    public const int ShownSound = 1031209;
    public const int NoReturn = -1;
    public const int NoEffect = -1;
    public const int CityScene = SceneRegistry.TownScene;
    public const EnumUIType MilestoneWindow = MilestoneRewardWindow.WindowType;
    public const EnumUIType ExtraRewardWindow = StageExtraRewardWindow.WindowType;
    // The return types the window knows.
    public const int ReturnWindow72 = 72;
    public const int ReturnWindow66 = 66;
    public const int ReturnWindow73 = 73;
    public const int ReturnWindow174 = 174;
    public const EnumUIType FeatureHubWindow = EnumUIType.Window44;
    public const int Feature14Level = 14;
    public const int Feature10Level = 10;

    public GameObject panelA;
    public GameObject panelB;
    public GameObject continueButton1;
    public GameObject feature14Button;
    public GameObject feature10Button;
    public UITextWidget panelBLevelLabel;
    public UITextWidget panelBValueLabel;
    public UITextWidget panelBFirstRewardLabel;
    public UITextWidget panelBSecondRewardLabel;
    public GameObject continueButton2;
    public UITextWidget panelALevelLabel;
    public UITextWidget panelAValueLabel;
    public UITextWidget panelAFirstRewardLabel;
    // The campaign, whose pending extra rewards come before the way back.
    public FeatureManager468 sourceManager;
    public int effectHandle = NoEffect;
    public int sourceKind;
    public int returnWindowType = NoReturn;
    public int extraValue;
    // The rows of the further value with their captions: a level that opens
    // no lineup place has no value to show (0), and its row stays hidden.
    public GameObject panelAValueRow;
    public GameObject panelBValueRow;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        sourceManager = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        ButtonEvent.OnClick(continueButton1, OnContinue);
        ButtonEvent.OnClick(continueButton2, OnContinue);
        ButtonEvent.OnClick(feature14Button, OnFeature14);
        ButtonEvent.OnClick(feature10Button, OnFeature10);
        base.Show();
    }

    // Element 0 is the source (a stage tab) or the window to return to; with
    // return window 72 element 1 is its value.
    public override void SetShown(object data)
    {
        PveStageTab source;
        EnumUIType type;
        int extra;
        if (OpenData.TryEnum(data, 0, out source))
        {
            // A source the window does not know only closes it.
            sourceKind = System.Enum.IsDefined(typeof(PveStageTab), source) ? (int)source : 0;
            if (sourceKind == 0)
                LogUtil.LogError("Level-up window: unknown source " + (int)source);
        }
        else if (OpenData.TryEnum(data, 0, out type))
            returnWindowType = (int)type;
        if (returnWindowType == ReturnWindow72 && OpenData.TryInt(data, 1, out extra))
            extraValue = extra;
        base.SetShown(data);
    }

    protected override void OnBeforeShow()
    {
        PlaySound(ShowingSound);
    }

    protected override void OnShowFinished()
    {
        PlaySound(ShownSound);
        Fill();
        effectHandle = EffectManager.Instance.PlayEffect(Effect, null);
        OpenMilestone(Level());
    }

    public override void SetHidden()
    {
        StopEffect();
        base.SetHidden();
    }

    protected override void OnDestroy()
    {
        StopEffect();
        base.OnDestroy();
    }

    public void Fill()
    {
        int level = Level();
        FeatureManager517 lineup = ManagerRegistry.Instance.GetManager<FeatureManager517>();
        int value = lineup != null ? lineup.GetLevelValue() : 0;
        long first = 0;
        long second = 0;
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null)
        {
            foreach (GoodsBean reward in heroes.stageGoods)
            {
                if (reward == null)
                    continue;
                if (reward.configId == FirstRewardAttribute)
                    first = reward.count;
                else if (reward.configId == SecondRewardAttribute)
                    second = reward.count;
            }
        }
        bool both = second != 0;
        GameUtil.SetActive(panelA, !both);
        GameUtil.SetActive(panelB, both);
        GameUtil.SetActive(panelAValueRow, value != 0);
        GameUtil.SetActive(panelBValueRow, value != 0);
        if (both)
        {
            SetLabel(panelBLevelLabel, level);
            SetLabel(panelBValueLabel, value);
            SetLabel(panelBFirstRewardLabel, first);
            SetLabel(panelBSecondRewardLabel, second);
        }
        else
        {
            SetLabel(panelALevelLabel, level);
            SetLabel(panelAValueLabel, value);
            SetLabel(panelAFirstRewardLabel, first);
        }
    }

    public void OnContinue(ButtonScript sender, object value, object arg1, object arg2)
    {
        // In the town the window it leads to opens in place: this one goes
        // first, or it would stay over it.
        if ((returnWindowType == ReturnWindow72 || returnWindowType == ReturnWindow73 ||
             returnWindowType == ReturnWindow66) && InCity())
            CloseSelf();
        switch (returnWindowType)
        {
            case ReturnWindow72:
                if (extraValue != 0)
                    GoTo(ReturnWindow72, new object[] { extraValue });
                else
                    GoTo(ReturnWindow66, new object[0]);
                break;
            case ReturnWindow73:
            case ReturnWindow66:
                GoTo(returnWindowType, new object[0]);
                break;
            case NoReturn:
                if (sourceKind == 0)
                    CloseSelf();
                else if (sourceManager != null && sourceManager.stageExtraRewards != null &&
                         sourceManager.stageExtraRewards.Count > 0)
                    UIManager.Instance.OpenWindow(true, ExtraRewardWindow, new object[] { (PveStageTab)sourceKind });
                else
                    FightResults.GoBack(sourceKind);
                break;
            case ReturnWindow174:
                CloseSelf();
                break;
        }
    }

    public void OnFeature14(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!LevelGate.Require(Feature14Level))
            return;
        OpenFeature(ReturnWindow73);
    }

    public void OnFeature10(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!LevelGate.Require(Feature10Level))
            return;
        if (InCity() && returnWindowType == ReturnWindow174)
        {
            CloseSelf();
            return;
        }
        OpenFeature(ReturnWindow66);
    }

    private void OpenFeature(int windowType)
    {
        object[] data = { FeatureHubWindow };
        if (InCity())
        {
            CloseSelf();
            UIManager.Instance.OpenWindow(true, (EnumUIType)windowType, data);
        }
        else
        {
            GoTo(windowType, data);
        }
    }

    // The first record of the level rewards, in the table's order, that
    // names the new level.
    private static void OpenMilestone(int level)
    {
        List<LevelRewardPrototype> records =
            PrototypeManager.Instance.GetList<LevelRewardPrototype>(WelfareRecordTraits.LevelRewardTable);
        foreach (LevelRewardPrototype record in records)
        {
            if (WelfareRecordTraits.RequiredLevel(record) != level)
                continue;
            UIManager.Instance.OpenWindow(false, MilestoneWindow, new object[] { level });
            return;
        }
    }

    // A level that is no number reads as 0.
    private static int Level()
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), 0);
    }

    private static bool InCity()
    {
        IGameHost main = GameHost.Current;
        return (object)main != null && main.SceneId == CityScene;
    }

    private static void GoTo(int windowType, object data)
    {
        FightWindowHooks.GoTo(CityScene, windowType, data);
    }

    private static void SetLabel(UITextWidget label, long number)
    {
        if (label != null)
            label.text = WindowText.Number(number);
    }

    private static void PlaySound(int id)
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(id);
    }

    private void StopEffect()
    {
        if (effectHandle > 0)
            EffectManager.Instance.StopEffect(effectHandle);
        effectHandle = NoEffect;
    }

    private void CloseSelf()
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
