using NexilEngine;

// The banner between two waves: the wave that comes against the wave count,
// under the battle's title; its tweens replay each time it is shown.
public class StageBanner : MonoBehaviour
{
    public const string PrefabPath = "Prefabs/Battle/StageBanner";
    public const string CountSeparator = "/";

    public UITextWidget titleLabel;
    public UITextWidget counterLabel;

    public void ShowWave(int wave, int waveCount, string title)
    {
        gameObject.SetActive(true);
        WindowText.SetText(counterLabel, WindowText.Number(wave) + CountSeparator + WindowText.Number(waveCount));
        WindowText.SetText(titleLabel, title ?? string.Empty);
        foreach (UITweener tween in GetComponentsInChildren<UITweener>(true))
        {
            tween.Reset();
            tween.enabled = true;
        }
    }

    public void Hide()
    {
        gameObject.SetActive(false);
    }

    // An instance of the prefab under the window's root, hidden; null (and
    // the battle goes on without it) when the prefab is missing.
    public static StageBanner Create(Transform root)
    {
        GameObject made = BattleWindowParts.Make(PrefabPath);
        StageBanner banner = made != null ? made.GetComponent<StageBanner>() : null;
        if (banner == null)
        {
            if (made != null)
                Object.DestroyImmediate(made);
            return null;
        }
        banner.Hide();
        BattleWindowParts.PlaceUnder(made.transform, root, Vector3.zero);
        return banner;
    }
}

// Placing and making the battle windows' parts.
public static class BattleWindowParts
{
    // A copy of the prefab under the path; null when it holds none.
    public static GameObject Make(string path)
    {
        Object prefab = ResourceLoader.Instance.Load(path);
        return prefab != null ? Object.Instantiate(prefab) as GameObject : null;
    }

    public static void PlaceUnder(Transform part, Transform root, Vector3 position)
    {
        if (root != null)
            part.parent = root;
        part.localPosition = position;
        part.localScale = Vector3.one;
    }
}
