using System.Collections.Generic;
using NexilEngine;

// Prefabs built in code and put under resource paths, where the resource
// loader (and so the window manager) finds them as the player finds those of
// its data file. Build on the inactive object that New gives (none of its
// scripts wakes while it is built), then Register it; its copies come out
// active and wake as they are made. Clear forgets every path at the end of a
// test.
internal static class TestPrefabs
{
    public static GameObject New(string name)
    {
        GameObject prefab = new GameObject(name);
        prefab.SetActive(false);
        return prefab;
    }

    // An inactive prefab carrying one component of T, which the caller sets up.
    public static T New<T>(string name) where T : Component
    {
        return New(name).AddComponent<T>();
    }

    public static void Register(string path, GameObject prefab)
    {
        TestResources.AddObject(path, prefab);
    }

    // Under the window type's own path.
    public static void RegisterWindow(EnumUIType type, GameObject prefab)
    {
        Register(UIManager.Instance.GetWindowPath(type), prefab);
    }

    public static void Clear()
    {
        TestResources.Clear();
    }
}
