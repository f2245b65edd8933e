using System.Collections.Generic;
using NexilEngine;

// What each sample model is made of: a body standing on its feet at the
// model's origin, facing +z, with a head, two arms and two legs that turn
// about their joints, and what tells its class apart (the knight's sword,
// shield and crested helm, the archer's bow, hood and quiver, the mage's
// pointed hat and staff, the priest's long robe, halo and book). The parts
// marked for the side (a cape, the knight's shield) take the side's colour
// in a battle.
public static class SampleModelLooks
{
    public sealed class Box
    {
        public readonly Vector3 centre;
        public readonly Vector3 size;
        public readonly Color colour;

        public Box(Vector3 centre, Vector3 size, Color colour)
        {
            this.centre = centre;
            this.size = size;
            this.colour = colour;
        }
    }

    // One object of the model: its path under the model, its joint (its
    // place under its parent) and its boxes around the joint.
    public sealed class Part
    {
        public readonly string path;
        public readonly Vector3 joint;
        public readonly bool side;
        public readonly List<Box> boxes = new List<Box>();

        public Part(string path, Vector3 joint, bool side)
        {
            this.path = path;
            this.joint = joint;
            this.side = side;
        }

        public Part Add(Vector3 centre, Vector3 size, Color colour)
        {
            boxes.Add(new Box(centre, size, colour));
            return this;
        }
    }

    public static readonly Vector3 HeadJoint = new Vector3(0f, 1.45f, 0f);
    public static readonly Vector3 LeftArmJoint = new Vector3(-0.37f, 1.38f, 0f);
    public static readonly Vector3 RightArmJoint = new Vector3(0.37f, 1.38f, 0f);
    public static readonly Vector3 LeftLegJoint = new Vector3(-0.14f, 0.82f, 0f);
    public static readonly Vector3 RightLegJoint = new Vector3(0.14f, 0.82f, 0f);
    public static readonly Vector3 CapeJoint = new Vector3(0f, 1.4f, -0.18f);
    // Where effects meet the unit (its chest, in front), and its weapon hand.
    public static readonly Vector3 ChestMount = new Vector3(0f, 1.1f, 0.2f);
    public static readonly Vector3 HandMount = new Vector3(0f, -0.66f, 0.05f);
    public const string ChestMountPath = "Body/Chest";
    public const string HandMountPath = "Body/ArmR/Hand";
    public const float Height = 1.8f;

    public static readonly Color Skin = new Color(0.95f, 0.78f, 0.62f);
    public static readonly Color Dark = new Color(0.12f, 0.1f, 0.1f);
    public static readonly Color Wood = new Color(0.55f, 0.36f, 0.2f);
    public static readonly Color Steel = new Color(0.75f, 0.78f, 0.84f);
    public static readonly Color Gold = new Color(0.97f, 0.8f, 0.3f);
    // A side part's own colour, outside a battle.
    public static readonly Color Neutral = new Color(0.85f, 0.72f, 0.38f);

    // The palette of a look: its clothes, its legs and its trim.
    public sealed class Palette
    {
        public readonly Color clothes;
        public readonly Color legs;
        public readonly Color trim;

        public Palette(Color clothes, Color legs, Color trim)
        {
            this.clothes = clothes;
            this.legs = legs;
            this.trim = trim;
        }
    }

    public enum Kind
    {
        Knight,
        Archer,
        Mage,
        Priest,
    }

    public static readonly Palette KnightPalette =
        new Palette(Steel, new Color(0.45f, 0.48f, 0.56f), new Color(0.55f, 0.35f, 0.2f));
    public static readonly Palette ArcherPalette =
        new Palette(new Color(0.3f, 0.6f, 0.3f), new Color(0.45f, 0.32f, 0.2f), new Color(0.2f, 0.42f, 0.22f));
    public static readonly Palette MagePalette =
        new Palette(new Color(0.48f, 0.32f, 0.78f), new Color(0.3f, 0.2f, 0.5f), new Color(0.32f, 0.2f, 0.55f));
    public static readonly Palette PriestPalette =
        new Palette(new Color(0.93f, 0.91f, 0.86f), new Color(0.8f, 0.78f, 0.72f), Gold);

    public static Palette PaletteOf(Kind kind)
    {
        switch (kind)
        {
            case Kind.Archer:
                return ArcherPalette;
            case Kind.Mage:
                return MagePalette;
            case Kind.Priest:
                return PriestPalette;
            default:
                return KnightPalette;
        }
    }

