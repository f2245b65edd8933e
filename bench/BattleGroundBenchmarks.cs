using NexilEngine;

namespace GameBattle.Benchmarks
{
    // The spinning battle ground's frame against the same turn and recycle
    // made directly on the transforms: 8 pieces of 45 degrees each under a
    // root turning 90 degrees a second, so a piece is recycled every half
    // second of frames.
    public static class BattleGroundBenchmarks
    {
        public const int Segments = 8;
        public const float FrameTime = 1f / 60f;
        private static readonly Vector3 s_SpinRate = new Vector3(0f, 90f, 0f);

        private static BattleGround s_Ground;
        private static Transform s_PlainRoot;
        private static Transform[] s_PlainPieces;
        private static float s_PlainSpin;
        private static int s_PlainSegment;
        private static int s_PlainPiece;
        private static int s_GroundRecycles;
        private static int s_PlainRecycles;

        private static GameObject Root(string name, out GameObject[] pieces)
        {
            GameObject root = new GameObject(name);
            pieces = new GameObject[Segments];
            for (int i = 0; i < Segments; i++)
            {
                pieces[i] = new GameObject("Piece" + i);
                pieces[i].transform.parent = root.transform;
                pieces[i].transform.localRotation = Quaternion.Euler(0f, i * 45f, 0f);
            }
            return root;
        }

        public static float SetUp(int unused)
        {
            GameObject[] pieces;
            GameObject root = Root("SpinningGround", out pieces);
            s_Ground = new GameObject("BattleGround").AddComponent<BattleGround>();
            s_Ground.root = root;
            s_Ground.pieces = pieces;
            s_Ground.spinning = true;
            s_Ground.segmentCount = Segments;
            s_Ground.segmentAngles = new Vector3[Segments];
            for (int i = 0; i < Segments; i++)
                s_Ground.segmentAngles[i] = new Vector3(0f, 45f, 0f);
            s_Ground.spinRate = s_SpinRate;

            GameObject[] plain;
            s_PlainRoot = Root("PlainGround", out plain).transform;
            s_PlainPieces = new Transform[Segments];
            for (int i = 0; i < Segments; i++)
                s_PlainPieces[i] = plain[i].transform;
            return s_Ground != null ? 1f : 0f;
        }

        public static float GroundFrames(int steps)
        {
            for (int i = 0; i < steps; i++)
            {
                int before = s_Ground.pieceIndex;
                s_Ground.UpdateGround(FrameTime);
                if (s_Ground.pieceIndex != before)
                    s_GroundRecycles++;
            }
            return steps;
        }

        // Baseline: the root turned by the frame's step, and the piece behind
        // turned once past the segment's middle, with the one angle kept.
        public static float PlainFrames(int steps)
        {
            Vector3 step = s_SpinRate * FrameTime;
            Vector3 whole = new Vector3(0f, 45f * Segments, 0f);
            for (int i = 0; i < steps; i++)
            {
                s_PlainRoot.Rotate(step, Space.Self);
                s_PlainSpin += step.y;
                if (s_PlainSpin <= 45f)
                    continue;
                s_PlainPieces[s_PlainPiece].Rotate(-whole, Space.Self);
                s_PlainPiece = (s_PlainPiece + 1) % Segments;
                s_PlainSegment = (s_PlainSegment + 1) % Segments;
                s_PlainSpin = 0f;
                s_PlainRecycles++;
            }
            return steps;
        }

        // Both kept recycling: a piece about every 30 frames, wrapping.
        public static float CheckGround(int unused)
        {
            return s_GroundRecycles > 0 && s_Ground.pieceIndex >= 0 && s_Ground.pieceIndex < Segments &&
                   s_Ground.pointNumber == s_Ground.pieceIndex ? 1f : 0f;
        }

        public static float CheckPlain(int unused)
        {
            return s_PlainRecycles > 0 && s_PlainPiece == s_PlainSegment ? 1f : 0f;
        }
    }
}
