using System.Globalization;
using NexilEngine;

// A reward tier as a claim page shows it: the tier, and its state.
public class EventClaimPanelData
{
    public const int Claimable = 0;
    public const int BelowThreshold = 1;
    public const int Claimed = 2;

    public OfficialEventTierPrototype Record { get; set; }
    public int State { get; set; }
}

// One reward tier of a claim page: its title, the glyphs of its rank, and
// the claim button, the claimed mark or the below-threshold mark.
public class EventClaimPanel : MonoBehaviour
{
    public const string GlyphPrefix = "event_glyph_";
    public const int GlyphDepth = 10;
    public static readonly Vector3 GlyphScale = new Vector3(25f, 25f, 1f);

    public GameObject claimButton;
    public GameObject claimedMark;
    public GameObject belowMark;
    public UITextWidget titleLabel;
    public GameObject glyphPrefab;
    public UIGridLayout glyphRow;
    public OfficialEventsManager officialEvents;
    public EventClaimPanelData data;
    // The page that made the panel.
    public EventRewardClaimWindow owner;

    public void Start()
    {
        officialEvents = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton, 0, OnClaimClick, null, null);
    }

    public void SetData(EventClaimPanelData shown)
    {
        data = shown;
        if (data == null)
            return;
        GameUtil.SetActive(claimButton, data.State == EventClaimPanelData.Claimable);
        GameUtil.SetActive(belowMark, data.State == EventClaimPanelData.BelowThreshold);
        GameUtil.SetActive(claimedMark, data.State == EventClaimPanelData.Claimed);
        if (claimButton != null)
            claimButton.transform.localScale = Vector3.one;
        WindowText.SetText(titleLabel, data.Record != null ? data.Record.Name : string.Empty);
        ShowGlyphs(data.Record != null ? data.Record.GlyphText : null);
    }

    private void ShowGlyphs(string glyphs)
    {
        if (glyphRow == null || glyphPrefab == null || string.IsNullOrEmpty(glyphs))
            return;
        foreach (char glyph in glyphs)
        {
            GameObject made = UITools.AddChild(glyphRow.gameObject, glyphPrefab);
            UISpriteWidget sprite = made != null ? made.GetComponent<UISpriteWidget>() : null;
            if (sprite == null)
                continue;
            AtlasHelper.SetSprite(sprite, GlyphPrefix + glyph.ToString(CultureInfo.InvariantCulture));
            made.transform.localScale = GlyphScale;
            sprite.depth = GlyphDepth;
            made.SetActive(true);
        }
        glyphRow.Arrange();
    }

    // An ended event closes the page the panel is on, then the hub.
    public void OnClaimClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (data == null || data.Record == null)
            return;
        int current = officialEvents != null ? officialEvents.GetCurrentEvent() : 0;
        if (owner != null && current != owner.eventId)
        {
            owner.CheckEvent();
            return;
        }
        if (current == EventRewardClaimWindow.SecondEvent)
            officialEvents.RequestListClaimB(data.Record.Id);
        else if (current == EventRewardClaimWindow.FirstEvent)
            officialEvents.RequestListClaimA(data.Record.Id);
    }
}
