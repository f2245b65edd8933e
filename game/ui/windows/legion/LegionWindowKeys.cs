using System.Collections.Generic;
using NexilEngine;

// How the legion founding is paid; the member names travel as the request's
// cost text, so they are the game server's names for the two ways.
public enum EnumLegionCreateCost
{
    PayCoins = 0,
    PayPremium = 1,
}

// Which of the legion's two texts the text editor edits.
public enum EnumLegionTextEditMode
{
    Notice = 0,
    Declaration = 1,
}

// What the legion windows share: their types, the paths of their parts, the
// fixed literals of their labels and how they read the legion's records.
//
// The legion manager's records name their fields after the server's keys;
// the windows read them as the legion's figures: the legion's name is the
// first legion text, its public declaration (the one the list shows) the
// second and its notice to the members the third, the member count and the
// most members are the two legion values, the funds its first amount; a
// listed legion's leader is its first list text, the leader's hero record
// its first list value, its figure A the second list value, its leader mark
// the player value B and its figure B the first list amount. A member's
// three numbers are its player value A, its player amount A and its
// contribution (member value 1); its visit flag is the member flag and the
// time it was last seen its amount F (0 while it is online).
public static class LegionWindows
{
    public const EnumUIType MainWindow = EnumUIType.Window79;
    public const EnumUIType ContactWindow = EnumUIType.Window77;
    public const EnumUIType DonateWindow = EnumUIType.Window80;
    public const EnumUIType VisitWindow = EnumUIType.Window81;
    public const EnumUIType ListWindow = EnumUIType.Window83;
    public const EnumUIType TextEditWindow = EnumUIType.Window84;
    public const EnumUIType ManageWindow = EnumUIType.Window85;
    public const EnumUIType ShopWindow = EnumUIType.Window87;
    public const EnumUIType CreateWindow = EnumUIType.Window88;
    public const EnumUIType DetailWindow = EnumUIType.Window89;
    public const EnumUIType PasswordWindow = EnumUIType.Window86;
    public const EnumUIType DissolveWindow = EnumUIType.Window90;
    public const EnumUIType MemberListWindow = EnumUIType.Window91;
    public const EnumUIType LogWindow = EnumUIType.Window92;
    public const EnumUIType MemberWindow = EnumUIType.Window94;
    public const EnumUIType ActionPasswordWindow = EnumUIType.Window158;
    public const EnumUIType ApplySortWindow = EnumUIType.Window162;

    public const string NavBarPath = "UI/Legion/LegionNavBar";
    public const string ListCellPath = "UI/Legion/LegionListCell";
    public const string ListMoreCellPath = "UI/Legion/LegionListMoreCell";
    public const string MemberCellPath = "UI/Legion/LegionMemberCell";
    public const string ApplyCellPath = "UI/Legion/LegionApplyCell";
    public const string LogCellPath = "UI/Legion/LegionLogCell";
    public const string DonateLogCellPath = "UI/Legion/LegionDonateLogCell";
    public const string ShopCellPath = "UI/Legion/LegionShopCell";
    public const string VisitRewardCellPath = "UI/Legion/LegionVisitRewardCell";

    // The rows of every hand-built legion list.
    public const float RowStep = 105f;

    // The contact window's modes the legion opens it in.
    public const int ContactLegionMode = 4;
    public const int ContactPlayerMode = 2;

    public const string CountSeparator = "/";
    public const string LeaderPrefix = "Leader: ";
    public const string MarkedLeaderPrefix = "Leader (VIP): ";
    public const string CountdownPrefix = "Join again in ";
    public const string TipOpening = "[ff4040]";
    public const string TipClosing = "[-]";
    public const string LeaderPostText = "Leader";
    public const string DeputyPostText = "Vice leader";
    public const string MemberPostText = "Member";
    public const string OnlineText = "Online";
    public const string OfflineText = "Offline";
    public const string NameClosing = "[-]";

    public static LegionManager Manager()
    {
        return ManagerRegistry.Instance.GetManager<LegionManager>();
    }

    // The player's post in the legion; a player whose legion is not known
    // yet counts as an ordinary member, who sees the least.
    public static int Post(LegionManager manager)
    {
        return manager != null && manager.legionInfo != null ? manager.legionInfo.post : LegionInfoItemData.MemberPost;
    }

    public static bool IsOfficer(LegionManager manager)
    {
        int post = Post(manager);
        return post == LegionInfoItemData.LeaderPost || post == LegionInfoItemData.DeputyPost;
    }

    public static List<LegionApplyItemData> Applications(LegionManager manager)
    {
        return manager != null ? manager.GetApplicantList() : new List<LegionApplyItemData>();
    }

    public static string LeaderText(int leaderMark, string leaderName)
    {
        return (leaderMark != 0 ? MarkedLeaderPrefix : LeaderPrefix) + (leaderName ?? string.Empty);
    }

    public static string Count(int count, int most)
    {
        return WindowText.Number(count) + CountSeparator + WindowText.Number(most);
    }

    // The level a building level record stands for: a legion level record's
    // own level, any other record's number in its table (records are
    // numbered table * 10000 + n); no record shows 0.
    public static int LevelOf(BasePrototype record)
    {
        LegionLevelPrototype level = record as LegionLevelPrototype;
        if (level != null)
            return level.Level;
        return record != null ? record.Id % 10000 : 0;
    }

    // The legion's current level record, from its first facility section.
    public static LegionLevelPrototype LevelRecord(LegionManager manager)
    {
        return manager != null && manager.facility != null ? manager.facility.config as LegionLevelPrototype : null;
    }

    // The bar under the anchor, from its part, with the layout; the bar an
    // earlier showing left goes first. Null without the part.
    public static LegionNavBar AddNavBar(Component anchor, int layout)
    {
        if (anchor == null)
            return null;
        foreach (LegionNavBar old in anchor.GetComponentsInChildren<LegionNavBar>(true))
            Object.DestroyImmediate(old.gameObject);
        GameObject prefab = ResourceLoader.Instance.Load(NavBarPath) as GameObject;
        if (prefab == null)
            return null;
        GameObject made = UITools.AddChild(anchor.gameObject, prefab);
        LegionNavBar bar = made != null ? made.GetComponent<LegionNavBar>() : null;
        if (bar != null)
            bar.SetLayout(layout);
        return bar;
    }

    public static void Tip(int textId)
    {
        UIManager.Instance.ShowTip(WindowText.Text(textId));
    }

    public static void Close(EnumUIType type)
    {
        UIManager.Instance.CloseWindows(new[] { type });
    }

    // Every cell of the kind under the parent goes at once, so that a list
    // built next in the same frame counts only its own.
    public static void DestroyCells<T>(Component parent) where T : Component
    {
        if (parent == null)
            return;
        foreach (T cell in parent.GetComponentsInChildren<T>(true))
            Object.DestroyImmediate(cell.gameObject);
    }
}
