using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// A window over a running battle: a list of the units of table 1019 (one
// row per distinct first three values); a row replaces the battle's unit in
// position 2 by a new enemy of that record, and the action buttons make that
// unit act, locked until it reports the action done.
public class BattleTestWindow : BaseWindow
{
    public const int Table = 1019;
    public const int UnitPosition = 2;
    public const int MarkedPosition = 11;
    public const int MarkedProperty = 100065;
    public const string BattleReadyNotification = TestBattleScene.BattleReadyNotification;
    public const string AdaptText = "adapted";
    public const char ValueSeparator = ',';
    public const char NumberSeparator = '.';
    public const string SelectedPrefix = "[chosen]";
    public const string ControllerText = "1 battle test: play the chosen unit";
    public const float RowX = -120f;

    public Component listParent;
    public GameObject rowPrefab;
    public UIButtonTint[] actionButtons;

    private UITextWidget m_SelectedLabel;
    private string m_SelectedLabelText;
    private UIDragScrollPanel m_ScrollPanel;
    private readonly Dictionary<int, BattleTestPrototype> m_Records = new Dictionary<int, BattleTestPrototype>();
    private FightSprite m_CurrentUnit;
    private BattleTestPrototype m_SelectedRecord;
    private Vector3 m_PanelStart = Vector3.zero;
    private float m_RowSpacing = -30f;
    private bool m_Enabled = true;

    public override EnumUIType GetUIType()
    {
        return (EnumUIType)(-1);
    }

    public FightSprite currentUnit
    {
        get { return m_CurrentUnit; }
    }

    public BattleTestPrototype selectedRecord
    {
        get { return m_SelectedRecord; }
    }

    public bool acceptsClicks
    {
        get { return m_Enabled; }
    }

    public override void Show()
    {
        DontDestroyOnLoad(gameObject);
        m_ScrollPanel = listParent != null ? listParent.GetComponent<UIDragScrollPanel>() : null;
        if (m_ScrollPanel != null)
            m_PanelStart = m_ScrollPanel.transform.localPosition;
        for (int i = 0; i < actionButtons.Length; i++)
            UIManager.Instance.AddButtonEvent(actionButtons[i].gameObject, ButtonEvent.Click, OnActionButton, i, null);
        NotificationCenter.Instance.AddObserver(BattleReadyNotification, OnBattleReady);
        base.Show();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(BattleReadyNotification, OnBattleReady);
        base.Hide();
    }

    public override void AdaptScreen()
    {
        Debug.LogError(AdaptText);
        RefreshList();
    }

    // One row per distinct first three values, the first record of each in
    // the table's order.
    public void RefreshList()
    {
        StopAllCoroutines();
        ClearList();
        if (m_ScrollPanel != null)
            m_ScrollPanel.MoveRelative(m_PanelStart);
        float y = 0f;
        HashSet<string> seen = new HashSet<string>();
        foreach (KeyValuePair<int, BattleTestPrototype> entry in PrototypeManager.Instance.GetTable<BattleTestPrototype>(Table))
        {
            if (seen.Add(ValuesText(entry.Value)))
                m_Records[entry.Key] = entry.Value;
        }
        int number = 1;
        foreach (KeyValuePair<int, BattleTestPrototype> entry in m_Records)
        {
            GameObject row = UITools.AddChild(listParent.gameObject, rowPrefab);
            UIManager.Instance.AddButtonEvent(row, ButtonEvent.Click, OnRowClicked, number, entry.Key);
            UITextWidget label = row.GetComponentInChildren<UITextWidget>();
            if (label != null)
                label.text = number.ToString(CultureInfo.InvariantCulture) + NumberSeparator + entry.Value.Name;
            row.transform.localPosition = new Vector3(RowX, y, 0f);
            y += m_RowSpacing;
            number++;
        }
    }

    // A record with fewer than three values reads the missing ones as 0.
    private static string ValuesText(BattleTestPrototype record)
    {
        string[] values = new string[3];
        for (int i = 0; i < values.Length; i++)
        {
            int value = record.Values != null && i < record.Values.Count ? record.Values[i] : 0;
            values[i] = value.ToString(CultureInfo.InvariantCulture);
        }
        return string.Join(ValueSeparator.ToString(), values);
    }

    public void ClearList()
    {
        if (listParent == null)
            return;
        Transform parent = listParent.transform;
        for (int i = parent.childCount - 1; i >= 0; i--)
            Object.DestroyImmediate(parent.GetChild(i).gameObject);
    }

    private static IBattleTestScene Battle()
    {
        return GameHost.Current.SceneObject as IBattleTestScene;
    }

    private void OnRowClicked(ButtonScript sender, object value, object number, object key)
    {
        if (!m_Enabled)
            return;
        if (m_SelectedLabel != null)
            m_SelectedLabel.text = m_SelectedLabelText;
        m_SelectedLabel = sender.GetComponentInChildren<UITextWidget>();
        if (m_SelectedLabel != null)
        {
            m_SelectedLabelText = m_SelectedLabel.text;
            m_SelectedLabel.text = SelectedPrefix + m_SelectedLabelText;
        }
        IBattleTestScene battle = Battle();
        m_CurrentUnit = battle != null ? battle.UnitAt(UnitPosition) : null;
        if (m_CurrentUnit != null)
        {
            battle.StopUnit(m_CurrentUnit);
            m_CurrentUnit.SpriteNotify -= OnUnitNotify;
            battle.RemoveUnit(m_CurrentUnit);
        }
        SetActionButtons(true);
        BattleTestPrototype record = m_Records[(int)key];
        m_CurrentUnit = battle != null ? battle.AddEnemy(record.PrototypeId) : null;
        m_SelectedRecord = record;
        if (m_CurrentUnit != null)
            m_CurrentUnit.SpriteNotify += OnUnitNotify;
    }

    private void OnActionButton(ButtonScript sender, object value, object index, object unused)
    {
        m_Enabled = false;
        IBattleTestScene battle = Battle();
        m_CurrentUnit = battle != null ? battle.UnitAt(UnitPosition) : null;
        if (battle != null)
        {
            battle.HandText(ControllerText);
            battle.PlayAction((int)index, m_CurrentUnit);
        }
        SetActionButtons(false);
    }

    private void OnUnitNotify(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        if ((int)type != 1 && (int)type != 3)
            return;
        SetActionButtons(true);
        m_Enabled = true;
    }

    private void OnBattleReady(Notification notification)
    {
        IBattleTestScene battle = Battle();
        if (battle == null)
            return;
        m_CurrentUnit = battle.UnitAt(UnitPosition);
        if (m_CurrentUnit != null)
            m_CurrentUnit.SpriteNotify += OnUnitNotify;
        FightSprite marked = battle.UnitAt(MarkedPosition);
        if (marked != null)
            SetMarked(marked);
    }

    private static void SetMarked(FightSprite unit)
    {
        PropertyItem item = unit.GetPropertyItem(MarkedProperty);
        if (item != null)
            item.SetValue(1);
        else
            unit.AddProperty(MarkedProperty, 1);
    }

    private void SetActionButtons(bool enabled)
    {
        foreach (UIButtonTint button in actionButtons)
        {
            if (button != null)
                button.isEnabled = enabled;
        }
    }
}
