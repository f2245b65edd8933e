// Authors the sample Data folder's levels: "mainData" with the global managers
// the player reads at start-up and the game's first scene, whose "MainGame"
// carries the game's main behaviour, the atlas helper and the sample script
// and, as its children, the sample view (a camera, a light and three textured
// cubes) and the UI camera, which stay on screen through the levels that follow;
// "level0", the start-up loading scene with the start-up loader; "level1",
// the login scene; "level3", the town, with its navigation mesh and
// settings; the build settings list "level2", "level4" and "level5" too, the
// loading level scene changes pass through (the loading screen's prefab), the
// toolkit's sample level and the sample stages' battle level that
// nexil_sampleresources writes; "level6", the hero draw scene, whose scene
// object sets up the draw stage and window; "level7", the role-creation
// scene, whose scene object opens the role window; "level8", the offer
// scene, and "level9", the battle's test level, which nexil_sampleresources
// writes. So the player starts the
// game: the main behaviour opens
// the start-up scene, whose loader runs the start-up and opens the login
// scene, whose scene opens the log-in window; entering the game passes the
// loading level into the town, whose scene opens the main city. With
// "-resources <table>" the resource table of "mainData" names the objects of
// "resources.assets" (the window prefabs and configuration tables that
// nexil_sampleresources wrote, and listed in the table).
//
// Tests author variants: a "mainData" whose "MainGame" carries only another
// script class, from another assembly of the Managed folder, optionally with a
// tint shader that scripts find by name, with the sample view or with a camera
// whose GUI layer draws a GUI texture and a GUI text; or the game's
// levels with another script on the start-up scene's object (beside the
// loader) or on the login scene's object; or, with "-battle-test", the
// game's levels whose "MainGame" carries the test variant of the main
// behaviour (which starts straight into the battle's test level) and
// another script beside it.

#include "tools/sampledata/DefaultResources.h"
#include "tools/sampledata/CanvasView.h"
#include "tools/sampledata/GUIElementsView.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/SampleAnimator.h"
#include "tools/sampledata/SampleNavigation.h"
#include "tools/sampledata/SampleTerrain.h"
#include "tools/sampledata/SampleResourceTable.h"
#include "tools/sampledata/SampleUI.h"
#include "tools/sampledata/SampleView.h"

#include "Runtime/Loading/ResourceManager.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameRunningState.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTool = "sample data";
constexpr const char* kSampleAssembly = "SampleScripts.dll";
constexpr const char* kSampleNamespace = "NexilSample";
constexpr const char* kSampleClass = "SampleBehaviour";
// The sample cube's script that hears its spin clip's event.
constexpr const char* kSpinListenerClass = "SampleSpinListener";
// The sample cube's script audio filter.
constexpr const char* kChimeFilterClass = "SampleChimeFilter";
constexpr const char* kSampleScenePath = "Assets/Sample.scene";
constexpr const char* kMainGameName = "MainGame";

