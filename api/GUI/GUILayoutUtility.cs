using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngineInternal;

namespace NexilEngine
{
    // Automatic layout: one layout cache per behaviour and per window. The
    // Layout pass builds the tree of groups and entries while the GUI code
    // runs and lays it out at the end; every later event of the frame hands
    // each control back its rectangle in the order the controls asked.
    public class GUILayoutUtility
    {
        internal sealed class LayoutCache
        {
            internal GUIAutoLayoutGroup rootGroup = new GUIAutoLayoutGroup();
            internal GenericStack groupStack = new GenericStack();
            internal GUIAutoLayoutGroup freeGroups = new GUIAutoLayoutGroup();

            internal LayoutCache()
            {
                groupStack.Push(rootGroup);
            }
        }

        private static readonly Dictionary<int, LayoutCache> s_StoredLayouts = new Dictionary<int, LayoutCache>();
        private static readonly Dictionary<int, LayoutCache> s_StoredWindows = new Dictionary<int, LayoutCache>();
        internal static LayoutCache current = new LayoutCache();
        private static readonly Rect kDummyRect = new Rect(0f, 0f, 1f, 1f);
        private static GUIStyle s_SpaceStyle;

        internal static LayoutCache SelectLayoutCache(int instanceID, bool isWindow)
        {
            Dictionary<int, LayoutCache> store = isWindow ? s_StoredWindows : s_StoredLayouts;
            LayoutCache cache;
            if (!store.TryGetValue(instanceID, out cache))
            {
                cache = new LayoutCache();
                store[instanceID] = cache;
            }
            current.rootGroup = cache.rootGroup;
            current.groupStack = cache.groupStack;
            current.freeGroups = cache.freeGroups;
            return cache;
        }

        internal static void Begin(int instanceID)
        {
            BeginCache(SelectLayoutCache(instanceID, false), -1, null, null);
        }

        internal static void BeginWindowLayout(int windowID, GUIStyle style, GUILayoutOption[] options)
        {
            BeginCache(SelectLayoutCache(windowID, true), windowID, style, options);
        }

        // The Layout pass makes a new root (a window's in the window's style
        // and sizes) and a new list of free groups; every later event reads
        // the tree of the last Layout pass back.
        private static void BeginCache(LayoutCache cache, int windowID, GUIStyle windowStyle,
                                       GUILayoutOption[] options)
        {
            if (Event.current.type == EventKind.LayoutPass)
            {
                GUIAutoLayoutGroup root = new GUIAutoLayoutGroup();
                if (windowID != -1)
                {
                    root.style = windowStyle;
                    root.windowID = windowID;
                    if (options != null)
                        root.TakeLayoutOptions(options);
                }
                current.rootGroup = cache.rootGroup = root;
                current.groupStack.Clear();
                current.groupStack.Push(root);
                current.freeGroups = cache.freeGroups = new GUIAutoLayoutGroup();
            }
            else
            {
                current.rootGroup = cache.rootGroup;
                current.groupStack = cache.groupStack;
                current.freeGroups = cache.freeGroups;
            }
        }

        internal static void Layout()
        {
            GUIAutoLayoutGroup root = current.rootGroup;
            if (root.windowID == -1)
            {
                root.CalcWidth();
                root.SetHorizontal(0f, Mathf.Min(Screen.width, root.maxWidth));
                root.CalcHeight();
                root.SetVertical(0f, Mathf.Min(Screen.height, root.maxHeight));
            }
            else
            {
                LayoutOneGroup(root);
            }
            LayoutFreeGroups(current.freeGroups);
        }

        internal static void LayoutToScreen()
        {
            GUIAutoLayoutGroup root = current.rootGroup;
            root.CalcWidth();
            root.SetHorizontal(0f, Screen.width);
            root.CalcHeight();
            root.SetVertical(0f, Screen.height);
            LayoutFreeGroups(current.freeGroups);
        }

        internal static void LayoutFreeGroups(GUIAutoLayoutGroup group)
        {
            for (int i = 0; i < group.entries.Count; ++i)
                LayoutOneGroup((GUIAutoLayoutGroup)group.entries[i]);
            group.RewindCursor();
        }

        internal static void LayoutOneGroup(GUIAutoLayoutGroup g)
        {
            float minWidth = g.minWidth;
            float maxWidth = g.maxWidth;
            g.CalcWidth();
            g.SetHorizontal(g.rect.x, Mathf.Clamp(g.maxWidth, minWidth, maxWidth));
            float minHeight = g.minHeight;
            float maxHeight = g.maxHeight;
            g.CalcHeight();
            g.SetVertical(g.rect.y, Mathf.Clamp(g.maxHeight, minHeight, maxHeight));
        }

