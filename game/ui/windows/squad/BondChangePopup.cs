using System.Collections.Generic;
using NexilEngine;

// The bonds a lineup change made (in the active colour) and broke (in the
// inactive one), one label each as far as its labels go; it goes by itself
// after a while, or at a tap.
public class BondChangePopup : MonoBehaviour
{
    public const string PrefabPath = "UI/BondChanges";
    public const float ShownSeconds = 3f;
    public const string GainedHeading = "Bonds made";
    public const string LostHeading = "Bonds broken";

    public UITextWidget[] gainedLabels = new UITextWidget[0];
    public UITextWidget[] lostLabels = new UITextWidget[0];
    public GameObject closeButton;
    public UITextWidget gainedHeading;
    public UITextWidget lostHeading;

    private void Start()
    {
        EquipViews.AddClick(closeButton, OnCloseClicked, null);
        Invoke(nameof(Close), ShownSeconds);
    }

    // The pop-up the UI manager shows, in place of the one still up.
    public static BondChangePopup Open(List<FriendshipFlag> gained, List<FriendshipFlag> lost)
    {
        GameObject made = UIManager.Instance.ShowPopup(PrefabPath);
        BondChangePopup popup = made != null ? made.GetComponent<BondChangePopup>() : null;
        if (popup != null)
            popup.Show(gained, lost);
        return popup;
    }

    public void Show(List<FriendshipFlag> gained, List<FriendshipFlag> lost)
    {
        Fill(gainedLabels, gained, CarouselTexts.ActiveBondPrefix);
        Fill(lostLabels, lost, CarouselTexts.InactiveBondPrefix);
        // A heading over nothing says nothing.
        TreasureViews.Show(gainedHeading, gained != null && gained.Count > 0);
        TreasureViews.Show(lostHeading, lost != null && lost.Count > 0);
    }

    private static void Fill(UITextWidget[] labels, List<FriendshipFlag> bonds, string prefix)
    {
        for (int i = 0; i < labels.Length; i++)
        {
            bool shown = bonds != null && i < bonds.Count && bonds[i] != null && bonds[i].bond != null;
            TreasureViews.Show(labels[i], shown);
            if (shown)
                WindowText.SetText(labels[i], prefix + bonds[i].bond.Name + CarouselTexts.BondSuffix);
        }
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        Close();
    }

    public void Close()
    {
        Destroy(gameObject);
    }
}
