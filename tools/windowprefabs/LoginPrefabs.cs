using NexilEngine;

// The prefabs of the log-in road: the start screen, the account windows,
// the server list with its cell and the update prompt.
public static class LoginPrefabs
{
    // Type 1: the loading bar group in the middle, the login controls (the
    // account and server lines with their buttons, the start button) below,
    // the version in the corner and the update notice over the bar.
    public static GameObject LoginWindow(PrefabBuilder build)
    {
        LoginWindow window = build.Window<LoginWindow>("LoginWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.versionLabel = build.Label(root, "Version", 260f, -600f);

        window.loginPanel = build.Child(root, "LoginPanel", 0f, -300f);
        GameObject panel = window.loginPanel;
        window.accountLabel = build.Label(panel, "Account", -60f, 120f);
        window.accountButton = build.Button(panel, "AccountButton", 200f, 120f, 120f, 50f);
        window.serverLabel = build.Label(panel, "Server", -60f, 50f);
        window.serverButton = build.Button(panel, "ServerButton", 200f, 50f, 120f, 50f);
        GameObject[] states = StateMarks.ServerStates(build, panel, -200f, 50f, StateMarks.ServerStateSize);
        window.stateMark0 = states[0];
        window.stateMark1 = states[1];
        window.stateMark2 = states[2];
        window.stateMark3 = states[3];
        window.stateMark1.SetActive(false);
        window.stateMark2.SetActive(false);
        window.stateMark3.SetActive(false);
        window.startButton = build.Button(panel, "Start", 0f, -60f, 240f, 80f);

        // Above the log-in panel's rows, clear of them.
        window.loadingGroup = build.Child(root, "Loading", 0f, 0f);
        GameObject loading = window.loadingGroup;
        window.progressBar = build.Slider(loading, "Bar", 0f, 0f, 500f);
        window.percentLabel = build.Label(loading, "Percent", 280f, 0f);
        window.progressTextLabel = build.Label(loading, "Progress", 0f, -40f);
        window.progressTextLabel2 = build.Label(loading, "ProgressAgain", 0f, 40f);
        window.tipLabel = build.Label(loading, "Tip", 0f, -80f);
        loading.SetActive(false);

        window.updateNotice = build.Label(root, "UpdateNotice", 0f, -120f).gameObject;
        window.updateNotice.SetActive(false);
        return window.gameObject;
    }

    // Type 2: account and password fields, login, register and
    // change-password buttons, the guest button and a close button.
    public static GameObject AccountLoginWindow(PrefabBuilder build)
    {
        AccountLoginWindow window = build.Window<AccountLoginWindow>("AccountLoginWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.accountInput = Input(build, root, "Account", 0f, 100f);
        window.passwordInput = Input(build, root, "Password", 0f, 30f);
        Hint(build, root, "AccountHint", global::AccountLoginWindow.AccountHintText, 100f);
        Hint(build, root, "PasswordHint", global::AccountLoginWindow.PasswordHintText, 30f);
        window.loginButton = build.Button(root, "Login", 0f, -60f, 200f, 70f);
        // One centred column. The password's button shows only for a known
        // account, the guest's only without one: they share the last place
        // (side by side under the column, the register button stood alone
        // off its left).
        window.registerButton = build.Button(root, "Register", 0f, -145f, 200f, 60f);
        window.changePasswordButton = build.Button(root, "ChangePassword", 0f, -230f, 200f, 60f);
        window.guestButton = build.Button(root, "Guest", 0f, -230f, 200f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 200f, 60f, 60f);
        return window.gameObject;
    }

    // Type 3: account, password twice and the optional entry.
    public static GameObject RegisterWindow(PrefabBuilder build)
    {
        return RegisterForm<RegisterWindow>(build, "RegisterWindow");
    }

    // The registration form, of either registration window.
    public static GameObject RegisterForm<T>(PrefabBuilder build, string name) where T : RegisterWindow
    {
        T window = build.Window<T>(name);
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.accountInput = Input(build, root, "Account", 0f, 150f);
        window.passwordInput = Input(build, root, "Password", 0f, 80f);
        window.repeatInput = Input(build, root, "Repeat", 0f, 10f);
        window.optionalInput = Input(build, root, "Optional", 0f, -60f);
        Hint(build, root, "AccountHint", global::AccountLoginWindow.AccountHintText, 150f);
        Hint(build, root, "PasswordHint", global::AccountLoginWindow.PasswordHintText, 80f);
        Hint(build, root, "RepeatHint", global::AccountLoginWindow.RepeatHintText, 10f);
        Hint(build, root, "OptionalHint", global::AccountLoginWindow.MailHintText, -60f);
        window.submitButton = build.Button(root, "Submit", 0f, -160f, 200f, 70f);
        window.closeButton = build.Button(root, "Close", 240f, 240f, 60f, 60f);
        return window.gameObject;
    }

    // Type 4: the account (read only), the current password and the new one twice.
    public static GameObject ChangePasswordWindow(PrefabBuilder build)
    {
        ChangePasswordWindow window = build.Window<ChangePasswordWindow>("ChangePasswordWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.accountInput = Input(build, root, "Account", 0f, 150f);
        window.currentInput = Input(build, root, "Current", 0f, 80f);
        window.newInput = Input(build, root, "New", 0f, 10f);
        window.repeatInput = Input(build, root, "Repeat", 0f, -60f);
        window.currentInput.masked = true;
        window.newInput.masked = true;
        window.repeatInput.masked = true;
        // Each field after what it takes: four bare fields said nothing.
        Hint(build, root, "AccountHint", global::AccountLoginWindow.AccountHintText, 150f);
        build.Label(root, "CurrentHint", HintX, 80f, "Current");
        build.Label(root, "NewHint", HintX, 10f, "New");
        Hint(build, root, "RepeatHint", global::AccountLoginWindow.RepeatHintText, -60f);
        window.submitButton = build.Button(root, "Submit", 0f, -160f, 200f, 70f);
        window.closeButton = build.Button(root, "Close", 240f, 240f, 60f, 60f);
        return window.gameObject;
    }

    public const float ShadeTouchDepth = 2f;

    // Type 6: the two headings and the scrolled panel the cells go under.
    public static GameObject ServerListWindow(PrefabBuilder build)
    {
        ServerListWindow window = build.Window<ServerListWindow>("ServerListWindow");
        GameObject root = window.rootWidget.gameObject;
        // Over the log-in window: taps beside the list reach nothing under it.
        // Its touch box stands behind the window's own buttons, so that the
        // close and the rows take their taps.
        GameObject shade = build.Button(root, "Shade", 0f, 0f, 720f, 1280f);
        shade.GetComponent<BoxCollider>().center = new Vector3(0f, 0f, ShadeTouchDepth);
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 60f, 60f);
        ScrollArea list = build.Scroll(root, "List", 0f, 0f, new Vector4(0f, 0f, 520f, 760f));
        window.panel = list.clip;
        // The two blocks' headings (without words the list was one bare
        // cell).
        window.recentTitle = build.Label(list.clip.gameObject, "RecentTitle", 0f, 0f, "Recent servers").gameObject;
        window.allTitle = build.Label(list.clip.gameObject, "AllTitle", 0f, 0f, "All servers").gameObject;
        return window.gameObject;
    }

    // A server cell 110 x 36 (the list stands them in two columns 120
    // apart): the whole cell is its button; the number, then the name, in a
    // smaller line than the windows' own, and the state's mark at the end.
    public const float ServerCellTextSize = 20f;

    public static GameObject ServerListCell(PrefabBuilder build)
    {
        ServerListCell cell = build.Root<ServerListCell>("ServerListCell");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(110f, 36f, 1f);
        cell.selectButton = root;
        cell.numberLabel = build.LeftLabel(root, "Number", -52f, 0f);
        cell.nameLabel = build.LeftLabel(root, "Name", -30f, 0f);
        foreach (UITextWidget label in new[] { cell.numberLabel, cell.nameLabel })
            label.transform.localScale = new Vector3(ServerCellTextSize, ServerCellTextSize, 1f);
        // The lamp in the cell's right end, past the name's last letter.
        GameObject[] marks = StateMarks.ServerStates(build, root, 49f, 0f, 10f);
        cell.stateMark0 = marks[0];
        cell.stateMark1 = marks[1];
        cell.stateMark2 = marks[2];
        cell.stateMark3 = marks[3];
        return root;
    }

    // Type 172: the size and the two choices.
    public static GameObject ResourceUpdateWindow(PrefabBuilder build)
    {
        ResourceUpdateWindow window = build.Window<ResourceUpdateWindow>("ResourceUpdateWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.sizeLabel = build.Label(root, "Size", 0f, 40f);
        window.confirmButton = build.Button(root, "Confirm", -120f, -80f, 180f, 70f);
        window.quitButton = build.Button(root, "Quit", 120f, -80f, 180f, 70f);
        return window.gameObject;
    }

    // A text field: a touch box with the label that shows what is typed.
    // What a field of a form is for, in the text table's words, left of the
    // field at its height.
    private const float HintX = -270f;

    private static void Hint(PrefabBuilder build, GameObject parent, string name, int textId, float y)
    {
        build.Label(parent, name, HintX, y).gameObject.AddComponent<TextIdLabel>().textId = textId;
    }

    private static UITextInput Input(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        GameObject field = build.Button(parent, name, x, y, 360f, 50f);
        UITextInput input = field.AddComponent<UITextInput>();
        input.label = build.Label(field, name + "Text", -160f, 0f);
        return input;
    }
}
