using NexilEngine;

// The arena's windows: the lucky ranks (type 74).
public static class ArenaPrefabs
{
    public const float RowStep = 40f;

    private static LuckyRankRow[] RankRows(PrefabBuilder build, GameObject parent, string name, float x)
    {
        LuckyRankRow[] rows = new LuckyRankRow[global::ArenaLuckyRankWindow.Rows];
        for (int i = 0; i < rows.Length; i++)
        {
            GameObject row = build.Child(parent, name + i, x, 200f - RowStep * i);
            LuckyRankRow cells = row.AddComponent<LuckyRankRow>();
            cells.firstLabel = build.Label(row, "Rank", -110f, 0f);
            cells.nameLabel = build.Label(row, "Name", 0f, 0f);
            cells.secondLabel = build.Label(row, "Number", 110f, 0f);
            rows[i] = cells;
        }
        return rows;
    }

    // Type 74: the winners' table on the left, the lucky ranks' on the right.
    public static GameObject ArenaLuckyRankWindow(PrefabBuilder build)
    {
        ArenaLuckyRankWindow window = build.Window<ArenaLuckyRankWindow>("ArenaLuckyRankWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.winnerRows = RankRows(build, root, "Winner", -160f);
        window.rankRows = RankRows(build, root, "Rank", 160f);
        window.closeButton = build.Button(root, "Close", 280f, 300f, 60f, 60f);
        return window.gameObject;
    }
}
