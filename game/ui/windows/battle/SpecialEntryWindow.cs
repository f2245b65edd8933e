using System.Collections.Generic;
using NexilEngine;

// The special entry window (type 20): the selected special stage and the
// two numbers of each record of table 1052. Its enter button switches to the
// stage's battle while a free entry or a ticket is left; the tickets are the
// ticket item's count over the count of one ticket (record 1000127).
public class SpecialEntryWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window20;
    public const int TicketRecord = 1000127;
    public const int NoEntryText = 30141;

    public GameObject closeButton;
    public GameObject enterButton;
    public UITextWidget[] labelsA = new UITextWidget[0];
    public UITextWidget[] labelsB = new UITextWidget[0];

    private FeatureManager468 m_Campaign;
    private BagManager m_Bag;
    private PVEDungeonItemData m_Special;
    private List<BossDamageBonusPrototype> m_Table;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Bag = ManagerRegistry.Instance.GetManager<BagManager>();
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Special = m_Campaign != null ? m_Campaign.GetDungeon(m_Campaign.selectedDungeon) : null;
        m_Table = PrototypeManager.Instance.GetList<BossDamageBonusPrototype>(BossDamageBonusPrototype.Table);
        UIManager ui = UIManager.Instance;
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (enterButton != null)
            ui.AddButtonEvent(enterButton, ButtonEvent.Click, OnEnter, null, null);
        base.Show();
    }

    // The table's labels are written as the window hides.
    public override void Hide()
    {
        FillTable();
        base.Hide();
    }

    // One row a record, as far as the label arrays reach.
    public void FillTable()
    {
        if (m_Table == null)
            return;
        for (int i = 0; i < m_Table.Count; i++)
        {
            if (i < labelsA.Length && labelsA[i] != null)
                labelsA[i].text = WindowText.Number(m_Table[i].Threshold);
            if (i < labelsB.Length && labelsB[i] != null)
                labelsB[i].text = WindowText.Number(m_Table[i].Bonus);
        }
    }

    // An unreadable ticket record, or one ticket costing nothing, gives no ticket.
    public int Tickets()
    {
        int itemId, perTicket;
        if (!FightTexts.TryReadPair(TicketRecord, out itemId, out perTicket) || perTicket <= 0)
            return 0;
        return (m_Bag != null ? m_Bag.GetPropsCount(itemId) : 0) / perTicket;
    }

    public void OnEnter(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Special == null)
            return;
        if (m_Special.remaining != 0 || Tickets() != 0)
            StageWindowHooks.GoToScene(m_Special.id);
        else
            UIManager.Instance.ShowTip(WindowText.Text(NoEntryText));
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
