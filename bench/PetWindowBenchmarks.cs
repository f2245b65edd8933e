using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class PetWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.PetBenchmarks
{
    // The managed halves of the pet window benchmarks: a row of ten owned
    // pets built by the window (each model fitted to its frame), against the
    // same ten models only loaded under the row; and the row's move to the
    // next pet, a frame at a time.
    public static class PetWindowBenchmarks
    {
        private const int Pet = 990901;
        private const int Pets = 10;
        private static PetWindow s_Window;
        private static readonly System.Collections.Generic.List<GameObject> s_Bare =
            new System.Collections.Generic.List<GameObject>();

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                PetWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            GameObject model = build.Root("PetModel");
            model.AddComponent<BoxCollider>().size = new Vector3(1f, 2f, 1f);
            PetWindowResources.AddPrefab((PetWindows.ModelPathPrefix + Pet).ToLowerInvariant(), model);
            PetPrototype record = new PetPrototype();
            record.Id = Pet;
            record.Name = "Wolf";
            record.Star = 2;
            PrototypeManager.Instance.RecordsById[Pet] = record;
            FeatureManager479 manager = new FeatureManager479();
            manager.Start();
            FeatureManager479.SlotCount = Pets;
            manager.petLimit = Pets;
            for (int i = 0; i < Pets; i++)
            {
                PetItemData pet = new PetItemData { uid = i + 1, level = 3, flagA = true, valueE = i + 1, configRef = Pet };
                pet.Init(Pet);
                manager.UpdatePet(pet);
            }
            UIManager.Instance.OpenWindow(false, PetWindow.WindowType, new object[0]);
            s_Window = UIManager.Instance.GetWindow<PetWindow>(PetWindow.WindowType);
            return s_Window != null && s_Window.manager != null ? 1f : 0f;
        }

        // The window's own build of the row.
        public static float BuildRow(int unused)
        {
            s_Window.BuildRow();
            return Check(0);
        }

        // Baseline: the same ten models loaded under the row at their places.
        public static float LoadBare(int unused)
        {
            foreach (GameObject made in s_Bare)
                Object.DestroyImmediate(made);
            s_Bare.Clear();
            string path = PetWindows.ModelPathPrefix + Pet;
            for (int i = 0; i < Pets; i++)
            {
                GameObject made = ResourceLoader.Instance.LoadGameObject(path);
                made.transform.parent = s_Window.rowRoot.transform;
                made.transform.localPosition = PetWindow.Place(i + 1);
                s_Bare.Add(made);
            }
            return s_Bare.Count == Pets ? 1f : 0f;
        }

        // Steps to the next pet (back to the first at the end) and starts the move.
        public static float StepRow(int unused)
        {
            PetWindow.currentIndex = (PetWindow.currentIndex + 1) % Pets;
            s_Window.MoveRow();
            return 1f;
        }

        // 1 once the row stands at the current pet.
        public static float RowArrived(int unused)
        {
            return Mathf.Abs(s_Window.rowRoot.transform.localPosition.x + PetWindow.currentIndex * PetWindow.Spacing) < 0.01f
                       ? 1f
                       : 0f;
        }

        public static float Check(int unused)
        {
            return s_Window.nodes.Count == Pets && s_Window.petTable.Count == Pets ? 1f : 0f;
        }
    }
}
