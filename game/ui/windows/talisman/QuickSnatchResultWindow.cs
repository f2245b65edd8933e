using System.Collections.Generic;
using NexilEngine;

// The quick snatch result (type 174): one row per fight the server reported,
// the goods won named on the last one and in the summary. Continue leads to
// the talisman compose window when the snatched piece was won, and always on
// to the goods row of everything gained.
public class QuickSnatchResultWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window174;
    public const EnumUIType ComposeWindow = EnumUIType.Window66;
    public const EnumUIType GoodsWindow = EnumUIType.Window116;
    public const string RowPrefabPath = "UI/Talisman/QuickSnatchRow";
    public const float RowSpacing = 74f;
    public const int NothingWonText = 1000758;
    public const string WonPrefix = "Won: ";
    public const string WonSuffix = "";
    // What the attempts' count and each row's numbers are, by the text table.
    public const int FightsCaptionText = 231002;
    public const int FightCaptionText = 231003;
    // A row is narrow: the experience by its short name.
    public const int ExperienceCaptionText = 231004;

    public UITextWidget attemptCountLabel;
    public UITextWidget summaryLabel;
    public Component listRoot;
    public GameObject continueButton;
    public GameObject rowPrefab;
    public int pieceId;
    public bool itemWon;

    private FeatureManager503 m_Snatch;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Snatch = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        rowPrefab = ResourceLoader.Instance.Load(RowPrefabPath) as GameObject;
        ButtonEvent.OnClick(continueButton, OnContinueClick);
        base.Show();
    }

    public override void SetShown(object data)
    {
        int id;
        if (OpenData.TryInt(data, 0, out id))
            pieceId = id;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void Refresh()
    {
        itemWon = false;
        string text = string.Empty;
        List<GoodsBean> wonGoods = m_Snatch != null ? m_Snatch.quickWonGoods : null;
        if (wonGoods != null && wonGoods.Count > 0)
        {
            BasePrototype won = wonGoods[0].prototype;
            if (won != null)
            {
                text = GameUtil.GetGradeString(won.Grade) + won.Name + WonSuffix;
                itemWon = true;
            }
        }
        int level = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), 0);
        int attempts = m_Snatch != null ? m_Snatch.quickAttempts : 0;
        if (listRoot != null && rowPrefab != null)
        {
            UIDragScrollPanel scroll = listRoot.GetComponent<UIDragScrollPanel>();
            float y = ListEdge.GetEdgeOffset(listRoot.GetComponent<UIWidgetPanel>(), scroll, rowPrefab);
            for (int i = 0; i < attempts; i++)
            {
                GameObject made = UITools.AddChild(listRoot.gameObject, rowPrefab);
                if (made == null)
                    continue;
                made.transform.localPosition = new Vector3(0f, y - RowSpacing * i, 0f);
                QuickSnatchRow row = made.GetComponent<QuickSnatchRow>();
                if (row != null)
                    row.Show(level, i + 1, i == attempts - 1 && itemWon, text);
            }
        }
        WindowText.SetText(attemptCountLabel, WindowText.Number(attempts));
        WindowText.SetText(summaryLabel, itemWon ? WonPrefix + text : WindowText.Text(NothingWonText));
    }

    // A piece that came among the gains counts as won too.
    public void OnContinueClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        List<GoodsBean> gains = m_Snatch != null ? m_Snatch.quickGains : new List<GoodsBean>();
        if (!itemWon && pieceId != 0)
        {
            foreach (GoodsBean gain in gains)
                itemWon |= gain.configId == pieceId;
        }
        UIManager ui = UIManager.Instance;
        if (itemWon)
            ui.OpenWindow(true, ComposeWindow, new object[0]);
        else
            ui.CloseWindows(new[] { WindowType });
        ui.OpenWindow(false, GoodsWindow, new object[] { gains, true, false, WindowType });
    }
}