    // The parts of a figure of the kind, in its palette.
    public static List<Part> Figure(Kind kind, Palette palette)
    {
        Part body = new Part(SampleModelClips.BodyPath, Vector3.zero, false)
            .Add(new Vector3(0f, 1.12f, 0f), new Vector3(0.56f, 0.62f, 0.32f), palette.clothes)
            .Add(new Vector3(0f, 0.84f, 0f), new Vector3(0.58f, 0.08f, 0.34f), palette.trim);
        Part head = new Part(SampleModelClips.HeadPath, HeadJoint, false)
            .Add(new Vector3(0f, 0.2f, 0f), new Vector3(0.36f, 0.38f, 0.34f), Skin)
            .Add(new Vector3(-0.08f, 0.22f, 0.175f), new Vector3(0.06f, 0.06f, 0.02f), Dark)
            .Add(new Vector3(0.08f, 0.22f, 0.175f), new Vector3(0.06f, 0.06f, 0.02f), Dark);
        Part leftArm = Limb(SampleModelClips.LeftArmPath, LeftArmJoint, palette.clothes, 0.17f, 0.62f);
        Part rightArm = Limb(SampleModelClips.RightArmPath, RightArmJoint, palette.clothes, 0.17f, 0.62f);
        Part leftLeg = Leg(SampleModelClips.LeftLegPath, LeftLegJoint, palette.legs);
        Part rightLeg = Leg(SampleModelClips.RightLegPath, RightLegJoint, palette.legs);
        Part cape = new Part(SampleModelClips.CapePath, CapeJoint, true)
            .Add(new Vector3(0f, -0.38f, -0.02f), new Vector3(0.5f, 0.76f, 0.04f), Color.white);
        List<Part> parts = new List<Part> { body, head, leftArm, rightArm, leftLeg, rightLeg, cape };
        switch (kind)
        {
            case Kind.Knight:
                // A crested helm, a sword in the right hand, a shield on the left arm.
                head.Add(new Vector3(0f, 0.33f, -0.01f), new Vector3(0.4f, 0.14f, 0.38f), Steel)
                    .Add(new Vector3(0f, 0.45f, -0.02f), new Vector3(0.06f, 0.12f, 0.3f), new Color(0.8f, 0.15f, 0.15f));
                rightArm.Add(new Vector3(0f, -0.68f, 0.05f), new Vector3(0.24f, 0.05f, 0.08f), Gold)
                        .Add(new Vector3(0f, -1.05f, 0.05f), new Vector3(0.07f, 0.72f, 0.04f), Steel);
                parts.Add(new Part(SampleModelClips.LeftArmPath + "/Shield", new Vector3(-0.12f, -0.38f, 0.06f), true)
                              .Add(Vector3.zero, new Vector3(0.06f, 0.56f, 0.46f), Color.white));
                break;
            case Kind.Archer:
                // A hood, a bow in the left hand and a quiver on the back.
                head.Add(new Vector3(0f, 0.31f, -0.03f), new Vector3(0.4f, 0.2f, 0.4f), palette.trim)
                    .Add(new Vector3(0f, 0.2f, -0.19f), new Vector3(0.3f, 0.36f, 0.06f), palette.trim);
                leftArm.Add(new Vector3(0f, -0.66f, 0.14f), new Vector3(0.05f, 1.05f, 0.06f), Wood)
                       .Add(new Vector3(0f, -0.66f, 0.06f), new Vector3(0.015f, 1f, 0.015f), Color.white);
                body.Add(new Vector3(0.14f, 1.18f, -0.22f), new Vector3(0.14f, 0.46f, 0.12f), Wood)
                    .Add(new Vector3(0.14f, 1.46f, -0.22f), new Vector3(0.12f, 0.1f, 0.1f), Color.white);
                break;
            case Kind.Mage:
                // A wide-brimmed pointed hat, a staff with a glowing orb, a robe.
                head.Add(new Vector3(0f, 0.4f, 0f), new Vector3(0.6f, 0.05f, 0.6f), palette.trim)
                    .Add(new Vector3(0f, 0.52f, 0f), new Vector3(0.34f, 0.2f, 0.34f), palette.trim)
                    .Add(new Vector3(0f, 0.7f, -0.03f), new Vector3(0.22f, 0.18f, 0.22f), palette.trim)
                    .Add(new Vector3(0f, 0.84f, -0.07f), new Vector3(0.1f, 0.14f, 0.1f), palette.trim);
                rightArm.Add(new Vector3(0f, -0.55f, 0.08f), new Vector3(0.06f, 1.5f, 0.06f), Wood)
                        .Add(new Vector3(0f, 0.24f, 0.08f), new Vector3(0.16f, 0.16f, 0.16f), new Color(0.45f, 0.92f, 1f));
                body.Add(new Vector3(0f, 0.55f, 0f), new Vector3(0.6f, 0.6f, 0.38f), palette.clothes);
                break;
            case Kind.Priest:
                // A long robe with a golden hem, a halo and a book.
                body.Add(new Vector3(0f, 0.47f, 0f), new Vector3(0.64f, 0.86f, 0.42f), palette.clothes)
                    .Add(new Vector3(0f, 0.06f, 0f), new Vector3(0.66f, 0.08f, 0.44f), Gold)
                    .Add(new Vector3(0f, 1.12f, 0.165f), new Vector3(0.12f, 0.6f, 0.02f), Gold);
                head.Add(new Vector3(0f, 0.5f, 0f), new Vector3(0.34f, 0.03f, 0.34f), Gold)
                    .Add(new Vector3(0f, 0.5f, 0f), new Vector3(0.2f, 0.035f, 0.2f), new Color(1f, 0.95f, 0.7f));
                leftArm.Add(new Vector3(0f, -0.7f, 0.12f), new Vector3(0.22f, 0.28f, 0.08f), new Color(0.6f, 0.12f, 0.15f));
                break;
        }
        return parts;
    }

