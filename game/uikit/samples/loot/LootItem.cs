using System.Collections.Generic;
using NexilEngine;

// One item of loot: a template of a catalog (by item id: the catalog's id
// in the high 16 bits, the template's local id in the low 16), a quality and
// a level, which scale the template's stats.
public class LootItem
{
    public const string NameSeparator = " ";
    private const float kTopLevel = 50f;

    private static readonly float[] s_QualityFactors = { 0f, -1f, 0.25f, 0.9f, 1f, 1.1f, 1.25f, 1.5f, 1.75f, 2f, 2.5f, 3f };

    private static readonly Color[] s_QualityColors =
    {
        new Color(0.4f, 0.2f, 0.2f, 1f), new Color(1f, 0f, 0f, 1f), new Color(0.4f, 0.4f, 0.4f, 1f),
        new Color(0.7f, 0.7f, 0.7f, 1f), new Color(1f, 1f, 1f, 1f), UIMathUtil.UnpackColor(0xE0FFBEFF),
        UIMathUtil.UnpackColor(0x93D749FF), UIMathUtil.UnpackColor(0x4EFF00FF), UIMathUtil.UnpackColor(0x00BAFFFF),
        UIMathUtil.UnpackColor(0x7376FDFF), UIMathUtil.UnpackColor(0x9600FFFF), UIMathUtil.UnpackColor(0xFF9000FF),
    };

    public LootQuality quality = LootQuality.Sturdy;
    public int level = 1;

    private readonly int m_ItemId;
    private LootTemplate m_Template;

    public LootItem(int itemId)
    {
        m_ItemId = itemId;
    }

    public LootItem(int itemId, LootTemplate template)
    {
        m_ItemId = itemId;
        m_Template = template;
    }

    public int itemId
    {
        get { return m_ItemId; }
    }

    // Looked up once by id and kept.
    public LootTemplate template
    {
        get
        {
            if (m_Template == null)
                m_Template = LootCatalog.FindById(m_ItemId);
            return m_Template;
        }
    }

    // The quality's name before the template's; none without a template.
    public string displayName
    {
        get
        {
            LootTemplate t = template;
            return t != null ? quality + NameSeparator + t.displayName : null;
        }
    }

    // The quality's multiplier times halfway between the level's share of 50
    // and its square; 0 for a quality outside the table.
    public float statFactor
    {
        get
        {
            int q = (int)quality;
            if (q < 0 || q >= s_QualityFactors.Length)
                return 0f;
            float x = level / kTopLevel;
            return s_QualityFactors[q] * Mathf.Lerp(x, x * x, 0.5f);
        }
    }

    // White for a quality outside the table.
    public Color tint
    {
        get
        {
            int q = (int)quality;
            return q >= 0 && q < s_QualityColors.Length ? s_QualityColors[q] : Color.white;
        }
    }

    // The template's stats scaled by the factor and rounded; stats of the
    // same kinds merge, ones that round to 0 drop, armor and damage first.
    public List<InvStat> CalculateStats()
    {
        List<InvStat> stats = new List<InvStat>();
        LootTemplate t = template;
        if (t == null)
            return stats;
        float f = statFactor;
        foreach (InvStat s in t.stats)
        {
            int a = Mathf.RoundToInt(f * s.amount);
            if (a == 0)
                continue;
            InvStat same = stats.Find(x => x.statKind == s.statKind && x.bonusKind == s.bonusKind);
            if (same != null)
                same.amount += a;
            else
                stats.Add(new InvStat { statKind = s.statKind, bonusKind = s.bonusKind, amount = a });
        }
        stats.Sort(InvStat.Kind6First);
        return stats;
    }
}
