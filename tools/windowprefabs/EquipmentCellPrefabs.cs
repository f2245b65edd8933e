using NexilEngine;

// The rows of the equipment windows: the choice row, the bag's piece and
// shard rows, the sale's ticked piece and shard rows, and the banner the
// reward sequence shows a strengthening level with.
public static class EquipmentCellPrefabs
{
    public const float RowWidth = 600f;
    // Rows placed by a window are 98 apart: their touch box is a little less.
    public const float RowHeight = 98f;
    public const int AttributeRows = 2;

    private static void Box(PrefabBuilder build, GameObject row)
    {
        BoxCollider box = row.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, 90f, 1f);
        // A row is read on its plate; its own buttons keep their faces.
        build.RowPlate(row);
    }

    // Beside a piece's icon, three lines from its left: the name; the grade
    // and the number after their captions (two bare numbers beside the name
    // said nothing); who wears it.
    private static void Head(PrefabBuilder build, GameObject root, out UITextWidget name, out UITextWidget grade,
                             out UITextWidget number, out UITextWidget wearer)
    {
        name = build.LeftLabel(root, "Name", HeadX, 30f);
        TextLabels.RightCaption(build, root, "GradeCaption", HeadGradeX - SelectCaptionGap, -2f,
                                global::PetSkillPanel.GradeCaptionText);
        grade = build.LeftLabel(root, "Grade", HeadGradeX, -2f);
        build.RightLabel(root, "NumberCaption", HeadNumberX - SelectCaptionGap, -2f, "No.");
        number = build.LeftLabel(root, "Number", HeadNumberX, -2f);
        wearer = build.LeftLabel(root, "Wearer", HeadX, -34f);
    }

    private const float HeadX = -195f;
    private const float HeadGradeX = -117f;
    private const float HeadNumberX = -40f;

    // Two rows of a name and a value, one under the other, clear of the
    // grade and count beside the name and of the row's buttons: the name
    // ends where its value starts, a little smaller than the row's lines
    // (centred on their places, "Defence" ran into its value and the value
    // under the Enhance button).
    private static void Attributes(PrefabBuilder build, GameObject root, out GameObject[] rows,
                                   out UITextWidget[] names, out UITextWidget[] values)
    {
        rows = new GameObject[AttributeRows];
        names = new UITextWidget[AttributeRows];
        values = new UITextWidget[AttributeRows];
        for (int i = 0; i < AttributeRows; i++)
        {
            rows[i] = build.Child(root, "Attribute" + i, 40f, 10f - 25f * i);
            names[i] = Sized(build.RightLabel(rows[i], "Name", AttributeValueX - AttributeGap, 0f, string.Empty));
            values[i] = Sized(build.LeftLabel(rows[i], "Value", AttributeValueX, 0f));
        }
    }

    private const float AttributeValueX = 40f;
    private const float AttributeGap = 8f;
    private const float AttributeSize = 22f;

    private static UITextWidget Sized(UITextWidget label)
    {
        label.transform.localScale = new Vector3(AttributeSize, AttributeSize, 1f);
        return label;
    }

    public static GameObject EquipChoiceCell(PrefabBuilder build)
    {
        EquipChoiceCell cell = build.Cell<EquipChoiceCell>("EquipChoiceCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.infoButton = build.Button(root, "Info", -250f, 0f, 90f, 90f);
        cell.levelLabel = build.Label(root, "Level", -250f, -28f);
        Head(build, root, out cell.nameLabel, out cell.gradeLabel, out cell.numberLabel, out cell.wearerLabel);
        cell.suitMark = HeroPrefabs.Hidden(build.Sprite(root, "Set", -220f, 30f).gameObject).transform;
        Attributes(build, root, out cell.attributeRows, out cell.attributeNames, out cell.attributeValues);
        cell.equipButton = build.Button(root, "Equip", 240f, 0f, 100f, 60f);
        return root;
    }

    public static GameObject EquipBagCell(PrefabBuilder build)
    {
        EquipBagCell cell = build.Cell<EquipBagCell>("EquipBagCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.greyedIconSprite = build.Sprite(root, "Greyed", -250f, 0f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        cell.levelLabel = build.Label(root, "Level", -250f, -28f);
        Head(build, root, out cell.nameLabel, out cell.gradeLabel, out cell.numberLabel, out cell.wearerLabel);
        cell.suitMark = HeroPrefabs.Hidden(build.Sprite(root, "Set", -220f, 30f).gameObject).transform;
        cell.newMark = HeroPrefabs.Hidden(build.Sprite(root, "New", -280f, 30f).gameObject).transform;
        Attributes(build, root, out cell.attributeRows, out cell.attributeNames, out cell.attributeValues);
        cell.strengthenButton = build.Button(root, "Strengthen", 160f, 0f, 80f, 60f);
        cell.refineButton = build.Button(root, "Refine", 250f, 0f, 80f, 60f);
        return root;
    }

    public static GameObject EquipShardCell(PrefabBuilder build)
    {
        EquipShardCell cell = build.Cell<EquipShardCell>("EquipShardCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        cell.nameLabel = build.Label(root, "Name", -140f, 25f);
        cell.countLabel = build.Label(root, "Count", -250f, -35f);
        cell.descriptionLabel = build.Label(root, "Description", -180f, -20f);
        cell.targetSprite = build.Sprite(root, "Target", 60f, 0f);
        cell.shortageObject = HeroPrefabs.Hidden(build.Sprite(root, "Short", 160f, 0f).gameObject).transform;
        cell.composeButton = build.Button(root, "Compose", 160f, 0f, 80f, 60f);
        cell.sourceButton = build.Button(root, "Source", 250f, 0f, 80f, 60f);
        return root;
    }

    // The selection row's lines, 28 apart about the row's middle, start
    // right of the icon; an attribute's value stands 180 after its name's
    // start, past the longest name ("Magic defence").
    public const float SelectTextX = -195f;
    public const float SelectLineStep = 28f;
    public const float SelectValueX = 180f;

    public const float SaleCoinSize = 26f;
    public const float SelectGradeX = 100f;
    public const float SelectNumberX = 180f;
    public const float SelectCaptionGap = 8f;

    public static GameObject EquipSelectCell(PrefabBuilder build)
    {
        EquipSelectCell cell = build.Cell<EquipSelectCell>("EquipSelectCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.greyedIconSprite = build.Sprite(root, "Greyed", -250f, 0f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        cell.levelLabel = build.Label(root, "Level", -250f, -28f);
        // Three lines beside the icon: the name with the grade and number
        // at the line's end, then each attribute on a line of its own, its
        // value in a column after the longest name.
        cell.nameLabel = DrawPrefabs.LeftLabel(build, root, "Name", SelectTextX, SelectLineStep);
        // The grade and the number after their captions (two bare numbers
        // there said nothing).
        TextLabels.RightCaption(build, root, "GradeCaption", SelectGradeX - SelectCaptionGap, SelectLineStep,
                                global::PetSkillPanel.GradeCaptionText);
        cell.gradeLabel = build.LeftLabel(root, "Grade", SelectGradeX, SelectLineStep);
        build.RightLabel(root, "NumberCaption", SelectNumberX - SelectCaptionGap, SelectLineStep, "No.");
        cell.numberLabel = build.LeftLabel(root, "Number", SelectNumberX, SelectLineStep);
        cell.attributeRows = new GameObject[AttributeRows];
        cell.attributeNames = new UITextWidget[AttributeRows];
        cell.attributeValues = new UITextWidget[AttributeRows];
        for (int i = 0; i < AttributeRows; i++)
        {
            cell.attributeRows[i] = build.Child(root, "Attribute" + i, SelectTextX, -SelectLineStep * i);
            cell.attributeNames[i] = DrawPrefabs.LeftLabel(build, cell.attributeRows[i], "Name", 0f, 0f);
            cell.attributeValues[i] = DrawPrefabs.LeftLabel(build, cell.attributeRows[i], "Value", SelectValueX, 0f);
        }
        // What the piece sells for, after its coin.
        GameObject sale = build.Child(root, "Sale", 185f, 0f);
        cell.saleValueObject = HeroPrefabs.Hidden(sale).transform;
        ItemPrefabs.CurrencyMark(build, sale, "Coin", -45f, 0f, PlayerAttributeStore.Coins, SaleCoinSize);
        cell.saleValueLabel = build.LeftLabel(sale, "Value", -27f, 0f);
        cell.checkButton = build.Button(root, "Row", 0f, 0f, RowWidth, 90f);
        cell.checkBox = Tick(build, root);
        return root;
    }

    public static GameObject ShardSelectCell(PrefabBuilder build)
    {
        ShardSelectCell cell = build.Cell<ShardSelectCell>("ShardSelectCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        cell.nameLabel = build.Label(root, "Name", -140f, 25f);
        cell.countLabel = build.Label(root, "Count", -250f, -35f);
        cell.descriptionLabel = build.Label(root, "Description", -180f, -20f);
        cell.saleValueLabel = build.Label(root, "Value", 130f, 0f);
        cell.targetSprite = build.Sprite(root, "Target", 60f, 0f);
        cell.checkBox = Tick(build, root);
        return root;
    }

    private static UIToggleBox Tick(PrefabBuilder build, GameObject root)
    {
        UIToggleBox tick = build.Toggle(root, "Tick", 250f, 0f, false);
        tick.checkMark = build.Sprite(tick.gameObject, "Mark", 0f, 0f, ItemPrefabs.TickSprite);
        return tick;
    }

    // The banner a reward sequence shows a number with.
    public static GameObject RewardBanner(PrefabBuilder build)
    {
        UIFontSpriteEffect banner = build.Root<UIFontSpriteEffect>("FontSpriteEffect");
        GameObject root = banner.gameObject;
        banner.root = root.transform;
        banner.sprite = build.Sprite(root, "Sprite", 0f, 0f);
        banner.label = build.Label(root, "Label", 0f, 0f);
        return root;
    }
}
