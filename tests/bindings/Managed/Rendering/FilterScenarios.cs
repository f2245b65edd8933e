using NexilEngine;

namespace RenderingScenarios
{
    // Image filters: what each OnRenderImage was handed, by the filter's kind.
    public static class FilterScenarios
    {
        static string s_Journal = "";

        public static void Record(string kind, RenderTexture source, RenderTexture destination)
        {
            s_Journal += (s_Journal.Length == 0 ? "" : " | ") + kind + " " + Name(source) + " -> " + Name(destination);
        }

        static string Name(RenderTexture texture)
        {
            return texture == null ? "<screen>" : texture.name;
        }

        public static string TakeJournal()
        {
            string journal = s_Journal;
            s_Journal = "";
            return journal;
        }
    }

    public class OpaqueFilter : MonoBehaviour
    {
        [ImageEffectOpaque]
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            FilterScenarios.Record("opaque", source, destination);
        }
    }

    public class ToLDRFilter : MonoBehaviour
    {
        [ImageEffectTransformsToLDR]
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            FilterScenarios.Record("to-ldr", source, destination);
        }
    }

    public class PlainFilter : MonoBehaviour
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            FilterScenarios.Record("plain", source, destination);
        }
    }
}
