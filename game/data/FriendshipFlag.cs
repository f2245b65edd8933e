using System.Collections.Generic;

// The state of one bond of one unit: which of the bond's requirements are
// met, by whom, and whether the bond is active. A unit record holds one per
// bond of its hero record, rebuilt by the bond feature.
public class FriendshipFlag
{
    // One entry per requirement of the bond.
    public List<bool> satisfied = new List<bool>();
    // One entry per requirement: the character id that met it, -1 for none.
    public List<int> matchedIds = new List<int>();
    // The bond's configuration record.
    public BasePrototype bond;
    public bool active;
}
