using NexilEngine;

// One donation of the donation list: the donor and the funds the tier
// (the event's parameter) brought the legion; a tier without a record
// brings none shown.
public class LegionDonateLogCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public UITextWidget valueLabel;
    public LegionManager legionManager;
    public LegionEventItemData entry;

    void Start()
    {
        legionManager = LegionWindows.Manager();
    }

    public LegionEventItemData GetEntry()
    {
        return entry;
    }

    public void SetData(LegionEventItemData shown)
    {
        entry = shown;
        Redraw();
    }

    public void Redraw()
    {
        if (entry == null)
            return;
        WindowText.SetText(nameLabel, entry.playerName);
        int tierId;
        LegionDonatePrototype tier = WindowText.TryInt(entry.eventText1, out tierId)
                                         ? PrototypeManager.Instance.GetPrototype<LegionDonatePrototype>(tierId) : null;
        WindowText.SetText(valueLabel, tier != null ? WindowText.Number(tier.RewardOf(LegionDonatePrototype.FundsItem))
                                                    : string.Empty);
    }
}
