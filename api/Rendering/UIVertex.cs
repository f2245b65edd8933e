using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One vertex of generated text (24 bytes, the engine's own layout): its
    // position, colour and texture coordinate.
    [StructLayout(LayoutKind.Sequential)]
    public struct UIVertex
    {
        public Vector3 vertexPosition;
        public Color32 vertexColour;
        public Vector2 texCoord;
    }
}
