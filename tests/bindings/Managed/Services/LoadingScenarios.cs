using System;
using Object = NexilEngine.Object;
using System.Collections;
using NexilEngine;

namespace ServiceScenarios
{
    // The script on the prefab of the resource table.
    public class SwordScript : MonoBehaviour
    {
    }

    // A script class no prefab carries.
    public class ShieldScript : MonoBehaviour
    {
    }

    public static class LoadingScenarios
    {
        private static AsyncOperation s_Operation;
        private static Object s_Kept;

        // The loaded object's class and name, or null.
        public static string Load(string path, string typeName)
        {
            Type type = typeName == null ? null : Type.GetType(typeName);
            Object loaded = typeName == "none" ? Resources.Load(path) : Resources.Load(path, type);
            return Describe(loaded);
        }

        public static string LoadWithoutType(string path)
        {
            return Probe.Catch(() => Resources.Load(path, null));
        }

        public static string Describe(Object loaded)
        {
            if (loaded == null)
                return "null";
            return loaded.GetType().Name + " " + loaded.name;
        }

        // Every live object of the type, in order, by name.
        public static string FindAll(string typeName)
        {
            Object[] found = Resources.FindObjectsOfTypeAll(Type.GetType(typeName));
            if (found == null)
                return "null";
            string[] names = new string[found.Length];
            for (int i = 0; i < found.Length; i++)
                names[i] = found[i].name;
            return found.GetType().GetElementType().Name + ": " + string.Join(", ", names);
        }

        public static string Keep(string path)
        {
            s_Kept = Resources.Load(path);
            return Describe(s_Kept);
        }

        public static string KeepAcrossLevels(Object target)
        {
            Application.DontDestroyOnLoad(target);
            return "kept";
        }

        public static string UnloadUnused()
        {
            s_Operation = Resources.UnloadUnusedAssets();
            return s_Operation == null ? "null" : "queued";
        }

        public static string LoadLevel(string how, string name, int index)
        {
            switch (how)
            {
            case "async name":
                s_Operation = Application.LoadLevelAsync(name);
                break;
            case "async index":
                s_Operation = Application.LoadLevelAsync(index);
                break;
            case "additive async name":
                s_Operation = Application.LoadLevelAdditiveAsync(name);
                break;
            case "additive async index":
                s_Operation = Application.LoadLevelAdditiveAsync(index);
                break;
            case "name":
                Application.LoadLevel(name);
                s_Operation = null;
                break;
            case "index":
                Application.LoadLevel(index);
                s_Operation = null;
                break;
            case "additive name":
                Application.LoadLevelAdditive(name);
                s_Operation = null;
                break;
            }
            return s_Operation == null ? "no operation" : "operation";
        }

        public static string OperationDone()
        {
            return s_Operation.isDone.ToString();
        }

        public static string Level()
        {
            return Probe.Join(Application.loadedLevel, Application.loadedLevelName, Application.isLoadingLevel);
        }

        public static string Streaming(string name)
        {
            return Probe.Join(Application.CanStreamedLevelBeLoaded(name), Application.GetStreamProgressForLevel(name));
        }
    }

    // Yields a level operation from a coroutine.
    public class LevelWaiter : MonoBehaviour
    {
        public static string Begin(LevelWaiter waiter, string name)
        {
            DontDestroyOnLoad(waiter.gameObject);
            waiter.StartCoroutine(waiter.Wait(name));
            return "waiting";
        }

        private IEnumerator Wait(string name)
        {
            AsyncOperation operation = Application.LoadLevelAdditiveAsync(name);
            Journal.Write("loading " + operation.isDone);
            yield return operation;
            Journal.Write("loaded " + operation.isDone + " " + Application.loadedLevelName);
        }
    }
}
