using System.Collections.Generic;

namespace GameFramework.Benchmarks
{
    // The managed halves of the framework benchmarks: the notification
    // centre's dispatch against invoking the same handlers as one multicast
    // delegate, and the manager registry's typed lookup against a dictionary
    // lookup under a key made once.
    public static class GameFrameworkBenchmarks
    {
        private const int kObservers = 4;
        private const string kName = "Benchmark.Posted";

        private static float s_Heard;

        private class Manager : BaseObject
        {
        }

        private static void Hear(Notification notification)
        {
            s_Heard += 1f;
        }

        // Per step: one PostNotification to four observers.
        public static float PostToObservers(int count)
        {
            NotificationCenter center = NotificationCenter.Instance;
            center.RemoveAllObservers();
            for (int i = 0; i < kObservers; i++)
                center.AddObserver(kName, Hear);
            s_Heard = 0f;
            for (int i = 0; i < count; i++)
                center.PostNotification(kName, null, null);
            center.RemoveAllObservers();
            return s_Heard;
        }

        // Baseline, per step: the same notification made and handed to the
        // same four handlers as one multicast delegate.
        public static float InvokeMulticast(int count)
        {
            NotificationHandler handlers = null;
            for (int i = 0; i < kObservers; i++)
                handlers += Hear;
            s_Heard = 0f;
            for (int i = 0; i < count; i++)
                handlers(new Notification(kName, null, null));
            return s_Heard;
        }

        // Per step: one ManagerRegistry.GetManager<T> of a registered manager.
        public static float RegistryLookups(int count)
        {
            ManagerRegistry registry = ManagerRegistry.Instance;
            registry.RemoveAll();
            registry.AddManager(new Manager());
            float found = 0f;
            for (int i = 0; i < count; i++)
            {
                if (ManagerRegistry.Instance.GetManager<Manager>() != null)
                    found += 1f;
            }
            registry.RemoveAll();
            return found;
        }

        // Baseline, per step: one dictionary lookup under the key text made once.
        public static float DictionaryLookups(int count)
        {
            Dictionary<string, BaseObject> managers = new Dictionary<string, BaseObject>();
            string key = typeof(Manager).ToString();
            managers.Add(key, new Manager());
            float found = 0f;
            for (int i = 0; i < count; i++)
            {
                BaseObject manager;
                if (managers.TryGetValue(key, out manager) && manager is Manager)
                    found += 1f;
            }
            return found;
        }
    }
}
