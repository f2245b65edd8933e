using NexilEngine;

// A click loads the named scene.
public class UISceneSwitchOnClick : MonoBehaviour
{
    public string sceneName;

    private void OnClick()
    {
        if (!string.IsNullOrEmpty(sceneName))
            Application.LoadLevel(sceneName);
    }
}
