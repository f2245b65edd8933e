namespace NexilEngine
{
    // A shader asset. Scripts find shaders by name and set the values every
    // shader sees; names of properties become the engine's property IDs first.
    public sealed partial class Shader : Object
    {
        public static void SetGlobalColor(string propertyName, Color color)
        {
            SetGlobalColor(PropertyToID(propertyName), color);
        }

        public static void SetGlobalColor(int nameID, Color color)
        {
            INTERNAL_CALL_SetGlobalColor(nameID, ref color);
        }

        public static void SetGlobalFloat(string propertyName, float value)
        {
            SetGlobalFloat(PropertyToID(propertyName), value);
        }
    }
}
