using System.Collections.Generic;
using NexilEngine;

namespace GameBattle.Benchmarks
{
    // The managed half of the battle step's frame benchmark: the scene the
    // play-through's battle step shows, built as the sample data builds it
    // (the ground's floor, the first stage's three heroes and two enemies as
    // the sample's unit models at their formation places, each playing its
    // rest clip through its sprite animator, and the battle camera at the
    // formation's centre), and the switch that turns every behaviour of the
    // scene off and on again.
    public static class BattleStepFrameBenchmarks
    {
        public static readonly string[] Heroes = { "knight", "archer", "mage" };
        public static readonly string[] Enemies = { "archer", "mage" };
        private static readonly string[] kColours = { "panel", "button", "flip_3", "red_dot", "white" };

        private static readonly List<GameObject> s_Units = new List<GameObject>();
        private static readonly List<Behaviour> s_Behaviours = new List<Behaviour>();
        private static Camera s_Camera;

        public static Camera BattleCamera
        {
            get { return s_Camera; }
        }

        // An atlas of one texel a colour, so that the models' blocks take
        // their colours from it as they take them from the sample atlas.
        private static UIAtlas Atlas(PrefabBuilder build)
        {
            Texture2D texture = new Texture2D(kColours.Length, 1);
            Color[] texels = new Color[kColours.Length];
            List<UIAtlasSprite> sprites = new List<UIAtlasSprite>();
            for (int i = 0; i < kColours.Length; i++)
            {
                texels[i] = new Color(0.2f * i, 1f - 0.2f * i, 0.5f, 1f);
                sprites.Add(new UIAtlasSprite { name = kColours[i], outer = new Rect(i, 0f, 1f, 1f), inner = new Rect(i, 0f, 1f, 1f) });
            }
            texture.SetPixels(texels);
            texture.Apply();
            Material material = new Material(Shader.Find("UIKit/Transparent Colored"));
            material.mainTexture = texture;
            UIAtlas atlas = build.Root<UIAtlas>("BenchAtlas");
            atlas.spriteMaterial = material;
            atlas.spriteList = sprites;
            return atlas;
        }

        private static void AddUnit(PrefabBuilder build, string model, int side, int index)
        {
            GameObject unit = (GameObject)Object.Instantiate(SampleUnitModel.Build(build, model));
            unit.transform.position = SampleBattleLevel.PlacePosition(side, index);
            unit.transform.rotation = Quaternion.Euler(0f, side == 0 ? 180f : 0f, 0f);
            unit.GetComponent<SpriteAnimator>().PlayLoop(FightSprite.IdleClip);
            s_Units.Add(unit);
        }

        // 1 when the scene stands with every unit's rest clip playing.
        public static float Build(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            build.atlas = Atlas(build);
            GameObject floor = new GameObject(SampleBattleLevel.FloorName);
            floor.transform.position = new Vector3(0f, -SampleBattleLevel.FloorSize.y, SampleBattleLevel.SideDistance * 0.5f);
            floor.AddComponent<MeshFilter>().sharedMesh =
                SampleUnitModel.Block(SampleBattleLevel.FloorName, SampleBattleLevel.FloorSize,
                                      SampleUnitModel.Colour(build.atlas, SampleBattleLevel.FloorColour));
            floor.AddComponent<MeshRenderer>().sharedMaterial = build.atlas.spriteMaterial;
            for (int i = 0; i < Heroes.Length; i++)
                AddUnit(build, Heroes[i], 1, i);
            for (int i = 0; i < Enemies.Length; i++)
                AddUnit(build, Enemies[i], 0, i);
            GameObject eye = (GameObject)Object.Instantiate(SampleUnitModel.MainCamera(build));
            eye.transform.position = SampleBattleLevel.CentrePosition;
            eye.transform.rotation = Quaternion.LookRotation(SampleBattleLevel.CentreTarget - SampleBattleLevel.CentrePosition);
            s_Camera = eye.GetComponent<Camera>();
            foreach (GameObject unit in s_Units)
                s_Behaviours.AddRange(unit.GetComponentsInChildren<Behaviour>(true));
            foreach (GameObject unit in s_Units)
            {
                if (!unit.GetComponent<Animation>().isPlaying)
                    return 0f;
            }
            return s_Camera != null ? 1f : 0f;
        }

        // Every behaviour of the units on (1) or off (0); answers the count switched.
        public static float SetBehaviours(int on)
        {
            foreach (Behaviour behaviour in s_Behaviours)
                behaviour.enabled = on != 0;
            return s_Behaviours.Count;
        }

        // The bodies' height above their models, summed: the rest clips bob
        // them while the behaviours run and leave them where they are when off.
        public static float BodyHeights(int unused)
        {
            float sum = 0f;
            foreach (GameObject unit in s_Units)
                sum += unit.transform.Find(SampleUnitModel.BodyName).localPosition.y;
            return sum;
        }
    }
}
