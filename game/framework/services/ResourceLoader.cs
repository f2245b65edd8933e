using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;
using NexilEngine;

// The one road by which the game finds its prefabs and assets by path: the
// engine's built-in resources, asked anew on every call and logged when a
// path holds nothing. It also keeps the resource-version records of the
// downloadable asset bundles (the current and the newly downloaded list) and
// a bundle road that maps asset names to the bundle that holds them; nothing
// in the game starts that road yet, so every asset comes from the built-in
// resources. Main thread only.
public class ResourceLoader : IDownloadProgress
{
    public const string MissingResourceMessage = "No built-in resource at ";
    public const string BadVersionListMessage = "The resource-version list does not read: ";
    public const string MissingAssetMessage = " holds no asset named ";
    public const char PathSeparator = '/';
    public const char ExtensionSeparator = '.';
    public const string ProgressGap = "  ";
    public const string PercentSign = "%";

    private static ResourceLoader s_Instance;

    public readonly Dictionary<string, WWW> BundleAssets = new Dictionary<string, WWW>();
    public readonly Dictionary<int, ResourcesVersionPrototype> CurrentResourceVersions =
        new Dictionary<int, ResourcesVersionPrototype>();
    public readonly Dictionary<int, ResourcesVersionPrototype> NewResourceVersions =
        new Dictionary<int, ResourcesVersionPrototype>();
    public readonly List<ResourcesVersionPrototype> BundlesToDownload = new List<ResourcesVersionPrototype>();
    public WWW CurrentDownload;
    public int DoneCount;
    public int CurrentPercent;
    public int TotalCount;

    // How a bundle is asked of the engine's cache, and whether a fetched bundle
    // holds an asset: the engine's cached bundle request and the bundle's own
    // answer, replaced only where no bundle server or bundle exists.
    public Func<string, int, WWW> RequestBundle = WWW.LoadFromCacheOrDownload;
    public Func<WWW, string, bool> BundleHolds = DefaultBundleHolds;

    public static ResourceLoader Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new ResourceLoader();
            return s_Instance;
        }
    }

    // The asset under the path as given, of any type; null, logged, when
    // there is none.
    public NexilEngine.Object Load(string path)
    {
        NexilEngine.Object found = Resources.Load(path);
        if (found == null)
            LogUtil.Log(MissingResourceMessage + path);
        return found;
    }

    // A copy of the prefab under the path. A path that holds nothing reaches
    // the engine's instantiate, whose argument error the caller gets; a
    // resource that is not a game object is copied and gives null.
    public GameObject LoadGameObject(string path)
    {
        return NexilEngine.Object.Instantiate(Load(path)) as GameObject;
    }

    public GameObject LoadGameObjectAt(string path, Vector3 position, Quaternion rotation)
    {
        return NexilEngine.Object.Instantiate(Load(path), position, rotation) as GameObject;
    }

    public void Preload(string[] paths)
    {
        foreach (string path in paths)
            Load(path);
    }

    public void LoadCurrentResourceVersions()
    {
        ReadResourceVersions(CurrentResourceVersions);
    }

    public void LoadNewResourceVersions()
    {
        ReadResourceVersions(NewResourceVersions);
    }

    // A later entry of an id replaces the earlier; a fault stops the reading,
    // logged, and keeps the entries before it.
    private static void ReadResourceVersions(Dictionary<int, ResourcesVersionPrototype> target)
    {
        string name = ConfigVersionManager.ResourceVersionListName;
        string text = ConfigVersionManager.Instance.GetConfigText(name);
        if (string.IsNullOrEmpty(text))
        {
            LogUtil.Log(ConfigVersionManager.EmptyTableMessage + name);
            return;
        }
        try
        {
            XmlNode root = ConfigXml.TableRoot(ConfigXml.Parse(text));
            foreach (XmlNode node in root.ChildNodes)
            {
                ResourcesVersionPrototype entry = new ResourcesVersionPrototype();
                entry.Load(node);
                target[entry.Id] = entry;
            }
        }
        catch (Exception exception)
        {
            LogUtil.LogError(BadVersionListMessage + exception.Message);
        }
    }

    // Queues the new and changed bundles (a changed one leaves the current
    // set) and takes every bundle left unchanged from the engine's cache.
    public void PrepareBundles()
    {
        BundlesToDownload.Clear();
        foreach (KeyValuePair<int, ResourcesVersionPrototype> pair in NewResourceVersions)
        {
            ResourcesVersionPrototype current;
            if (CurrentResourceVersions.TryGetValue(pair.Key, out current))
            {
                if (current.Name == pair.Value.Name && current.Version == pair.Value.Version)
                    continue;
                CurrentResourceVersions.Remove(pair.Key);
            }
            BundlesToDownload.Add(pair.Value);
            TotalCount++;
        }
        foreach (ResourcesVersionPrototype entry in CurrentResourceVersions.Values)
        {
            CurrentDownload = RequestBundle(GetBundleAddress(entry), entry.Version);
            RegisterBundle(entry, CurrentDownload);
        }
    }

    public void StartBundleDownload()
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.StartCoroutine(DownloadBundles());
    }

    private static readonly object s_PollValue = 1;

    public IEnumerator DownloadBundles()
    {
        for (int i = 0; i < BundlesToDownload.Count; i++)
        {
            DoneCount++;
            ResourcesVersionPrototype entry = BundlesToDownload[i];
            if (entry == null)
                continue;
            CurrentDownload = RequestBundle(GetBundleAddress(entry), entry.Version);
            yield return CurrentDownload;
            while (!CurrentDownload.isDone)
            {
                CurrentPercent = (int)(CurrentDownload.progress * 100f);
                // A plain value, not the request: the progress is published every frame.
                yield return s_PollValue;
            }
            RegisterBundle(entry, CurrentDownload);
        }
        if (FrameworkHooks.UpdateDownloadsFinished != null)
            FrameworkHooks.UpdateDownloadsFinished();
    }

    public void ResetProgress()
    {
        DoneCount = 0;
        CurrentPercent = 0;
        TotalCount = 0;
    }

    public string GetProgressText()
    {
        return DoneCount.ToString(CultureInfo.InvariantCulture) + PathSeparator +
               TotalCount.ToString(CultureInfo.InvariantCulture) + ProgressGap +
               CurrentPercent.ToString(CultureInfo.InvariantCulture) + PercentSign;
    }

    // The resource server's base address, the folder, the name and the extension.
    public static string GetBundleAddress(ResourcesVersionPrototype entry)
    {
        return ServerConfig.Instance.BuildAddress(1) + entry.Folder + PathSeparator + entry.Name + ExtensionSeparator +
               entry.Extension;
    }

    private static bool DefaultBundleHolds(WWW request, string asset)
    {
        AssetBundle bundle = request != null ? request.assetBundle : null;
        return bundle != null && bundle.Contains(asset);
    }

    // Maps each listed asset the bundle holds to its request (a name mapped
    // before now names this bundle), or the bundle's own name when the entry
    // lists none; a listed asset the bundle lacks is logged and skipped.
    public void RegisterBundle(ResourcesVersionPrototype entry, WWW request)
    {
        if (entry.AssetNames == null)
        {
            BundleAssets[entry.Name] = request;
            return;
        }
        foreach (string asset in entry.AssetNames.Split(','))
        {
            if (BundleHolds(request, asset))
                BundleAssets[asset] = request;
            else
                LogUtil.LogError(entry.Name + MissingAssetMessage + asset);
        }
    }
}
