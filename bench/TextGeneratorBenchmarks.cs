using NexilEngine;

namespace TextGeneratorBenchmarks
{
    // The script text generator over a static font built in code: a populate
    // of 200 characters that repeats the last request (skipped) against one
    // that lays it out again; the copy of 800 vertices into a managed array
    // against Array.Copy of as many; and reading 800 elements through a
    // buffer list's indexer against a plain array.
    public static class Loops
    {
        const int kCharacters = 200;
        const int kVertices = 800;

        static TextGenerator s_Generator;
        static TextGenerationSettings s_Settings;
        static string s_Text;
        static UIVertex[] s_Verts;
        static UIVertex[] s_Source;
        static BufferList<float> s_List;
        static float[] s_Array;

        public static void Prepare(Font font)
        {
            char[] characters = new char[kCharacters];
            for (int i = 0; i < kCharacters; ++i)
                characters[i] = (char)('a' + i % 26);
            s_Text = new string(characters);
            s_Settings = new TextGenerationSettings();
            s_Settings.textFont = font;
            s_Settings.textColour = Color.white;
            s_Settings.boxExtents = new Vector2(100000f, 100f);
            s_Generator = new TextGenerator(kCharacters);
            s_Generator.Populate(s_Text, s_Settings);
            s_Verts = new UIVertex[kVertices];
            s_Source = new UIVertex[kVertices];
            s_List = new BufferList<float>(kVertices);
            s_List.Resize(kVertices);
            s_Array = new float[kVertices];
            for (int i = 0; i < kVertices; ++i)
            {
                s_List.items[i] = i;
                s_Array[i] = i;
            }
        }

        // Each runs steps times and answers how many did their work.
        public static float SkippedPopulates(int steps)
        {
            for (int i = 0; i < steps; ++i)
                s_Generator.Populate(s_Text, s_Settings);
            return s_Generator.vertexCount > kVertices ? steps : 0;
        }

        public static float RepeatedPopulates(int steps)
        {
            for (int i = 0; i < steps; ++i)
            {
                s_Generator.Invalidate();
                s_Generator.Populate(s_Text, s_Settings);
            }
            return s_Generator.vertexCount > kVertices ? steps : 0;
        }

        public static float VertexCopies(int steps)
        {
            int copied = 0;
            for (int i = 0; i < steps; ++i)
                copied += s_Generator.GetVerts(s_Verts) == kVertices ? 1 : 0;
            return copied;
        }

        public static float ArrayCopies(int steps)
        {
            for (int i = 0; i < steps; ++i)
                System.Array.Copy(s_Source, s_Verts, kVertices);
            return steps;
        }

        public static float ListReads(int steps)
        {
            float sum = 0f;
            for (int i = 0; i < steps; ++i)
                for (int j = 0; j < kVertices; ++j)
                    sum += s_List[j];
            return sum > 0f ? steps : 0;
        }

        public static float ArrayReads(int steps)
        {
            float sum = 0f;
            for (int i = 0; i < steps; ++i)
                for (int j = 0; j < kVertices; ++j)
                    sum += s_Array[j];
            return sum > 0f ? steps : 0;
        }
    }
}
