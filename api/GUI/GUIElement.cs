using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // A screen-space GUI component (a text or a texture at a place in
    // normalised screen coordinates), drawn by the GUI layers of cameras.
    public class GUIElement : Behaviour
    {
    }

    // A camera's layer of GUI elements: it draws them and finds the one under
    // a screen position.
    public sealed class GUILayer : Behaviour
    {
        // The element under the position in pixels, or null.
        public GUIElement HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern GUIElement INTERNAL_CALL_HitTest(GUILayer self, ref Vector3 screenPosition);
    }

    // A text shown at a place on the screen.
    public sealed class GUIText : GUIElement
    {
        // The text's own copy of its material (of the built-in font material
        // when it has none), made on first use and kept; null when there is
        // nothing to copy.
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }

    // An image shown at a place on the screen.
    public sealed class GUITexture : GUIElement
    {
        public Color color
        {
            get
            {
                Color value;
                INTERNAL_get_color(out value);
                return value;
            }
            set { INTERNAL_set_color(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_color(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_color(ref Color value);

        public extern Texture texture
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