        internal static GUIAutoLayoutGroup CreateLayoutGroup(Type groupType)
        {
            if (!typeof(GUIAutoLayoutGroup).IsAssignableFrom(groupType))
                throw new ArgumentException("A layout group's type must derive from GUIAutoLayoutGroup.");
            return (GUIAutoLayoutGroup)Activator.CreateInstance(groupType);
        }

        // A group inside the current group; it becomes the current group.
        internal static GUIAutoLayoutGroup OpenLayoutGroup(GUIStyle style, GUILayoutOption[] options, Type layoutType)
        {
            return OpenGroupIn(current.rootGroup, style, options, layoutType);
        }

        internal static void CloseLayoutGroup()
        {
            current.groupStack.Pop();
            current.rootGroup = (GUIAutoLayoutGroup)current.groupStack.Peek();
        }

        // A free-standing group (a layout area), laid out on its own at its own place.
        internal static GUIAutoLayoutGroup OpenLayoutArea(GUIStyle style, Type layoutType)
        {
            return OpenGroupIn(current.freeGroups, style, null, layoutType);
        }

        // The Layout pass (and a used event) adds a new group to the parent;
        // the other events take the parent's next entry, which must be a group.
        private static GUIAutoLayoutGroup OpenGroupIn(GUIAutoLayoutGroup parent, GUIStyle style,
                                                      GUILayoutOption[] options, Type layoutType)
        {
            GUIAutoLayoutGroup group;
            EventKind kind = Event.current.type;
            if (kind == EventKind.LayoutPass || kind == EventKind.Consumed)
            {
                group = CreateLayoutGroup(layoutType);
                group.style = style;
                if (options != null)
                    group.TakeLayoutOptions(options);
                parent.Add(group);
            }
            else
            {
                group = parent.NextEntry() as GUIAutoLayoutGroup;
                if (group == null)
                    throw new ArgumentException("GUILayout: a group or area was begun where the Layout pass had a " +
                                                "control or nothing (" + kind + ").");
                group.RewindCursor();
            }
            current.groupStack.Push(group);
            current.rootGroup = group;
            return group;
        }

        // The rectangle for a control of the content in the style.
        internal static Rect RequestRect(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUIUtility.CheckOnGUI();
            return RequestRectInGUI(content, style, options);
        }

        // RequestRect for a caller that has just made the on-GUI check.
        internal static Rect RequestRectInGUI(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            switch (Event.current.type)
            {
                case EventKind.LayoutPass:
                {
                    // The style's settings read once, for the choice of entry and the entry's stretch.
                    float fixedW, fixedH;
                    int settings = style.GetLayoutSettings(out fixedW, out fixedH);
                    if ((settings & GUIStyle.kLayoutHeightFollowsWidth) != 0)
                    {
                        current.rootGroup.Add(new GUIAutoLayoutWrapEntry(style, content, options));
                    }
                    else
                    {
                        Vector2 size = style.CalcSize(content);
                        current.rootGroup.Add(new GUIAutoLayoutEntry(size.x, size.x, size.y, size.y, style, settings,
                                                                     fixedW, fixedH, options));
                    }
                    return kDummyRect;
                }
                case EventKind.Consumed:
                    return kDummyRect;
                default:
                    return current.rootGroup.NextEntry().rect;
            }
        }

        internal static Rect RequestRect(float width, float height, GUIStyle style, GUILayoutOption[] options)
        {
            switch (Event.current.type)
            {
                case EventKind.LayoutPass:
                    current.rootGroup.Add(new GUIAutoLayoutEntry(width, width, height, height, style, options));
                    return kDummyRect;
                case EventKind.Consumed:
                    return kDummyRect;
                default:
                    return current.rootGroup.NextEntry().rect;
            }
        }

        public static Rect GetRect(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            return RequestRect(content, style, options);
        }

        public static Rect GetRect(float width, float height, GUIStyle style, params GUILayoutOption[] options)
        {
            return RequestRect(width, height, style, options);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool IsSpacer(GUIStyle style)
        {
            return style != null && ReferenceEquals(style, s_SpaceStyle);
        }

        // The style that marks space entries.
        internal static GUIStyle spacerStyle
        {
            get
            {
                if (s_SpaceStyle == null)
                    s_SpaceStyle = new GUIStyle();
                s_SpaceStyle.stretchWidth = false;
                return s_SpaceStyle;
            }
        }

        internal static Rect GetWindowsBounds()
        {
            return new Rect(0f, 0f, Screen.width, Screen.height);
        }

        internal static Rect GetWindowRect(int windowID)
        {
            return Internal_GetWindowRect(windowID);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect Internal_GetWindowRect(int windowID);

        internal static void MoveWindow(int windowID, Rect r)
        {
            INTERNAL_CALL_Internal_MoveWindow(windowID, ref r);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_MoveWindow(int windowID, ref Rect r);
    }
}
