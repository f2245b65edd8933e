using System.Collections.Generic;

// The request table: every request the game's managers and windows send,
// each with its command code (the sample game's receivers give it), the
// game server's handler that answers it and the game's receiver that reads
// the answer. RequestTableTests holds it against the game's code, the
// sample game's receivers, the server and the receivers themselves.
internal static partial class RequestTable
{
    // The sends whose request name the scan of the game's code cannot
    // follow, with the names they send: the confirmation box hands the
    // name of the tab it was shown for back to its answer.
    public static readonly Dictionary<string, string[]> NamesOfUnfollowedSites = new Dictionary<string, string[]>
    {
        { "EquipBagWindowBase.OnExpandConfirmed",
          new[] { EquipWindowKeys.CapacityExpandRequest, EquipWindowKeys.ShardCapacityExpandRequest } },
        { "PackWindowBase.SendExpandRequest",
          new[] { TreasureWindowKeys.PropsCapacityRequest, TreasureWindowKeys.TreasureCapacityRequest } },
    };

    // Commands of the sample game's receivers that no code of the game
    // sends yet, and why.
    public static readonly Dictionary<string, string> NotSentYet = new Dictionary<string, string>
    {
    };

    // The members every answer may carry, which the response intake looks
    // for in each.
    public static readonly Dictionary<string, string> CommonMembers = new Dictionary<string, string>
    {
        { "answer." + NetProtocol.CommonGoodsKey, "the goods changed by any request, applied when an answer has them" },
        { "answer." + NetProtocol.CommandsKey, "the push commands, run when an answer has them" },
    };

    // Faults of the receivers' windows that are no fault of the answers,
    // tolerated in every row.
    public static readonly Dictionary<string, string> CommonTolerated = new Dictionary<string, string>
    {
        { "logged \"A carousel unit's model is not among the resources", "the table's host dresses no models: the " +
                                                                          "gallery and the roads show the windows' models" },
    };

    private static RequestRow R(string name)
    {
        return new RequestRow(name);
    }

    private static List<RequestRow> s_Rows;

    // Every row, in the order the table plays them: the log-in road first.
    public static List<RequestRow> Rows
    {
        get
        {
            if (s_Rows == null)
            {
                s_Rows = new List<RequestRow>();
                s_Rows.AddRange(LoginRows());
                s_Rows.AddRange(HeroRows());
                s_Rows.AddRange(SocialRows());
                s_Rows.AddRange(CampaignRows());
                s_Rows.AddRange(BagRows());
                s_Rows.AddRange(EventRows());
                s_Rows.AddRange(FeatureRows());
                s_Rows.AddRange(RestRows());
            }
            return s_Rows;
        }
    }

    private static List<RequestRow> RestRows()
    {
        return new List<RequestRow>
        {
    };
    }
}
