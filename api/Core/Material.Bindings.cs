using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public partial class Material
    {
        // The default shader when none is set; setting null clears it.
        public extern Shader shader
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The queue set here, else the shader's.
        public extern int renderQueue
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Logs an error and changes nothing when the source is missing.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void CopyPropertiesFromMaterial(Material mat);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateWithShader([Writable] Material mono, Shader shader);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateWithMaterial([Writable] Material mono, Material source);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetColor(Material self, int nameID, ref Color color);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Color GetColor(int nameID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetTexture(int nameID, Texture texture);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Texture GetTexture(int nameID);

        // GetTexture(kMainTextureProperty), the name numbered by the engine.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Texture Internal_GetMainTexture();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetTextureOffset(string propertyName, out Vector2 output);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetTextureOffset(Material self, string propertyName,
                                                                  ref Vector2 offset);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetTextureScale(Material self, string propertyName,
                                                                 ref Vector2 scale);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetMatrix(Material self, int nameID, ref Matrix4x4 matrix);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFloat(int nameID, float value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetFloat(int nameID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool HasProperty(int nameID);
    }
}
