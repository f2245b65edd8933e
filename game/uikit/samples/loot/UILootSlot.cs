using System.Globalization;
using System.Text;
using NexilEngine;

// A slot of the sample inventory that shows an item (icon, background tint,
// name) and lets the player pick it up by a click or a drag, drop the
// carried item on it, and see its stats in the tooltip. One item at a time
// rides on the cursor.
public abstract class UILootSlot : MonoBehaviour
{
    private const string kClosingColor = "[-]";
    private const string kLineEnd = "\n";
    private const string kLevelText = "Level ";
    private const string kSlotSeparator = " ";
    private const string kGainPrefix = "[00FF00]+";
    private const string kLossPrefix = "[FF0000]";
    private const string kPercent = "%";
    private const string kStatSeparator = "[-] ";
    private const string kDescriptionPrefix = "\n[FFFFBE]";

    public UISpriteWidget iconWidget;
    public UIWidget backgroundWidget;
    public UITextWidget nameLabel;
    public Object pickSound;
    public Object placeSound;
    public Object refuseSound;

    // The item on the cursor; none when nothing is carried.
    public static LootItem carried;

    private LootItem m_ShownItem;
    // The label's own text, taken before the first item's name replaces it.
    private string m_LabelDefault = string.Empty;

    public LootItem shownItem
    {
        get { return m_ShownItem; }
    }

    // Puts the item into what the slot shows and returns what was there
    // (the item itself when it does not fit).
    public abstract LootItem Swap(LootItem item);

    // The item the slot's source holds now.
    public abstract LootItem shownSource { get; }

    protected void Update()
    {
        LootItem i = shownSource;
        if (i == m_ShownItem)
            return;
        m_ShownItem = i;
        LootTemplate t = i != null ? i.template : null;
        if (nameLabel != null)
        {
            if (string.IsNullOrEmpty(m_LabelDefault))
                m_LabelDefault = nameLabel.text;
            string name = i != null ? i.displayName : null;
            nameLabel.text = name ?? m_LabelDefault;
        }
        if (iconWidget != null)
        {
            if (t == null || t.iconAtlas == null)
            {
                iconWidget.enabled = false;
            }
            else
            {
                iconWidget.atlas = t.iconAtlas;
                iconWidget.spriteName = t.iconSprite;
                iconWidget.enabled = true;
                iconWidget.SnapToPixels();
            }
        }
        if (backgroundWidget != null)
            backgroundWidget.color = i != null ? i.tint : Color.white;
    }

    // A click while carrying drops here; otherwise it picks the item up.
    protected void OnClick()
    {
        if (carried != null)
        {
            OnDrop(null);
            return;
        }
        if (m_ShownItem == null)
            return;
        carried = Swap(null);
        if (carried != null)
            UITools.PlayUISound(pickSound);
        UpdateCursor();
    }

    protected void OnDrag(Vector2 delta)
    {
        if (carried != null || m_ShownItem == null)
            return;
        if (UICamera.activePointer != null)
            UICamera.activePointer.clickMode = UICamera.UIClickMode.IfNotMoved;
        carried = Swap(null);
        UITools.PlayUISound(pickSound);
        UpdateCursor();
    }

    // The slot refuses an item that does not fit; a full slot hands its
    // item to the cursor.
    protected void OnDrop(GameObject dropped)
    {
        LootItem back = Swap(carried);
        if (back == carried)
            UITools.PlayUISound(refuseSound);
        else if (back != null)
            UITools.PlayUISound(pickSound);
        else
            UITools.PlayUISound(placeSound);
        carried = back;
        UpdateCursor();
    }

    private static void UpdateCursor()
    {
        LootTemplate t = carried != null ? carried.template : null;
        if (t != null)
            UILootCursor.Set(t.iconAtlas, t.iconSprite);
        else
            UILootCursor.Clear();
    }

    protected void OnTooltip(bool show)
    {
        LootItem i = show ? m_ShownItem : null;
        LootTemplate t = i != null ? i.template : null;
        UITooltip.ShowText(t != null ? TooltipText(i, t) : null);
    }

    // The item's name in its colour, its level and slot, each stat that is
    // not 0 on a line, then the description.
    public static string TooltipText(LootItem i, LootTemplate t)
    {
        StringBuilder text = new StringBuilder();
        text.Append('[').Append(UITools.EncodeHexColor(i.tint)).Append(']').Append(i.displayName)
            .Append(kClosingColor).Append(kLineEnd);
        text.Append(kLevelText).Append(i.level.ToString(CultureInfo.InvariantCulture)).Append(kSlotSeparator)
            .Append(t.slotKind.ToString()).Append(kLineEnd);
        foreach (InvStat s in i.CalculateStats())
        {
            if (s.amount == 0)
                continue;
            text.Append(s.amount < 0 ? kLossPrefix : kGainPrefix)
                .Append(s.amount.ToString(CultureInfo.InvariantCulture));
            if (s.bonusKind == InvStatBonus.Percent)
                text.Append(kPercent);
            text.Append(kStatSeparator).Append(InvStat.KindName(s.statKind)).Append(kLineEnd);
        }
        if (!string.IsNullOrEmpty(t.description))
            text.Append(kDescriptionPrefix).Append(t.description);
        return text.ToString();
    }
}