constexpr const char* kFirstpassAssembly = "Assembly-CSharp-firstpass.dll";
constexpr const char* kGameAssembly = "Assembly-CSharp.dll";
// The road runner's probe of the screen, which the player's play-through
// calls; loaded with the game's assemblies so that its classes are found.
constexpr const char* kRoadsAssembly = "NexilRoads.dll";
constexpr const char* kStartupScriptOption = "-startup";
constexpr const char* kLoginScriptOption = "-login";
constexpr const char* kBattleTestOption = "-battle-test";
// The main behaviour of the game, and of its test variant, which starts
// straight into the battle's test level.
constexpr const char* kMainBehaviourClass = "GameMain";
constexpr const char* kBattleTestMainClass = "GameMainVariantB";
constexpr const char* kTintShaderOption = "-tint-shader";
constexpr const char* kSampleViewOption = "-sample-view";
constexpr const char* kGUIElementsOption = "-gui-elements";
constexpr const char* kCanvasViewOption = "-canvas-view";
constexpr const char* kResourcesOption = "-resources";
// Draws in the main colour of its material, with the model-view-projection
// matrix the engine sets, in the OpenGL ES program dialect.
constexpr const char* kTintShaderName = "Nexil/Tint";
constexpr const char* kTintShaderText = R"(Shader "Nexil/Tint" {
    Properties { _Color ("Main Color", Color) = (1, 1, 1, 1) }
    SubShader { Pass { ZWrite On Cull Off Program "vp" { SubProgram { "!!GLES
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } } } }
})";
// The game's scenes by the names its scene registry gives them.
const std::vector<std::string> kGameScenePaths = {"Assets/Scenes/Scene1.scene", "Assets/Scenes/Startup.scene",
                                                  "Assets/Scenes/Login.scene", "Assets/Scenes/Loading.scene",
                                                  "Assets/Scenes/Town.scene",
                                                  // "level4" and "level5", which nexil_sampleresources
                                                  // writes (as it writes "level2"); the battle level is
                                                  // named after the sample stages' scene parameter.
                                                  "Assets/Scenes/ToolkitSamples.scene", "Assets/Scenes/10001.scene",
                                                  // "level6", the hero draw scene.
                                                  "Assets/Scenes/Arena.scene",
                                                  // "level7", the role-creation scene (scene 9).
                                                  "Assets/Scenes/WorldBoss.scene",
                                                  // "level8", the offer scene (scene 14), which
                                                  // nexil_sampleresources writes.
                                                  "Assets/Scenes/Guild.scene",
                                                  // "level9", the battle's test level, which
                                                  // nexil_sampleresources writes.
                                                  "Assets/Scenes/BattleTest.scene",
                                                  // "level10", the fights of the game's own
                                                  // scenes (the arena's, the events'): a copy
                                                  // of the stages' battle level.
                                                  "Assets/Scenes/Battle.scene"};
constexpr const char* kStartupRootName = "Startup";
constexpr const char* kLoginRootName = "Login";
constexpr const char* kTownRootName = "Town";
// The hero draw scene's level: its scene object sets up the draw stage and window.
constexpr const char* kDrawRootName = "Arena";
// The role-creation scene's level: a new account creates its role there.
constexpr const char* kRoleRootName = "WorldBoss";

