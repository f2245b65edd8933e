using System.Collections.Generic;
using System.Runtime.CompilerServices;

// Emptying the short lists of references a battle reuses many times a turn
// (its targets, its record's inner lists). List.Clear clears a list of
// references through one runtime call on its array, which costs more than a
// few element removals from the end; the list ends the same, empty with its
// slots nulled and its capacity kept.
public static class ShortLists
{
    // Longer lists go through List.Clear, whose one call then costs less.
    private const int Longest = 16;

    // Inlined, so that each caller's removals go to its own list type rather
    // than through the code shared by every list of references.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public static void Empty<T>(List<T> list) where T : class
    {
        int count = list.Count;
        if (count > Longest)
        {
            list.Clear();
            return;
        }
        for (int i = count - 1; i >= 0; i--)
            list.RemoveAt(i);
    }
}