    private static Part Limb(string path, Vector3 joint, Color sleeve, float width, float length)
    {
        return new Part(path, joint, false)
            .Add(new Vector3(0f, -length * 0.5f, 0f), new Vector3(width, length, width + 0.02f), sleeve)
            .Add(new Vector3(0f, -length - 0.05f, 0f), new Vector3(0.15f, 0.14f, 0.15f), Skin);
    }

    private static Part Leg(string path, Vector3 joint, Color colour)
    {
        return new Part(path, joint, false)
            .Add(new Vector3(0f, -0.4f, 0f), new Vector3(0.2f, 0.8f, 0.22f), colour)
            .Add(new Vector3(0f, -0.78f, 0.05f), new Vector3(0.21f, 0.08f, 0.32f), Dark);
    }

    // A pet: a body on four legs, a head with ears in front and a tail.
    public static List<Part> Pet(Color coat)
    {
        Color darker = coat * 0.7f;
        darker.a = 1f;
        Part body = new Part(SampleModelClips.BodyPath, Vector3.zero, false)
            .Add(new Vector3(0f, 0.5f, 0f), new Vector3(0.46f, 0.4f, 0.9f), coat)
            .Add(new Vector3(0f, 0.66f, -0.58f), new Vector3(0.1f, 0.1f, 0.3f), darker);
        for (int i = 0; i < 4; i++)
        {
            float x = i % 2 == 0 ? -0.15f : 0.15f;
            float z = i < 2 ? 0.3f : -0.3f;
            body.Add(new Vector3(x, 0.16f, z), new Vector3(0.12f, 0.32f, 0.12f), darker);
        }
        Part head = new Part(SampleModelClips.HeadPath, new Vector3(0f, 0.72f, 0.45f), false)
            .Add(new Vector3(0f, 0.05f, 0.08f), new Vector3(0.34f, 0.3f, 0.34f), coat)
            .Add(new Vector3(0f, -0.02f, 0.28f), new Vector3(0.18f, 0.14f, 0.14f), darker)
            .Add(new Vector3(-0.11f, 0.24f, 0.02f), new Vector3(0.08f, 0.14f, 0.06f), darker)
            .Add(new Vector3(0.11f, 0.24f, 0.02f), new Vector3(0.08f, 0.14f, 0.06f), darker)
            .Add(new Vector3(-0.08f, 0.08f, 0.255f), new Vector3(0.05f, 0.05f, 0.02f), Dark)
            .Add(new Vector3(0.08f, 0.08f, 0.255f), new Vector3(0.05f, 0.05f, 0.02f), Dark);
        return new List<Part> { body, head };
    }
}
