using System.Collections.Generic;
using NexilEngine;

// A won tower battle (type 159, opened with [mode]): the floor fought, the
// player's level and fight value, the lead hero's experience bar and the
// rewards the answer brought, three to a row, with a celebration effect
// while the window is up. Mode 1 shows the challenge's current floor with
// its two numbers, any other mode the timed entry fought last.
public class StageResultWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window159;
    public const int TipText = 30122;
    public const int CelebrationEffect = 10944;
    public const int FirstShowSound = 1031368;
    public const int SecondShowSound = 103191;
    // A value the fought record does not have.
    public const string BlankText = "-";
    // The window's own line over the floor's name: the word of the win (a
    // lone "-" there read as a value missing).
    public const int WonText = 233101;
    public const float FirstSlotX = -55f;
    public const float SlotStep = 55f;
    public const int SlotsPerRow = 3;

    public GameObject tipButton;
    public GameObject townButton;
    public UITextWidget nameLabel;
    public UITextWidget valueLabel1;
    public UITextWidget valueLabel2;
    public UITextWidget blankLabel;
    public UITextWidget levelLabel;
    public UISliderControl expBar;
    public UITextWidget attributeLabel;
    public GameObject slotGrid;
    public GameObject slotPrefab;
    public HeroManager heroManager;
    public FeatureManager534 stageManager;
    public int mode;
    public int effectHandle;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        stageManager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        ButtonEvent.OnClick(tipButton, OnTip);
        ButtonEvent.OnClick(townButton, OnTown);
        effectHandle = EffectManager.Instance.PlayEffect(CelebrationEffect, null);
        base.Show();
    }

    public override void SetShown(object data)
    {
        OpenData.TryInt(data, 0, out mode);
        base.SetShown(data);
    }

    public override void SetHidden()
    {
        EffectManager.Instance.StopEffect(effectHandle);
        base.SetHidden();
    }

    protected override void OnShowFinished()
    {
        Refresh();
        FillRewards();
    }

    protected override void OnBeforeShow()
    {
        WindowSound.Play(FirstShowSound);
    }

    protected override void OnAfterShow()
    {
        WindowSound.Play(SecondShowSound);
    }

    public void Refresh()
    {
        if (tipButton != null && ServerConfig.Instance.IsPlatformFive())
            tipButton.SetActive(false);
        BasePrototype record = TownMenuWindow.FoughtRecord(stageManager, mode);
        TowerPrototype floor = record as TowerPrototype;
        WindowText.SetText(nameLabel, record != null ? record.Name : null);
        if (mode == TownMenuWindow.CurrentRecordMode && floor != null)
        {
            WindowText.SetText(valueLabel1, WindowText.Number(TimedStageTraits.FirstValue(floor)));
            WindowText.SetText(valueLabel2, WindowText.Number(TimedStageTraits.SecondValue(floor)));
        }
        else
        {
            WindowText.SetText(valueLabel1, BlankText);
            WindowText.SetText(valueLabel2, BlankText);
        }
        WindowText.SetText(blankLabel, WindowText.Text(WonText));
        PlayerAttributeStore attributes = PlayerAttributeStore.Instance;
        WindowText.SetText(levelLabel, attributes.GetValue(PlayerAttributeStore.Level));
        WindowText.SetText(attributeLabel, attributes.GetValue(PlayerAttributeStore.FightValue));
        float low, exp, high;
        if (expBar != null && heroManager != null &&
            LeadExperience.TryRead(heroManager.GetLeadHero(), out low, out exp, out high))
            expBar.sliderValue = LeadExperience.Ratio(low, exp, high);
    }

    // Three slots to a row, 55 apart, from the top of the grid's list.
    public void FillRewards()
    {
        List<GoodsBean> rewards = stageManager != null ? stageManager.rewards : null;
        if (rewards == null || slotGrid == null || slotPrefab == null)
            return;
        float x = FirstSlotX;
        float y = ScreenAdapter.GetEdgeOffset(slotGrid.GetComponent<UIDragScrollPanel>(), slotPrefab);
        int n = 0;
        foreach (GoodsBean goods in rewards)
        {
            GameObject slot = UITools.AddChild(slotGrid, slotPrefab);
            ItemSlotView view = slot.GetComponent<ItemSlotView>();
            BasePrototype item = goods.prototype;
            if (view != null)
                view.SetItem(goods.configId, item != null ? item.SecondIcon : null, item != null ? item.Icon : null,
                             WindowText.Number(goods.count),
                             item != null ? WindowText.GradeName(item.Grade, item.Name) : string.Empty,
                             ItemSlotView.ThirdCount, false, false, -1, true);
            slot.transform.localPosition = new Vector3(x, y, 0f);
            n++;
            if (n % SlotsPerRow != 0)
            {
                x += SlotStep;
            }
            else
            {
                y -= SlotStep;
                x = FirstSlotX;
            }
        }
    }

    public void OnTip(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.ShowTip(WindowText.Text(TipText));
    }

    public void OnTown(ButtonScript sender, object value, object arg1, object arg2)
    {
        // The floor the fight moved the player to: the tower window shows it
        // when the answer comes, whether it is up by then or not.
        if (stageManager != null)
            stageManager.RequestStateQuietly();
        IGameHost main = GameHost.Current;
        if (main != null)
            main.GoToScene(SceneRegistry.TownScene, (int)ChallengeWindow.WindowType, new object[0]);
    }
}
