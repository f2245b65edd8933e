using System.Collections.Generic;
using NexilEngine;

// The first three units of an arena entry's team, as icon and frame pairs;
// a unit without a record leaves its pair hidden.
public static class ArenaCardUnits
{
    public const int Shown = 3;

    public static void Show(UISpriteWidget[] icons, UISpriteWidget[] frames, List<int> team)
    {
        for (int i = 0; i < Shown; i++)
        {
            SetShown(icons, i, false);
            SetShown(frames, i, false);
        }
        if (team == null)
            return;
        for (int i = 0; i < Shown && i < team.Count; i++)
        {
            BasePrototype unit = PrototypeManager.Instance.GetPrototype<BasePrototype>(team[i]);
            if (unit == null)
                continue;
            SetShown(icons, i, true);
            SetShown(frames, i, true);
            if (icons != null && i < icons.Length)
                AtlasHelper.SetSprite(icons[i], unit.Icon);
            if (frames != null && i < frames.Length)
                AtlasHelper.SetSprite(frames[i], unit.SecondIcon);
        }
    }

    private static void SetShown(UISpriteWidget[] sprites, int i, bool shown)
    {
        if (sprites != null && i < sprites.Length && sprites[i] != null)
            sprites[i].gameObject.SetActive(shown);
    }
}
