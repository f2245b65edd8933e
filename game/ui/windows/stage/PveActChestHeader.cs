using System.Collections.Generic;
using NexilEngine;

// The first row of the act window: the act's star chests, each with the
// stars it needs, glowing while it can be claimed. A chest opens the chest
// window with its data.
public class PveActChestHeader : MonoBehaviour
{
    public const string ThresholdFormat = "{0}-star chest";

    public GameObject[] chestButtons = new GameObject[3];
    public GameObject[] chestGlows = new GameObject[3];
    public UITextWidget[] thresholdLabels = new UITextWidget[3];

    private PVEBigItemData m_Act;
    private readonly Dictionary<int, PVERewardUIData> m_Chests = new Dictionary<int, PVERewardUIData>();

    public Dictionary<int, PVERewardUIData> Chests
    {
        get { return m_Chests; }
    }

    protected virtual void Awake()
    {
        for (int i = 0; i < chestButtons.Length; i++)
        {
            if (chestButtons[i] != null)
                UIManager.Instance.AddButtonEvent(chestButtons[i], ButtonEvent.Click, OnChestClick, i, null);
        }
    }

    public void SetAct(PVEBigItemData act)
    {
        m_Act = act;
        Refresh();
    }

    public void Refresh()
    {
        m_Chests.Clear();
        List<ChestEntry> table = m_Act != null && m_Act.config != null
            ? CampaignRecordTraits.Chests(m_Act.config)
            : new List<ChestEntry>();
        for (int i = 0; i < chestButtons.Length; i++)
        {
            GameUtil.SetActive(chestButtons[i], i < table.Count);
            if (i < chestGlows.Length)
                GameUtil.SetActive(chestGlows[i], false);
        }
        for (int i = 0; i < table.Count && i < chestButtons.Length; i++)
        {
            ChestEntry chest = table[i];
            if (i < thresholdLabels.Length && thresholdLabels[i] != null)
                thresholdLabels[i].text = WindowText.Format(ThresholdFormat, chest.stars);
            int state;
            if (m_Act.progress < chest.stars)
            {
                state = PVERewardUIData.Locked;
            }
            else if (!m_Act.IsChestClaimed(chest.stars))
            {
                state = PVERewardUIData.Claimable;
                if (i < chestGlows.Length)
                    GameUtil.SetActive(chestGlows[i], true);
            }
            else
            {
                state = PVERewardUIData.Claimed;
            }
            PVERewardUIData data = new PVERewardUIData();
            data.Init(new List<KeyValuePair<int, int>>(chest.rewards), chest.stars, state);
            m_Chests[i] = data;
        }
    }

    public void OnChestClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int index;
        PVERewardUIData chest;
        if (!WindowText.TryInt(arg1, out index) || !m_Chests.TryGetValue(index, out chest))
            return;
        UIManager.Instance.OpenWindow(false, PveChestRewardWindow.WindowType, new object[] { chest });
    }
}
