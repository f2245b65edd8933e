using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class SpriteTests : EffectFixture
    {
        private const float Step = 0.1f;

        private KxSpriteAnimation Animation(string name, int columns, int rows, int playMode, bool loop)
        {
            GameObject sheet = NewObject(name);
            TestRenderers.Add(sheet, Color.white);
            KxSpriteAnimation animation = sheet.AddComponent<KxSpriteAnimation>();
            animation.columns = columns;
            animation.rows = rows;
            animation.playMode = playMode;
            animation.loop = loop;
            return animation;
        }

        // The frames shown at 10 frames per second, sampled in the middle of
        // each step: the first frame (the start) then steps of a tenth.
        private static List<int> Shown(KxSpriteAnimation animation, int steps)
        {
            List<int> shown = new List<int>();
            TestFrames.Run(Step / 2f);
            shown.Add(animation.GetShownFrame());
            for (int i = 1; i < steps; i++)
            {
                TestFrames.Run(Step);
                shown.Add(animation.GetShownFrame());
            }
            return shown;
        }

        [Test]
        public void AGridRunsItsTilesInOrder_AndWithoutLoopFinishesAtTheFifthStep()
        {
            KxSpriteAnimation animation = Animation("Sheet", 2, 2, KxSpriteAnimation.Forward, false);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3 }, Shown(animation, 4));
            Assert.AreEqual(0.4f, animation.GetDuration(), 1e-6f);
            Vector2 offset = animation.GetComponent<Renderer>().material.GetTextureOffset("_MainTex");
            Assert.AreEqual(new Vector2(0.5f, 0f), offset, "the last tile: right column, bottom row");
            TestFrames.Run(Step);
            Assert.IsFalse(animation.enabled);
            Assert.IsTrue(animation.IsEnded());
        }

        [Test]
        public void PingPong_RunsSevenStepsTheFirstTime_AndSixAfter()
        {
            KxSpriteAnimation animation = Animation("Sheet", 2, 2, KxSpriteAnimation.PingPong, true);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0 }, Shown(animation, 13));
        }

        [Test]
        public void APartialLoop_RepeatsItsFrames_ThenPlaysOn()
        {
            KxSpriteAnimation animation = Animation("Sheet", 3, 2, KxSpriteAnimation.Forward, true);
            animation.frameCount = 6;
            animation.loopStartFrame = 2;
            animation.loopFrameCount = 2;
            animation.loopTimes = 3;
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 2, 3, 2, 3, 4, 5 }, Shown(animation, 10));
        }

        [Test]
        public void ARandomFrame_IsNeverTheLast()
        {
            KxSpriteAnimation animation = Animation("Sheet", 2, 2, KxSpriteAnimation.RandomFrame, true);
            TestFrames.Run(Step);
            bool[] seen = new bool[4];
            for (int i = 0; i < 60; i++)
            {
                animation.ResetAnimation();
                seen[animation.GetShownFrame()] = true;
            }
            Assert.IsFalse(seen[3]);
            Assert.IsTrue(seen[0] && seen[1] && seen[2]);
        }

        [Test]
        public void OneFrameBackAndForth_AndAGridWithoutColumns_DoNotThrow()
        {
            KxSpriteAnimation single = Animation("Single", 1, 1, KxSpriteAnimation.PingPong, true);
            KxSpriteAnimation empty = Animation("Empty", 0, 2, KxSpriteAnimation.Forward, true);
            Assert.DoesNotThrow(delegate { Shown(single, 5); });
            Assert.AreEqual(0, single.GetShownFrame());
            Assert.DoesNotThrow(delegate { TestFrames.Run(Step, 3); });
            Assert.IsTrue(empty.enabled);
        }

        [Test]
        public void ASpeedRateOfTwo_HalvesTheFrameTimeAndTheDelay()
        {
            KxSpriteAnimation animation = Animation("Sheet", 2, 2, KxSpriteAnimation.Forward, true);
            animation.startDelay = 1f;
            animation.ApplySpeedRate(2f, true);
            Assert.AreEqual(20f, animation.framesPerSecond);
            Assert.AreEqual(0.5f, animation.startDelay);
        }

        private static KxSpriteFrame SpriteFrame(float width, float height, Rect vertexRect, Rect uv)
        {
            KxSpriteFrame frame = new KxSpriteFrame();
            frame.width = width;
            frame.height = height;
            frame.vertexRect = vertexRect;
            frame.uvRect = uv;
            return frame;
        }

        [Test]
        public void TheQuad_SpansItsFrameRect_AlignedAndTwoSidedAsAsked()
        {
            KxSpriteFrame frame = SpriteFrame(2f, 1f, new Rect(-0.5f, -0.5f, 1f, 1f), new Rect(0.25f, 0.5f, 0.25f, 0.5f));
            CollectionAssert.AreEqual(
                new[] { new Vector3(1f, 0.5f, 0f), new Vector3(1f, -0.5f, 0f), new Vector3(-1f, -0.5f, 0f),
                        new Vector3(-1f, 0.5f, 0f) },
                KxSpriteQuad.QuadVertices(1f, frame, false, 1));
            Vector3[] lowered = KxSpriteQuad.QuadVertices(1f, frame, false, 0);
            Assert.AreEqual(-0.5f, lowered[0].y);
            Assert.AreEqual(-1.5f, lowered[1].y);

            MeshFilter filter = NewObject("Quad").AddComponent<MeshFilter>();
            KxSpriteQuad.BuildQuad(filter, 1f, frame, false, 1, true);
            Assert.AreEqual(12, filter.mesh.triangles.Length);
            KxSpriteQuad.BuildQuad(filter, 1f, frame, false, 1, false);
            Assert.AreEqual(6, filter.mesh.triangles.Length);
            KxSpriteQuad.SetQuadUV(filter, frame.uvRect);
            Assert.AreEqual(new Vector2(0.5f, 1f), filter.mesh.uv[0]);
            Assert.AreEqual(new Vector2(0.25f, 0.5f), filter.mesh.uv[2]);
            Object.DestroyImmediate(filter.sharedMesh);
        }

        // A set list of entries of two frames each at 10 frames per second.
        private KxSpriteSetList SetList(GameObject host, params bool[] loops)
        {
            KxSpriteSetList list = host.AddComponent<KxSpriteSetList>();
            foreach (bool loops1 in loops)
            {
                KxSpriteSetEntry entry = list.GetEntry(list.AddEntry());
                entry.sourceName = "sheet";
                entry.frameCount = 2;
                entry.framesPerSecond = 10f;
                entry.loop = loops1;
                entry.frames = new[]
                {
                    SpriteFrame(1f, 1f, new Rect(0f, 0f, 1f, 1f), new Rect(0f, 0f, 0.5f, 1f)),
                    SpriteFrame(1f, 1f, new Rect(0f, 0f, 1f, 1f), new Rect(0.5f, 0f, 0.5f, 1f)),
                };
            }
            return list;
        }

        [Test]
        public void SequentialPlay_GivesEachEntryItsCycles_ThenFinishesOnEntryZero()
        {
            GameObject host = NewObject("Sets");
            TestRenderers.Add(host, Color.white);
            KxSpriteAnimation animation = host.AddComponent<KxSpriteAnimation>();
            animation.frameSource = KxSpriteAnimation.OwnFramesSource;
            KxSpriteSetList list = SetList(host, false, true, false);
            list.sequential = true;
            TestFrames.Run(Step / 2f);
            Assert.AreSame(animation, list.SelectAndPlay(0));

            // Two frames a cycle: one cycle, three cycles, one cycle.
            List<int> entries = new List<int>();
            for (int i = 0; i < 14 && animation.enabled; i++)
            {
                TestFrames.Run(Step);
                entries.Add(list.GetActiveIndex());
            }
            CollectionAssert.AreEqual(new[] { 0, 1, 1, 1, 1, 1, 1, 2, 2, 0 }, entries);
            Assert.IsFalse(animation.enabled, "the last entry's end selects entry 0 and the animation finishes");
            Assert.IsTrue(animation.IsEnded());
            Assert.AreEqual(4, animation.CachedMeshFilter.sharedMesh.vertexCount, "the frames are drawn on a quad");
        }

        [Test]
        public void ALoopingEntryWithoutAPartialLoop_CyclesThroughAllItsFrames()
        {
            GameObject host = NewObject("Sets");
            TestRenderers.Add(host, Color.white);
            KxSpriteAnimation animation = host.AddComponent<KxSpriteAnimation>();
            animation.frameSource = KxSpriteAnimation.OwnFramesSource;
            KxSpriteSetList list = SetList(host, true);
            TestFrames.Run(Step / 2f);
            list.SelectAndPlay(0);
            List<int> shown = new List<int>();
            for (int i = 0; i < 5; i++)
            {
                TestFrames.Run(Step);
                shown.Add(animation.GetShownFrame());
            }
            CollectionAssert.AreEqual(new[] { 1, 0, 1, 0, 1 }, shown);
            Assert.AreEqual(new Vector2(0.5f, 0f), animation.CachedMeshFilter.sharedMesh.uv[2], "frame 1's area");
        }

        [Test]
        public void AChildSpawns_WhenAFrameCrossesItsFrame_ButNotOnAWrapBelowIt()
        {
            GameObject host = NewObject("Sets");
            KxSpriteSetList list = SetList(host, true);
            KxSpriteSetEntry entry = list.GetEntry(0);
            GameObject prefab = NewObject("Flash");
            prefab.SetActive(false);
            entry.childPrefab = prefab;
            entry.childFrame = 2;
            list.AllowChildSpawning();

            list.OnFrameShown(null, 7, 1, 0);
            Assert.IsNull(list.spawnedChild, "a wrap from 7 back to 1 stays below 2");
            list.OnFrameShown(null, 7, 3, 1);
            Assert.IsNull(list.spawnedChild, "a later cycle, first cycle only");
            list.OnFrameShown(null, 7, 3, 0);
            Assert.IsNotNull(list.spawnedChild);
            Assert.AreSame(host.transform, list.spawnedChild.transform.parent);
            Assert.AreEqual(1, list.spawnedChild.transform.childCount, "its spawner made the prefab at once");

            list.effectsEnabled = false;
            GameObject first = list.spawnedChild;
            list.OnFrameShown(null, 0, 2, 0);
            Assert.AreSame(first, list.spawnedChild);
        }

        [Test]
        public void TheListEdits_SortByName_AndSelectionOutsideIsRefused()
        {
            KxSpriteSetList list = NewObject("Sets").AddComponent<KxSpriteSetList>();
            Assert.AreEqual(-1, list.IndexOf("a"));
            Assert.AreEqual(0, list.GetCount());
            list.GetEntry(list.AddEntry()).name = "b";
            list.GetEntry(list.AddEntry()).name = "a";
            list.editing = false;

            list.SortEntries();

            Assert.AreEqual("a", list.GetEntry(0).name);
            Assert.AreEqual(1, list.IndexOf("b"));
            Assert.IsFalse(list.IsReady(), "sorting marks the list as edited");
            Assert.IsNull(list.Select(2, true));
            Assert.AreEqual(0, list.GetActiveIndex());
            Assert.AreEqual(new Rect(0f, 0f, 0f, 0f), list.GetFrameRect(0, 0));
        }

        [Test]
        public void AStillQuad_TakesTheListsMaterial_AndShowsFrameZeroForAFrameBeyond()
        {
            GameObject host = NewObject("Still");
            Renderer own = TestRenderers.Add(host, Color.white);
            KxSpriteSetList list = SetList(host, false);
            list.editing = false;
            Texture2D texture = new Texture2D(2, 2);
            Material sheet = TestRenderers.NewMaterial(Color.white);
            sheet.mainTexture = texture;
            own.sharedMaterial = sheet;
            KxSpriteQuad quad = host.AddComponent<KxSpriteQuad>();
            TestFrames.Run(Frame);

            quad.SetFrame(0, 5, true);

            Assert.AreEqual(0, quad.frameIndex);
            Mesh mesh = host.GetComponent<MeshFilter>().sharedMesh;
            Assert.AreEqual(4, mesh.vertexCount);
            Assert.AreEqual(new Vector2(0.5f, 1f), mesh.uv[0], "frame 0's texture area");
            Object.DestroyImmediate(sheet);
            Object.DestroyImmediate(texture);
        }
    }
}
