using NexilEngine;

// The widgets of one ranking page: shown with its page, hidden with the
// others. Pages 4 and 5 have no own value; page 4 no own rank either.
public class RankingPageGroup : MonoBehaviour
{
    public GameObject listParent;
    public GameObject closeButton;
    public UITextWidget ownRankLabel;
    public UITextWidget ownValueLabel;

    public void SetVisible(bool visible)
    {
        gameObject.SetActive(visible);
    }
}
