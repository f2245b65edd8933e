using System;
using System.Collections.Generic;

// The formation's places: the lineup's heroes by the place each stands on,
// 0 for an empty place, as many places as the lineup has room for. A lineup
// never rearranged stands on its first places in its own order; a hero moved
// onto an empty place leaves a gap behind. The lineup itself lists the
// heroes in place order, so the rest of the world reads it as before.
internal sealed partial class GameWorld
{
    public sealed partial class PlayerState
    {
        // Empty: the lineup in order from the first place.
        public readonly List<long> formation = new List<long>();
    }

    // The places, brought in line with the lineup first: a hero that left
    // it leaves its place empty, one that joined takes the place a leaving
    // hero left (a hero changed for another), else the first empty place.
    // Trailing empty places are not listed.
    internal static List<long> FormationPlaces(PlayerState player)
    {
        List<long> places = player.formation;
        List<int> vacated = new List<int>();
        for (int i = 0; i < places.Count; i++)
        {
            if (places[i] != 0 && !player.lineup.Contains(places[i]))
            {
                places[i] = 0;
                vacated.Add(i);
            }
        }
        foreach (long hero in player.lineup)
        {
            if (places.Contains(hero))
                continue;
            int empty = vacated.Count > 0 ? vacated[0] : places.IndexOf(0);
            vacated.Remove(empty);
            if (empty >= 0)
                places[empty] = hero;
            else
                places.Add(hero);
        }
        while (places.Count > 0 && places[places.Count - 1] == 0)
            places.RemoveAt(places.Count - 1);
        return places;
    }

    // A lineup hero onto another place: the two places change heroes, an
    // empty place takes the hero and leaves its old place empty. A place
    // beyond the lineup's room, or a hero not in the lineup, is refused.
    internal static bool MoveToPlace(PlayerState player, long hero, int place)
    {
        List<long> places = FormationPlaces(player);
        int from = places.IndexOf(hero);
        if (hero == 0 || from < 0 || place < 0 || place >= SampleGameContent.LineupSlots)
            return false;
        while (places.Count <= place)
            places.Add(0);
        places[from] = places[place];
        places[place] = hero;
        OrderLineupByPlace(player);
        return true;
    }

    // The formation list the game reads: one id a place, 0 for an empty one.
    private static List<object> FormationList(PlayerState player)
    {
        List<object> list = new List<object>();
        foreach (long id in FormationPlaces(player))
            list.Add(Number(id));
        return list;
    }

    private static void DescribeFormation(PlayerState player, Dictionary<string, object> described)
    {
        described["formation"] = FormationList(player);
    }

    // A state file written before the places were kept has none: its lineup
    // stands on the first places.
    private static void ReadFormation(PlayerState player, StateReader entry)
    {
        if (!entry.Has("formation"))
            return;
        List<long> places = new List<long>();
        foreach (long id in entry.NumberList("formation"))
        {
            if (places.Count >= SampleGameContent.LineupSlots || (id != 0 && (!player.lineup.Contains(id) || places.Contains(id))))
                throw new FormatException(entry.Place("formation") +
                                          " names a hero not in the lineup, one twice, or more places than the lineup has: " +
                                          Number(id));
            places.Add(id);
        }
        player.formation.Clear();
        player.formation.AddRange(places);
        OrderLineupByPlace(player);
    }

    // The lineup in place order; its heroes on no place after them.
    private static void OrderLineupByPlace(PlayerState player)
    {
        List<long> unplaced = new List<long>();
        foreach (long id in player.lineup)
        {
            if (!player.formation.Contains(id))
                unplaced.Add(id);
        }
        player.lineup.Clear();
        foreach (long id in player.formation)
        {
            if (id != 0)
                player.lineup.Add(id);
        }
        player.lineup.AddRange(unplaced);
        FormationPlaces(player);
    }
}
