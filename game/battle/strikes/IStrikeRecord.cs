using System.Collections.Generic;

// The battle record's playback streams that a strike reads, each with its own
// cursor and each answering a default once used up: the hit kinds of one
// strike (null), the damage rolls (0) and the flags (false). The peeks read
// the current entry without moving on, for the strike preview.
public interface IStrikeRecord
{
    List<int> NextStrikeResults();
    List<int> PeekStrikeResults();
    float NextRoll();
    float PeekRoll();
    bool NextFlag();
}
