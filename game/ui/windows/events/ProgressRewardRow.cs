using System.Collections.Generic;
using NexilEngine;

// One reward of a progress event: the progress it needs, a strip of its
// rewards that swipes sideways, and its claim button, claimed mark or
// locked mark. The two kinds of row differ only in the event record they
// read and the claim they send.
public abstract class ProgressRewardRowBase : MonoBehaviour
{
    // Cells a name's width apart at the slot's own size (its lines are the
    // smallest a person reads); the strip's clip shows four and half of a
    // fifth, which tells that the strip swipes on.
    public const float CellStep = 62f;
    public const float FirstX = -120f;
    public const float CellY = 2f;
    public const float CellScale = 1f;
    public const int VisibleCells = 4;
    public const float StripClipWidth = CellStep * (VisibleCells + 0.5f);
    public const float StripClipX = FirstX - 31f + StripClipWidth * 0.5f;
    public const float StripClipY = -10f;
    public const float StripClipHeight = 90f;
    public const float SpringTime = 1f;

    public UITextWidget needLabel;
    public GameObject claimButton;
    public UIWidget claimedMark;
    public UIWidget lockedMark;
    public Transform strip;
    public ProgressRewardPrototype entry;
    public FeatureManager446 eventsManager;
    public GameObject cellPrefab;
    public bool draggedLeft;

    protected virtual void Awake()
    {
        eventsManager = EventWindows.Events();
        cellPrefab = EventWindows.LoadPageCell();
        ButtonEvent.OnClick(claimButton, OnClaimClicked);
    }

    protected abstract int Progress();

    protected abstract bool IsClaimed(int entryId);

    protected abstract void SendClaim(int entryId);

    public void SetData(ProgressRewardPrototype record)
    {
        entry = record;
        Redraw();
    }

    public void Redraw()
    {
        if (entry == null)
            return;
        WindowText.SetText(needLabel, WindowText.Number(entry.Need));
        bool reached = Progress() >= entry.Need;
        bool claimed = reached && IsClaimed(entry.Id);
        EventWindows.Show(claimButton, reached && !claimed);
        EventWindows.Show(claimedMark, claimed);
        EventWindows.Show(lockedMark, !reached);
        if (strip == null)
            return;
        EventWindows.ClearSlots(strip.gameObject);
        if (entry.Rewards == null)
            return;
        int d = 0;
        foreach (KeyValuePair<int, int> reward in entry.Rewards)
        {
            ItemSlotView slot = EventWindows.AddSlot(strip.gameObject, cellPrefab, reward.Key, WindowText.Number(reward.Value),
                                                     string.Empty, ItemSlotView.ThirdCount, true, FirstX + CellStep * d, CellY);
            if (slot != null)
                slot.transform.localScale = new Vector3(CellScale, CellScale, CellScale);
            d++;
        }
    }

    public void OnClaimClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (entry == null || Progress() < entry.Need || IsClaimed(entry.Id))
            return;
        SendClaim(entry.Id);
    }

    // The strip's drags, as the UI camera hands them to the row.
    public void OnDrag(Vector2 delta)
    {
        if (strip == null)
            return;
        IGameHost main = GameHost.Current;
        float s = delta.x * ((object)main != null ? main.UiScale : 1f);
        if (s > 1f)
            draggedLeft = false;
        else if (s < -1f)
            draggedLeft = true;
        else
            return;
        Vector3 at = strip.localPosition;
        strip.localPosition = new Vector3(at.x + s, at.y, at.z);
    }

    // On release the strip springs home, or, dragged left past a full view,
    // to where its last four cells show.
    public void OnPress(bool pressed)
    {
        if (strip == null)
            return;
        if (pressed)
        {
            Tweener.Stop(strip.gameObject);
            return;
        }
        int cells = strip.childCount;
        if (strip.localPosition.x >= 0f || cells <= VisibleCells)
            MoveStrip(Vector3.zero);
        else if (draggedLeft)
            MoveStrip(new Vector3((VisibleCells - cells) * CellStep, 0f, 0f));
    }

    private void MoveStrip(Vector3 target)
    {
        Tweener.MoveTo(strip.gameObject, Tweener.MakeArgs(Tweener.Key.Position, target, Tweener.Key.Local, true,
                                                         Tweener.Key.Delay, 0f, Tweener.Key.Duration, SpringTime));
    }
}

// A row of the progress event of table 1086 (claim list A).
public class ProgressRewardRow : ProgressRewardRowBase
{
    protected override int Progress()
    {
        return eventsManager != null && eventsManager.claimListA != null ? eventsManager.claimListA.progress : 0;
    }

    protected override bool IsClaimed(int entryId)
    {
        return eventsManager != null && eventsManager.IsClaimedA(entryId);
    }

    protected override void SendClaim(int entryId)
    {
        if (eventsManager != null)
            eventsManager.SendAction109512(entryId);
    }
}

// A row of the progress event of table 1087 (claim list C), for its twin
// window.
public class SecondProgressRewardRow : ProgressRewardRowBase
{
    protected override int Progress()
    {
        return eventsManager != null && eventsManager.claimListC != null ? eventsManager.claimListC.progress : 0;
    }

    protected override bool IsClaimed(int entryId)
    {
        return eventsManager != null && eventsManager.IsClaimedC(entryId);
    }

    protected override void SendClaim(int entryId)
    {
        if (eventsManager != null)
            eventsManager.SendAction109513(entryId);
    }
}
