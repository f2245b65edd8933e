using System.Collections.Generic;

// The positions of the player's own lineup: the player level at which each
// opens (the lineup manager's table), and the hero picker that fills one.
public static class CarouselPositions
{
    // 0 for a position the table does not name.
    public static int UnlockLevel(int position)
    {
        FeatureManager517 lineup = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        Dictionary<int, int> table = lineup != null ? lineup.GetSlotUnlockTable() : null;
        int level;
        return table != null && table.TryGetValue(position, out level) ? level : 0;
    }

    public static bool IsOpen(int position)
    {
        return LevelGate.PlayerLevel() >= UnlockLevel(position);
    }

    public static void OpenPicker(int position)
    {
        UIManager.Instance.OpenWindow(true, LineupHeroPickerBase.WindowType, new object[0]);
        LineupHeroPickerWindow picker = UIManager.Instance.GetWindow<LineupHeroPickerWindow>(LineupHeroPickerBase.WindowType);
        if (picker != null)
            picker.Open((int)SquadWindow.WindowType, position);
    }

    public static void OpenHeroDetail(HeroItemData hero, int position)
    {
        UIManager.Instance.OpenWindow(true, Window860.WindowType, new object[0]);
        Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
        if (detail != null)
            detail.Open(hero, (int)SquadWindow.WindowType, 1, position);
    }
}
