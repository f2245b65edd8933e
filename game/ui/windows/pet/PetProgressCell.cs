using NexilEngine;

// A pet's fragments in the collection's second tab: how many are gathered
// of those its summons takes, and the summons once they are all there.
public class PetProgressCell : MonoBehaviour
{
    public const string Caption = "Fragments";
    public const int StarCount = 5;

    public GameObject claimButton;
    public GameObject secondButton;
    public GameObject inProgress;
    public UITextWidget captionLabel;
    public UITextWidget nameLabel;
    public UITextWidget progressLabel;
    public GameObject[] stars = new GameObject[StarCount];
    public PetFragmentData entry;

    protected virtual void Awake()
    {
        ButtonEvent.OnClick(secondButton, OnIdle);
        ButtonEvent.OnClick(claimButton, OnClaimClick);
    }

    public void SetData(PetFragmentData fragment)
    {
        entry = fragment;
        Refresh();
    }

    public void Refresh()
    {
        if (entry == null)
            return;
        PetFragmentPrototype prototype = entry.fragmentConfig as PetFragmentPrototype;
        int target = prototype != null ? prototype.Target : 0;
        int star = prototype != null ? prototype.Star : 0;
        bool gathering = entry.count < target;
        GameUtil.SetActive(inProgress, gathering);
        GameUtil.SetActive(claimButton, !gathering);
        WindowText.SetText(captionLabel, Caption);
        WindowText.SetText(nameLabel, prototype != null ? prototype.Name ?? string.Empty : string.Empty);
        WindowText.SetText(progressLabel, WindowText.Number(entry.count) + PetWindows.CountSeparator + WindowText.Number(target));
        for (int i = 0; i < stars.Length; i++)
            if (i > star)
                GameUtil.SetActive(stars[i], false);
    }

    public void OnClaimClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (entry == null)
            return;
        Notification request = new Notification(PetWindows.SummonRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(PetWindows.FragmentIdKey, entry.fragmentId);
        request.SendWithRetry(true, true, null);
    }

    public void OnIdle(ButtonScript sender, object value, object arg1, object arg2)
    {
    }
}
