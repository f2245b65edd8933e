using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the toolkit controls' benchmarks: checking one box
    // of a group of 20 (which unchecks the checked one, both announcing)
    // against 20 bool stores with a delegate call each, and opening a
    // drop-down list of 50 options against adding 50 label widgets. Each
    // method does its work `steps` times and returns a value the caller
    // checks, so that the work cannot be left out.
    public static class UIControlsBenchmarks
    {
        public const int Boxes = 20;
        public const int Options = 50;

        private static UIToggleBox[] s_Boxes;
        private static bool[] s_Flags;
        private static UIToggleBox.StateHandler s_Handler;
        private static int s_Announced;
        private static int s_Next;
        private static UIDropdownList s_List;
        private static GameObject s_Plain;

        // The group's started boxes and the list; 1 when the toolkit's shader
        // is found.
        public static float SetUp(int steps)
        {
            UIAtlas atlas = UIBenchAtlas.Make();
            if (atlas == null)
                return 0f;
            s_Handler = delegate(bool state) { s_Announced++; };

            GameObject group = new GameObject("Group");
            s_Boxes = new UIToggleBox[Boxes];
            s_Flags = new bool[Boxes];
            for (int i = 0; i < Boxes; ++i)
            {
                GameObject go = new GameObject("Box");
                go.transform.parent = group.transform;
                UIToggleBox box = go.AddComponent<UIToggleBox>();
                box.groupRoot = group.transform;
                box.initiallyChecked = i == 0;
                box.stateChanged = s_Handler;
                s_Boxes[i] = box;
            }
            // The benchmark runs no frame that would start behaviours without
            // an update: start the boxes by their message.
            for (int i = 0; i < Boxes; ++i)
                s_Boxes[i].gameObject.SendMessage("Start");

            GameObject window = new GameObject("Window");
            window.AddComponent<UIWidgetPanel>();
            UISpriteWidget button = UITools.AddSpriteWidget(window, atlas, UIBenchAtlas.White);
            s_List = button.gameObject.AddComponent<UIDropdownList>();
            s_List.atlas = atlas;
            UIBitmapFont font = new GameObject("Font").AddComponent<UIBitmapFont>();
            font.fontData.charSize = 20;
            s_List.font = font;
            s_List.backgroundSpriteName = UIBenchAtlas.White;
            s_List.highlightSpriteName = UIBenchAtlas.White;
            s_List.animated = false;
            for (int i = 0; i < Options; ++i)
                s_List.options.Add("Option " + i);
            s_Plain = new GameObject("Plain labels");
            s_Plain.AddComponent<UIWidgetPanel>();
            return 1f;
        }

        // Checks the next box; returns the announcements so far.
        public static float CheckNextBox(int steps)
        {
            for (int s = 0; s < steps; ++s)
            {
                s_Next = (s_Next + 1) % Boxes;
                s_Boxes[s_Next].isChecked = true;
            }
            return s_Announced;
        }

        // Baseline: the group's stores and announcements by hand.
        public static float StoreFlags(int steps)
        {
            for (int s = 0; s < steps; ++s)
            {
                s_Next = (s_Next + 1) % Boxes;
                for (int i = 0; i < Boxes; ++i)
                {
                    s_Flags[i] = i == s_Next;
                    s_Handler(s_Flags[i]);
                }
            }
            return s_Announced;
        }

        // Opens the list and takes it down again; returns its option labels.
        public static float OpenList(int steps)
        {
            int labels = 0;
            for (int s = 0; s < steps; ++s)
            {
                s_List.Open();
                Transform shown = s_List.transform.parent.Find(UIDropdownList.ListName);
                labels = shown.GetComponentsInChildren<UITextWidget>().Length;
                Object.DestroyImmediate(shown.gameObject);
            }
            return labels;
        }

        // Baseline: 50 label widgets added under one object, taken down again.
        public static float AddLabels(int steps)
        {
            int labels = 0;
            for (int s = 0; s < steps; ++s)
            {
                GameObject root = new GameObject("Labels");
                root.transform.parent = s_Plain.transform;
                for (int i = 0; i < Options; ++i)
                    UITools.AddWidgetChild<UITextWidget>(root);
                labels = root.transform.childCount;
                Object.DestroyImmediate(root);
            }
            return labels;
        }
    }
}
