using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // One of the device's displays, named by the platform's screen handle.
    // Until the engine first reports its displays the list holds one
    // placeholder display (handle zero), which is also the main display.
    public sealed class Display
    {
        public delegate void DisplaysChangedDelegate();

        internal IntPtr nativeDisplay;

        public static Display[] displayList;

        private static Display s_MainDisplay;

        public static event DisplaysChangedDelegate displaysChanged;

        static Display()
        {
            displayList = new Display[] { new Display() };
            s_MainDisplay = displayList[0];
            displaysChanged = null;
        }

        public Display()
        {
            nativeDisplay = IntPtr.Zero;
        }

        public Display(IntPtr handle)
        {
            nativeDisplay = handle;
        }

        public static Display mainDisplay
        {
            get { return s_MainDisplay; }
        }

        public int renderWidth
        {
            get
            {
                int w, h;
                GetRenderingExtImpl(nativeDisplay, out w, out h);
                return w;
            }
        }

        public int renderHeight
        {
            get
            {
                int w, h;
                GetRenderingExtImpl(nativeDisplay, out w, out h);
                return h;
            }
        }

        public int surfaceWidth
        {
            get
            {
                int w, h;
                GetSystemExtImpl(nativeDisplay, out w, out h);
                return w;
            }
        }

        public int surfaceHeight
        {
            get
            {
                int w, h;
                GetSystemExtImpl(nativeDisplay, out w, out h);
                return h;
            }
        }

        public RenderBuffer colorSurface
        {
            get
            {
                RenderBuffer color = new RenderBuffer();
                RenderBuffer depth = new RenderBuffer();
                GetRenderingBuffersImpl(nativeDisplay, ref color, ref depth);
                return color;
            }
        }

        public RenderBuffer depthSurface
        {
            get
            {
                RenderBuffer color = new RenderBuffer();
                RenderBuffer depth = new RenderBuffer();
                GetRenderingBuffersImpl(nativeDisplay, ref color, ref depth);
                return depth;
            }
        }

        public void Activate()
        {
            ActivateDisplayImpl(nativeDisplay, 0, 0, 0);
        }

        public void SetRenderingResolution(int w, int h)
        {
            SetRenderingResolutionImpl(nativeDisplay, w, h);
        }

        // The engine's report of its displays, in its order; the first becomes
        // the main display. The displays are new objects every time.
        private static void RecreateDisplayList(IntPtr[] handles)
        {
            displayList = new Display[handles.Length];
            for (int i = 0; i < handles.Length; ++i)
                displayList[i] = new Display(handles[i]);
            s_MainDisplay = displayList[0];
        }

        // The engine's announcement that the list changed.
        private static void FireDisplaysUpdated()
        {
            if (displaysChanged != null)
                displaysChanged();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetSystemExtImpl(IntPtr nativeDisplay, out int w, out int h);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetRenderingExtImpl(IntPtr nativeDisplay, out int w, out int h);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetRenderingBuffersImpl(IntPtr nativeDisplay, ref RenderBuffer color,
                                                           ref RenderBuffer depth);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetRenderingResolutionImpl(IntPtr nativeDisplay, int w, int h);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void ActivateDisplayImpl(IntPtr nativeDisplay, int width, int height,
                                                       int refreshRate);
    }
}
