using NexilEngine;

// The last entry of a full legion list: the next page of the same search,
// added to the list in place.
public class LegionListMoreCell : MonoBehaviour
{
    public GameObject moreButton;
    public LegionManager legionManager;

    void Start()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(moreButton, OnClicked);
    }

    public void OnClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (legionManager != null)
            legionManager.RequestLegionList(EnumLegionListMode.Browse, WindowText.Number(legionManager.nextPage),
                                            legionManager.searchText, true);
    }
}
