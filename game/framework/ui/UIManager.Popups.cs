using System.Collections.Generic;
using NexilEngine;

// The pop-ups the manager shows over the windows: prefabs loaded by their
// paths, one of each path at a time (a new one takes the place of the one
// still shown), each standing where its prefab places it. What fills one,
// and when it goes, is its caller's: the manager only keeps them, so that
// what is on the screen can be read like its windows.
public partial class UIManager
{
    public readonly Dictionary<string, GameObject> popups = new Dictionary<string, GameObject>();

    // Null for a path that loads nothing.
    public GameObject ShowPopup(string path)
    {
        GameObject shown;
        if (popups.TryGetValue(path, out shown) && shown != null)
            NexilEngine.Object.Destroy(shown);
        popups.Remove(path);
        GameObject made = ResourceLoader.Instance.LoadGameObject(path);
        if (made != null)
            popups[path] = made;
        return made;
    }

    // The pop-up of the path while it is up; null once it has gone.
    public GameObject GetPopup(string path)
    {
        GameObject shown;
        return popups.TryGetValue(path, out shown) && shown != null ? shown : null;
    }
}
