using System.Collections.Generic;
using NexilEngine;

// The popup that tells the player which bonds a change of the lineup made
// and broke.
public partial class UIManager
{
    public const string BondChangesPath = "UI/BondChanges";

    public GameObject bondChanges;

    // The popup still shown goes first.
    public void ShowBondChanges(List<FriendshipFlag> gained, List<FriendshipFlag> lost)
    {
        if (bondChanges != null)
            NexilEngine.Object.Destroy(bondChanges);
        bondChanges = ResourceLoader.Instance.LoadGameObject(BondChangesPath);
        BondChangePopup popup = bondChanges != null ? bondChanges.GetComponent<BondChangePopup>() : null;
        if (popup != null)
            popup.Show(gained, lost);
    }
}
