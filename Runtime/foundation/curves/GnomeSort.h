#pragma once

// Sorts entries [0, count) by key with a gnome sort: neighbours out of order
// are swapped and the scan steps back one; otherwise it steps forward. Equal
// keys keep their order. Gradient key arrays hold at most 16 entries, where
// this is as quick as anything and its tie order is the one stored data and
// callers expect.
template <class KeyOf, class Swap> void GnomeSort(int count, KeyOf keyOf, Swap swapEntries)
{
    int i = 0;
    while (i + 1 < count)
    {
        if (keyOf(i) > keyOf(i + 1))
        {
            swapEntries(i, i + 1);
            if (i > 0)
                --i;
        }
        else
            ++i;
    }
}
