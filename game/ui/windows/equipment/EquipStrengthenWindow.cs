using System.Collections.Generic;
using NexilEngine;

// Strengthening one piece of equipment (type 34): the level now and next,
// the next level's cost, each base attribute at both levels, and the two
// strengthen buttons. The server answers with the level each attempt gained;
// the window's reward sequence plays them one by one and the shown level
// counts up with them, then the window shows the stored piece again. A
// piece's level stays below twice the player's. Opened by type, then
// Open(piece, source); back goes to the squad, the bag or the sale window it
// came from, and from anywhere else closes it.
public class EquipStrengthenWindow : BaseWindow, IRewardItemView
{
    public const EnumUIType WindowType = EnumUIType.Window34;
    public const int LevelCapText = 30089;
    public const int HighGrade = 5;
    public const int StrengthenOnce = 1;
    public const int StrengthenAgain = 0;
    // A sequence in any mode but the list plays one opening and one closing
    // effect: an answer without gains.
    public const int NoGainMode = 2;
    public const string LevelSeparator = "/";
    public const string SendLogText = "Strengthen equipment: ";

    public EquipItemData equip;
    public EquipManager equipManager;
    public HeroManager heroManager;
    public GameObject backButton;
    public GameObject strengthenButton;
    public GameObject strengthenButton2;
    public UISpriteWidget iconSprite;
    public UISpriteWidget pictureSprite;
    public UITextWidget nameLabel;
    public UITextWidget plainNameLabel;
    public UITextWidget levelProgressLabel;
    public UITextWidget levelLabel;
    public UITextWidget nextLevelLabel;
    public UITextWidget costLabel;
    public UITextWidget descriptionLabel;
    public Component lowGradeObject;
    public Component highGradeObject;
    public Component[] attributeRows = new Component[0];
    public UITextWidget[] attributeNames = new UITextWidget[0];
    public UITextWidget[] currentValues = new UITextWidget[0];
    public UITextWidget[] nextValues = new UITextWidget[0];
    public RewardSequence animator;
    public int source = -1;
    public int shownLevel;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        EquipViews.AddClick(backButton, OnBackClicked, null);
        EquipViews.AddClick(strengthenButton, OnStrengthenClicked, StrengthenOnce);
        EquipViews.AddClick(strengthenButton2, OnStrengthenClicked, StrengthenAgain);
        m_Observers.Add(EquipWindowKeys.StrengthenRequest, OnStrengthened);
        base.Show();
    }

    public override void Hide()
    {
        if (animator != null)
            animator.Stop();
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void Open(EquipItemData piece, int from)
    {
        equip = piece;
        source = from;
        Refresh();
    }

    // The stored piece: also the end of the played gains.
    public void Refresh()
    {
        EquipPrototype record = EquipViews.Record(equip);
        if (record == null)
            return;
        EquipViews.SetSprite(iconSprite, record.Icon);
        EquipViews.SetSprite(pictureSprite, record.ExtraText);
        EquipViews.FillHead(record, null, null, nameLabel, null, descriptionLabel);
        if (plainNameLabel != null)
            plainNameLabel.text = record.Name ?? string.Empty;
        shownLevel = equip.level;
        ShowLevel(shownLevel);
        bool high = record.Grade >= HighGrade;
        EquipViews.Show(highGradeObject, high);
        EquipViews.Show(lowGradeObject, !high);
    }

    public static int LevelCap()
    {
        return 2 * LevelGate.PlayerLevel();
    }

    // The level's values; the cost is always the stored level's.
    public void ShowLevel(int level)
    {
        EquipPrototype record = equip.prototype;
        if (levelProgressLabel != null)
            levelProgressLabel.text = WindowText.Number(level) + LevelSeparator + WindowText.Number(LevelCap());
        if (levelLabel != null)
            levelLabel.text = WindowText.Number(level);
        if (nextLevelLabel != null)
            nextLevelLabel.text = WindowText.Number(level + 1);
        if (costLabel != null)
            costLabel.text = WindowText.Number(EquipLevelUpPrototype.GetValue(record.Grade, equip.level));
        Dictionary<int, float> bases = EquipRecordTraits.BaseAttributes(record);
        Dictionary<int, float> gains = EquipViews.Gains(record);
        List<int> ids = EquipViews.Ids(bases);
        for (int i = 0; i < attributeRows.Length; i++)
        {
            bool shown = i < ids.Count;
            EquipViews.Show(attributeRows[i], shown);
            if (!shown)
                continue;
            int id = ids[i];
            float gain;
            gains.TryGetValue(id, out gain);
            // An attribute without a gain of its own stays at its base value.
            double value = (double)bases[id] + (level - 1) * (double)gain;
            EquipViews.SetText(attributeNames, i, WindowText.Text(id));
            EquipViews.SetText(currentValues, i, WindowText.Number((float)value));
            EquipViews.SetText(nextValues, i, WindowText.Number((float)(value + gain)));
        }
    }

    // The reward sequence hands over each attempt's gain.
    public void AddLevels(int levels)
    {
        shownLevel += levels;
        if (equip != null && equip.prototype != null)
            ShowLevel(shownLevel);
    }

    public void ShowRewardItem(int item)
    {
        AddLevels(item);
    }

    // ---- The buttons.

    public void OnStrengthenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip == null)
            return;
        if (equip.level >= LevelCap())
        {
            UIManager.Instance.ShowTip(WindowText.Text(LevelCapText));
            return;
        }
        LogUtil.Log(SendLogText + WindowText.Number(equip.id));
        Notification request = EquipViews.Request(EquipWindowKeys.StrengthenRequest, this);
        request.SetParam(EquipWindowKeys.EquipIdKey, equip.id);
        request.SetParam(EquipWindowKeys.OperationKey, WindowText.IntOr(arg1, StrengthenOnce));
        request.SendWithRetry(true, true, null);
        GuideNotice.Post(this, EnumGuideEvent.EquipmentStrengthened);
    }

    public void OnStrengthened(Notification answer)
    {
        List<int> gains = equipManager != null ? equipManager.ApplyStrengthenResponse(EquipViews.AnswerData(answer))
                                               : new List<int>();
        EquipItemData stored = equip != null && equipManager != null ? equipManager.GetEquip(equip.id) : null;
        if (stored != null)
            equip = stored;
        if (animator == null)
        {
            Refresh();
            return;
        }
        GameObject content = rootWidget != null ? rootWidget.gameObject : gameObject;
        animator.Play(content, gains.Count > 0 ? RewardSequence.ListMode : NoGainMode, gains, Refresh);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (source)
        {
            case EquipWindowRoutes.Squad:
                EquipWindowRoutes.OpenSquad();
                break;
            case EquipWindowRoutes.EquipmentBag:
                EquipWindowRoutes.OpenBag(new object[0]);
                break;
            case EquipWindowRoutes.Sale:
                EquipWindowRoutes.OpenSale(EnumBatchSelectType.EquipmentPieces);
                break;
            default:
                UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
                break;
        }
    }
}