struct ScriptClass
{
    std::string assembly;
    std::string nameSpace;
    std::string className;
};

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The main behaviour as the start-up scene sets it: the debug log on (the
// start-up's steps are logged) and the native callback receiver added at
// wake-up; every other stored field as the class initializes it. The test
// variant, which plays a battle by hand without logging in, takes no
// callbacks of the platform (coming to the foreground would log it in).
bool MainBehaviourFields(const char* mainClass, ScriptFieldBytes& fields)
{
    const bool callbacks = std::strcmp(mainClass, kBattleTestMainClass) != 0;
    return ScriptFieldBytes::FromClass(kTool, kGameAssembly, "", mainClass,
                                       {ScriptFieldValue::Bool("debugLog", true),
                                        ScriptFieldValue::Bool("addComponent", callbacks)},
                                       fields);
}

// The start-up loader as the sample's start-up scene sets it: every stored
// field as the class initializes it (no progress bar and no progress number,
// so it shows nothing).
bool StartupLoaderFields(ScriptFieldBytes& fields)
{
    return ScriptFieldBytes::FromClass(kTool, kGameAssembly, "", "StartupLoader", {}, fields);
}

// A level file of one root object that carries the scripts; the first
// script's behaviour gets the field values, when there are any. `addScene`
// adds the level's own assets and settings, when given.
bool WriteLevel(const std::string& path, const char* rootName, const std::vector<const ScriptClass*>& scripts,
                const ScriptFieldBytes* firstFields = nullptr, void (*addScene)(std::vector<Object*>&) = nullptr)
{
    std::vector<Object*> objects;
    if (addScene != nullptr)
        addScene(objects);
    GameObject* root = AddGameObject(objects, rootName);
    std::map<const Object*, ScriptFieldBytes> fields;
    for (const ScriptClass* script : scripts)
    {
        if (script == nullptr)
            continue;
        MonoBehaviour& behaviour =
            AttachScript(*root, *AddScript(objects, script->assembly, script->nameSpace, script->className));
        if (firstFields != nullptr && script == scripts.front())
            fields[&behaviour] = *firstFields;
    }
    AppendComponents(*root, objects);
    return WritePlayerData(kTool, objects, path.c_str(), fields);
}

// "mainData"'s resource table: each path of the table names its object in
// the resource file, through a stand-in that only the reference is written for.
void AddResources(std::vector<Object*>& objects, const SampleResourceTable& table,
                  std::vector<ExternalObject>& externals)
{
    ResourceManager* resources = nullptr;
    for (Object* object : objects)
    {
        if (auto* found = dynamic_cast<ResourceManager*>(object))
            resources = found;
    }
    for (const SampleResourceTable::Entry& entry : table.entries)
    {
        Object* standIn = ProduceByClassName("TextAsset");
        // The table is looked up in lower case.
        std::string path = entry.path;
        std::transform(path.begin(), path.end(), path.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        resources->AddResource(path, standIn);
        externals.push_back({standIn, SampleResourceTable::kFileName, entry.pathID});
    }
}

// The atlas helper's fields: the atlases and fonts the resource table lists
// for it, through stand-ins for the objects of the resource file (none
// without a table).
bool AtlasHelperFields(const SampleResourceTable* resources, std::vector<ExternalObject>& externals,
                       ScriptFieldBytes& fields)
{
    std::vector<const Object*> atlases;
    std::vector<const Object*> fonts;
    SerializedFileWriter references;
    if (resources != nullptr)
    {
        // The resource file is the data's one external file, as
        // WritePlayerData numbers them.
        references.AddExternal(SampleResourceTable::kFileName);
        for (const auto& [list, pathIDs] : {std::pair{&atlases, &resources->helperAtlases},
                                            std::pair{&fonts, &resources->helperFonts}})
        {
            for (const int64_t pathID : *pathIDs)
            {
                Object* standIn = ProduceByClassName("TextAsset");
                externals.push_back({standIn, SampleResourceTable::kFileName, pathID});
                references.AddReference(standIn->GetInstanceID(), 1, SInt32(pathID));
                list->push_back(standIn);
            }
        }
    }
    return ScriptFieldBytes::FromClass(kTool, kGameAssembly, "", "AtlasHelper",
                                       {ScriptFieldValue::Objects("atlases", atlases),
                                        ScriptFieldValue::Objects("fonts", fonts)},
                                       fields, &references);
}

// The game's levels; a test script (with its assembly) goes on the start-up
// or the login scene's object, or, in the test variant (whose main behaviour
// starts straight into the battle's test level), beside the main behaviour.
// The table names the resources, when given.
bool WriteGameLevels(const std::string& mainData, const ScriptClass* startupScript, const ScriptClass* loginScript,
                     const SampleResourceTable* resources, const ScriptClass* battleTestScript = nullptr,
                     bool battleTest = false)
{
    const char* mainClass = battleTest ? kBattleTestMainClass : kMainBehaviourClass;
    std::vector<std::string> assemblies{kSampleAssembly, kFirstpassAssembly, kGameAssembly, kRoadsAssembly};
    for (const ScriptClass* script : {startupScript, loginScript, battleTestScript})
    {
        if (script != nullptr)
            assemblies.push_back(script->assembly);
    }
    ScriptFieldBytes mainFields;
    ScriptFieldBytes loaderFields;
    ScriptFieldBytes atlasFields;
    ScriptFieldBytes shakerFields;
    if (!MainBehaviourFields(mainClass, mainFields) || !StartupLoaderFields(loaderFields) ||
        !ScriptFieldBytes::FromClass(kTool, kGameAssembly, "", "CameraShaker", {}, shakerFields))
        return false;
    std::vector<Object*> objects;
    if (!AddGlobalManagers(kTool, objects, assemblies, kGameScenePaths))
        return false;
    std::vector<ExternalObject> externals;
    if (resources != nullptr)
        AddResources(objects, *resources, externals);
    if (!AtlasHelperFields(resources, externals, atlasFields))
        return false;
    MonoScript* mainScript = AddScript(objects, kGameAssembly, "", mainClass);
    MonoScript* sampleScript = AddScript(objects, kSampleAssembly, kSampleNamespace, kSampleClass);
    GameObject* mainGame = AddGameObject(objects, kMainGameName);
    MonoBehaviour& main = AttachScript(*mainGame, *mainScript);
    AttachScript(*mainGame, *sampleScript);
    if (battleTestScript != nullptr)
        AttachScript(*mainGame, *AddScript(objects, battleTestScript->assembly, battleTestScript->nameSpace,
                                           battleTestScript->className));
    // The scene's one camera shaker lives beside the main behaviour, which
    // outlives every scene, so shakes find it in every scene.
    MonoBehaviour& shaker = AttachScript(*mainGame, *AddScript(objects, kGameAssembly, "", "CameraShaker"));
    // So does the one helper that files the game's atlases and fonts: the
    // sample atlas and a font of each kind's name over the sample font.
    MonoBehaviour& atlases = AttachScript(*mainGame, *AddScript(objects, kGameAssembly, "", "AtlasHelper"));
    AppendComponents(*mainGame, objects);
    // The chime waits for the sample behaviour, which heeds the player's effects switch.
    SampleView::Add(objects, mainGame->GetTransform(),
                    AddScript(objects, kSampleAssembly, kSampleNamespace, kSpinListenerClass),
                    AddScript(objects, kSampleAssembly, kSampleNamespace, kChimeFilterClass), false);
    SampleAnimator::Add(objects);
    SampleTerrain::Add(objects);
    std::map<const Object*, ScriptFieldBytes> fields{
        {&main, mainFields}, {&shaker, shakerFields}, {&atlases, atlasFields}};
    if (!SampleUI::AddCamera(kTool, objects, mainGame->GetTransform(), fields))
        return false;
    if (!WritePlayerData(kTool, objects, mainData.c_str(), fields, externals))
        return false;

    const ScriptClass loader{kGameAssembly, "", "StartupLoader"};
    // The scene object of a level's scene id starts once the level has loaded.
    const ScriptClass entry{kGameAssembly, "", "SceneEntry"};
    const std::string folder = FolderOf(mainData);
    return WriteLevel(folder + "level0", kStartupRootName, {&loader, startupScript}, &loaderFields) &&
           WriteLevel(folder + "level1", kLoginRootName, {&entry, loginScript}) &&
           WriteLevel(folder + "level3", kTownRootName, {&entry}, nullptr, &SampleNavigation::Add) &&
           WriteLevel(folder + "level6", kDrawRootName, {&entry}) &&
           WriteLevel(folder + "level7", kRoleRootName, {&entry});
}

// What a first level carries besides its one script.
enum class ScriptLevelExtra
{
    none,
    tintShader,  // the shader-name map holds the tint shader
    sampleView,  // "MainGame"'s children are the sample view
    guiElements, // "MainGame"'s children are the GUI elements view
    canvasView,  // "MainGame"'s children are the canvas view
};

// A first level whose "MainGame" carries the one script and its extra.
bool WriteScriptLevel(const std::string& mainData, const ScriptClass& script, ScriptLevelExtra extra)
{
    std::vector<Object*> objects;
    if (!AddGlobalManagers(kTool, objects, script.assembly, kSampleScenePath))
        return false;
    if (extra == ScriptLevelExtra::tintShader &&
        AddNamedShader(kTool, objects, kTintShaderName, kTintShaderText) == nullptr)
        return false;
    MonoScript* monoScript = AddScript(objects, script.assembly, script.nameSpace, script.className);
    GameObject* mainGame = AddGameObject(objects, kMainGameName);
    AttachScript(*mainGame, *monoScript);
    AppendComponents(*mainGame, objects);
    if (extra == ScriptLevelExtra::sampleView)
        SampleView::Add(objects, mainGame->GetTransform());
    else if (extra == ScriptLevelExtra::guiElements)
        GUIElementsView::Add(objects, mainGame->GetTransform());
    else if (extra == ScriptLevelExtra::canvasView)
        CanvasView::Add(objects, mainGame->GetTransform());
    return WritePlayerData(kTool, objects, mainData.c_str());
}
} // namespace

int main(int argc, char** argv)
{
    // The tool authors files in edit mode: the behaviours it attaches are
    // resolved by the player that loads them, not warned about here.
    SetGameRunning(false);
    // "-resources <table>" may follow the output path; the other words are
    // read as before.
    std::vector<char*> words(argv, argv + argc);
    std::string resourceTable;
    if (words.size() >= 4 && std::strcmp(words[2], kResourcesOption) == 0)
    {
        resourceTable = words[3];
        words.erase(words.begin() + 2, words.begin() + 4);
    }
    argc = int(words.size());
    argv = words.data();
    const bool startupVariant = argc == 6 && std::strcmp(argv[2], kStartupScriptOption) == 0;
    const bool loginVariant = argc == 6 && std::strcmp(argv[2], kLoginScriptOption) == 0;
    const bool battleTestVariant = argc == 6 && std::strcmp(argv[2], kBattleTestOption) == 0;
    const bool tintVariant = argc == 6 && std::strcmp(argv[2], kTintShaderOption) == 0;
    const bool viewVariant = argc == 6 && std::strcmp(argv[2], kSampleViewOption) == 0;
    const bool guiVariant = argc == 6 && std::strcmp(argv[2], kGUIElementsOption) == 0;
    const bool canvasVariant = argc == 6 && std::strcmp(argv[2], kCanvasViewOption) == 0;
    if (argc != 2 && argc != 5 && !startupVariant && !loginVariant && !battleTestVariant && !tintVariant &&
        !viewVariant && !guiVariant && !canvasVariant)
    {
        std::fprintf(stderr,
                     "usage: %s <output mainData path> [%s|%s|%s|%s] [<assembly> <namespace> <class>]\n"
                     "       %s <output mainData path> [%s <table>] [%s|%s|%s <assembly> <namespace> <class>]\n",
                     argv[0], kTintShaderOption, kSampleViewOption, kGUIElementsOption, kCanvasViewOption, argv[0],
                     kResourcesOption, kStartupScriptOption, kLoginScriptOption, kBattleTestOption);
        return 2;
    }
    const std::string mainData = argv[1];

    StartAuthoringEngine();
    // The player reads its built-in resources from beside "mainData". They
    // come first: the skin's fields start the script manager, which expects
    // no script asset or behaviour yet.
    if (!WriteDefaultResources(kTool, FolderOf(mainData) + "nexil default resources"))
        return 1;
    bool written = false;
    if (argc == 5)
    {
        written = WriteScriptLevel(mainData, {argv[2], argv[3], argv[4]}, ScriptLevelExtra::none);
    }
    else if (tintVariant || viewVariant || guiVariant || canvasVariant)
    {
        const ScriptLevelExtra extra = tintVariant     ? ScriptLevelExtra::tintShader
                                       : viewVariant   ? ScriptLevelExtra::sampleView
                                       : guiVariant    ? ScriptLevelExtra::guiElements
                                                       : ScriptLevelExtra::canvasView;
        written = WriteScriptLevel(mainData, {argv[3], argv[4], argv[5]}, extra);
    }
    else
    {
        SampleResourceTable table;
        if (!resourceTable.empty() && !table.Read(resourceTable))
        {
            std::fprintf(stderr, "%s: cannot read the resource table %s\n", kTool, resourceTable.c_str());
            return 1;
        }
        const bool variant = startupVariant || loginVariant || battleTestVariant;
        const ScriptClass testScript{variant ? argv[3] : "", variant ? argv[4] : "", variant ? argv[5] : ""};
        written = WriteGameLevels(mainData, startupVariant ? &testScript : nullptr,
                                  loginVariant ? &testScript : nullptr, resourceTable.empty() ? nullptr : &table,
                                  battleTestVariant ? &testScript : nullptr, battleTestVariant);
    }
    return written ? 0 : 1;
}
