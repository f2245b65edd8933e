using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;

// One event of the legion log: the actor's hero portrait and level, the
// time and the event's line. An event names its actor (the entry's player),
// its hero (player value A), its level when it happened, its parameter (its
// first event text) and its time in server milliseconds (its second).
public class LegionLogCell : MonoBehaviour
{
    // The grade the actor's name takes when the hero has no record.
    public const int FallbackGrade = 3;
    public const string CountPrefix = " x";
    public const string ShopKind = "shop";
    public const string DonationKind = LegionKeys.MemberText;

    // The event kinds the cell tells, by their number; a kind the manager
    // lists but the cell does not know gets no line.
    public static readonly string[] Kinds =
    {
        ShopKind, DonationKind, "join", "leave", "upgrade", "expel", "appoint", "transfer", LegionKeys.MemberValue1,
    };

    public static readonly string[] Fragments =
    {
        " bought ", " donated ", " to the legion, which gained ", " funds and ", " honour.", " joined the legion.",
        " left the legion.", " raised the legion to level ", ".", " was expelled.", " was appointed vice leader.",
        " now leads the legion.", " contributed to the legion.",
    };

    private static Dictionary<string, int> s_KindIndex;

    public GameObject portraitButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget levelLabel;
    public UITextWidget timeLabel;
    public UITextWidget descriptionLabel;
    public LegionManager legionManager;
    public LegionEventItemData entry;

    void Start()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(portraitButton, OnPortraitClicked);
    }

    private static Dictionary<string, int> KindIndex()
    {
        if (s_KindIndex == null)
        {
            s_KindIndex = new Dictionary<string, int>();
            for (int i = 0; i < Kinds.Length; i++)
                s_KindIndex[Kinds[i]] = i;
        }
        return s_KindIndex;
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
        LegionManager manager = legionManager ?? LegionWindows.Manager();
        HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(entry.attrA);
        if (hero != null)
        {
            AtlasHelper.SetSprite(iconSprite, hero.Icon);
            AtlasHelper.SetSprite(frameSprite, hero.SecondIcon);
        }
        else
        {
            GameUtil.SetActive(iconSprite != null ? iconSprite.gameObject : null, false);
            GameUtil.SetActive(frameSprite != null ? frameSprite.gameObject : null, false);
        }
        LegionMemberItemData actor = manager != null ? manager.GetMember(entry.accountId) : null;
        WindowText.SetText(levelLabel, WindowText.Number(actor != null ? actor.level : entry.level));
        long time;
        WindowText.SetText(timeLabel, WindowText.TryLong(entry.eventText2, out time)
                                          ? TimeHelper.Instance.FormatDateTime(time) : string.Empty);
        WindowText.SetText(descriptionLabel, BuildDescription(entry, hero));
    }

    // The line of the event; an unknown kind, or a record the event names
    // that does not exist, gives what can be told without it.
    public static string BuildDescription(LegionEventItemData shown, HeroPrototype hero)
    {
        string actor = GameUtil.GetGradeString(hero != null ? hero.Grade : FallbackGrade) + shown.playerName +
                       LegionWindows.NameClosing;
        int kind;
        if (shown.kind == null || !KindIndex().TryGetValue(shown.kind, out kind))
            return string.Empty;
        switch (kind)
        {
            case 0:
                return actor + Fragments[0] + Goods(ParamRecord<LegionShopPrototype>(shown));
            case 1:
                return actor + Donation(ParamRecord<LegionDonatePrototype>(shown));
            case 2:
                return actor + Fragments[5];
            case 3:
                return CountPrefix + actor + Fragments[6];
            case 4:
                return CountPrefix + actor + Fragments[7] + (shown.eventText1 ?? string.Empty) + Fragments[8];
            default:
                return actor + Fragments[4 + kind];
        }
    }

    private static T ParamRecord<T>(LegionEventItemData shown) where T : BasePrototype
    {
        int id;
        if (!WindowText.TryInt(shown.eventText1, out id))
        {
            LogUtil.LogWarning("A legion event names no record: " + shown.eventText1);
            return null;
        }
        T record = PrototypeManager.Instance.GetPrototype<T>(id);
        if (record == null)
            LogUtil.LogWarning("A legion event names a missing record: " + id.ToString(CultureInfo.InvariantCulture));
        return record;
    }

    private static string Goods(LegionShopPrototype record)
    {
        StringBuilder items = new StringBuilder();
        if (record == null || record.Goods == null)
            return string.Empty;
        foreach (KeyValuePair<int, int> goods in record.Goods)
        {
            BasePrototype item = PrototypeManager.Instance.GetPrototype<BasePrototype>(goods.Key);
            items.Append(item != null ? item.Name : string.Empty).Append(CountPrefix)
                 .Append(WindowText.Number(goods.Value)).Append(LegionWindows.NameClosing);
        }
        return items.ToString();
    }

    // What was paid (the first cost entry), then the funds and the honour
    // the tier brings.
    private static string Donation(LegionDonatePrototype tier)
    {
        if (tier == null)
            return Fragments[1];
        int paid = 0;
        string paidName = string.Empty;
        if (tier.Cost != null)
        {
            foreach (KeyValuePair<int, int> cost in tier.Cost)
            {
                BasePrototype item = PrototypeManager.Instance.GetPrototype<BasePrototype>(cost.Key);
                paid = cost.Value;
                paidName = item != null ? item.Name : string.Empty;
                break;
            }
        }
        return Fragments[1] + WindowText.Number(paid) + LegionWindows.NameClosing + paidName + Fragments[2] +
               WindowText.Number(tier.RewardOf(LegionDonatePrototype.FundsItem)) + Fragments[3] +
               WindowText.Number(tier.RewardOf(LegionDonatePrototype.SecondRewardItem)) + Fragments[4];
    }

    public void OnPortraitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
    }
}
