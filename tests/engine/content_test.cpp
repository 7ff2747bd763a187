/*
 * Small JSON files held as string literals are fed to the content loader, and the built scene, the
 * resolved references, the reported problems and the generated schema are compared with exact
 * expectations. Three component classes and one data asset class describe their fields to a type
 * registry, which the fixture fills before a test body runs. Spinner's life cycle steps write to a
 * shared journal, so a test can tell from an empty journal that checking or a failed load ran no
 * step. Tests that need a good starting point reuse the same valid files and add a broken one.
 */
#include "engine/content/loader.h"

#include <span>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

// Shared by all Spinner instances and by all tests here; the fixture's constructor empties it, so
// a test sees its own steps alone.
std::vector<std::string> journal;

enum class Pace { Slow, Fast };
// The argument's value is unused: its type alone selects this overload. The table is static
// because the returned span points into it and would dangle if the array were local. Its order
// shows up in the error text "Slow Fast" and in the schema's enum list.
std::span<const EnumEntry<Pace>> EnumEntries(Pace) {
    static const EnumEntry<Pace> entries[] = {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}};
    return entries;
}

class Level : public DataAsset {
    FB_COMPONENT(Level, DataAsset)
public:
    int modules = 0;
    std::string title;
    static void Describe(Describer<Level>& d) {
        d.Field("modules", &Level::modules).Field("title", &Level::title);
    }
};
FB_DEFINE_COMPONENT(Level)

class Spinner : public Component {
    FB_COMPONENT(Spinner, Component)
public:
    float speed = 0;
    Pace pace = Pace::Slow;
    ObjectRef target;
    Ref<Spinner> buddy;
    Ref<Level> level;
    int turns = 0;
    static void Describe(Describer<Spinner>& d) {
        d.Field("speed", &Spinner::speed).Field("pace", &Spinner::pace);
        d.Field("target", &Spinner::target).Field("buddy", &Spinner::buddy);
        // Registering turns with State instead of Field is what makes a file that sets it fail
        // with "runtime state" and keeps it out of the schema.
        d.Field("level", &Spinner::level).State("turns", &Spinner::turns);
    }

protected:
    // An entry is the owner's name plus the step, such as "Wheel.Create", so one list shows both
    // which objects ran and in what order.
    void OnCreate() override { journal.push_back(Owner().name + ".Create"); }
    void OnEnable() override { journal.push_back(Owner().name + ".Enable"); }
    void OnFrame() override { journal.push_back(Owner().name + ".Frame"); }
};
FB_DEFINE_COMPONENT(Spinner)

class FastSpinner : public Spinner {
    FB_COMPONENT(FastSpinner, Spinner)
public:
    float boost = 1;
    // Describes boost alone. The fields of Spinner still apply to this class: the load test sets
    // speed through a FastSpinner entry, and the schema test finds all the inherited names.
    static void Describe(Describer<FastSpinner>& d) { d.Field("boost", &FastSpinner::boost); }
};
FB_DEFINE_COMPONENT(FastSpinner)

class Gadget : public Component {
    FB_COMPONENT(Gadget, Component)
public:
    // The pure virtual method makes the class abstract, so it can be registered but a file that
    // names it as a component type is refused.
    virtual void Use() = 0;
};
FB_DEFINE_COMPONENT(Gadget)

const ContentFile kCrate{"prefabs/Crate.json", R"({"prefab": {
    "name": "Crate",
    "components": [{"type": "Spinner", "target": "Lid", "buddy": "."}],
    "children": [{"name": "Lid", "components": [{"type": "Spinner", "target": "."}]}]}})"};

// The text holds no name for the asset; references use "asset:Level1", which comes from the file
// name without folder and extension.
const ContentFile kLevel{"levels/Level1.json",
                         R"({"asset": {"type": "Level", "modules": 3, "title": "First"}})"};

const ContentFile kEnglish{"lang/en.json",
                           R"({"language": "English", "terms": {"Play": "Play!"}})"};

// Refers forward into the second file of the scene, and into the prefab and the asset.
const ContentFile kMain{"scenes/Main.json", R"({"scene": "Main", "objects": [
    {"name": "Canvas", "children": [
        {"name": "Menu", "children": [{"name": "Play", "tag": "Button"}]},
        {"name": "Dup"}, {"name": "Dup"}]},
    {"name": "Wheel", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "FastSpinner", "speed": 2.5, "pace": "Fast", "boost": 4,
                     "target": "Canvas/Menu/Play", "buddy": "Hud", "level": "asset:Level1"}]},
    {"name": "Spare", "active": false,
     "components": [{"type": "Spinner", "target": "prefab:Crate/Lid", "enabled": false}]}]})"};

// Carries the same scene name as kMain, so both files feed one scene. Its references point back
// into that file, while Wheel's buddy there points forward to Hud, which covers both directions.
const ContentFile kHud{"scenes/Hud.json", R"({"scene": "Main", "objects": [
    {"name": "Hud", "components": [{"type": "Spinner", "target": "Wheel", "buddy": "Spare"}]}]})"};

class ContentTest : public SceneTest {
protected:
    // Runs before each test, since the test framework builds a new fixture object for every one.
    // Gadget is registered too, so that naming it gives the abstract class error and not the
    // unknown type error.
    ContentTest() {
        journal.clear();
        types.Add<Spinner>();
        types.Add<FastSpinner>();
        types.Add<Level>();
        types.Add<Gadget>();
    }
    TypeRegistry types;
};

TEST_F(ContentTest, LoadsFilesAndResolvesReferencesAcrossThem) {
    std::vector<ContentFile> files{kMain, kHud, kCrate, kLevel, kEnglish};
    // Validation comes first, while the journal is still empty; after the load its entries would
    // hide whether the check had run a step.
    EXPECT_TRUE(ValidateContent(types, files).ok);
    EXPECT_TRUE(journal.empty()) << "a check runs no step";

    LoadResult result = LoadContent(scene, types, files);
    ASSERT_TRUE(result.ok) << result.problem.Message();
    // The order follows the file list: Wheel is in kMain, Hud in kHud. Create and Enable come in
    // pairs per object, and no Frame entry appears because no frame has been stepped yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"Wheel.Create", "Wheel.Enable", "Hud.Create",
                                                 "Hud.Enable"}))
        << "inactive objects and prefabs take no step";

    Object* wheel = scene.Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->transform.localPosition, Vec3(1, 2, 3));
    EXPECT_EQ(wheel->transform.localScale, Vec3(2, 2, 2));
    // The angle between the two rotations is compared with a small tolerance, because converting
    // degrees to a rotation rounds, unlike the position and scale copied from whole numbers.
    EXPECT_LT(AngleBetween(wheel->transform.localRotation, Euler(0, 90, 0)), 0.01f);
    auto* fast = wheel->GetComponent<FastSpinner>();
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->speed, 2.5f) << "base class field";
    EXPECT_EQ(fast->boost, 4.0f);
    EXPECT_EQ(fast->pace, Pace::Fast);
    EXPECT_EQ(fast->target.Get(), scene.Find("Canvas/Menu/Play"));
    EXPECT_EQ(scene.Find("Canvas/Menu/Play")->tag, "Button");
    EXPECT_EQ(fast->buddy.Get(), scene.Find("Hud")->GetComponent<Spinner>()) << "forward reference";
    // An assertion that stops the test, because the next lines read through the reference.
    ASSERT_TRUE(fast->level);
    EXPECT_EQ(fast->level->modules, 3);
    EXPECT_EQ(fast->level->Owner().name, "Level1") << "data asset named after its file";

    Object* spare = scene.Find("Spare");
    EXPECT_FALSE(spare->ActiveSelf());
    EXPECT_FALSE(spare->GetComponent<Spinner>()->Enabled());
    Object* crate = scene.FindPrefab("Crate");
    ASSERT_NE(crate, nullptr);
    // The reference leads to the Lid inside the prefab itself, the same object FindChild returns,
    // and not to a copy in the scene.
    EXPECT_EQ(spare->GetComponent<Spinner>()->target.Get(), crate->FindChild("Lid"));
    auto* crateSpinner = crate->GetComponent<Spinner>();
    EXPECT_EQ(crateSpinner->target.Get(), crate->FindChild("Lid"));
    EXPECT_EQ(crateSpinner->buddy.Get(), crateSpinner) << "\".\" is the prefab root";
    // Written on Lid, "." still means the root Crate, not the object that holds the component.
    EXPECT_EQ(crate->FindChild("Lid")->GetComponent<Spinner>()->target.Get(), crate);
    EXPECT_EQ(scene.Find("Hud")->GetComponent<Spinner>()->buddy.Get(),
              spare->GetComponent<Spinner>());

    // References print the way files write them, so they read back.
    EXPECT_EQ(FieldTraits<Ref<Level>>::Write(fast->level), "asset:Level1");
    EXPECT_EQ(FieldTraits<ObjectRef>::Write(spare->GetComponent<Spinner>()->target),
              "prefab:Crate/Lid");
    EXPECT_EQ(scene.localization.Get("Play"), "Play!");
}

struct BrokenCase {
    const char* label;
    // A std::string and not a C string, because one case carries a NUL byte with more text after
    // it.
    std::string text;
    // Compared for equality, unlike the fragment. "/" stands for the file as a whole.
    std::string pointer;
    std::string fragment;  // part of the message
};

// A scene whose object A carries a Spinner with the given fields.
std::string SpinnerScene(const std::string& fields) {
    // The fields land right after a comma, so they must not be empty. B has two children named C
    // on purpose: "B/C" is ambiguous, and "B/D" lists the children that do exist.
    return R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Spinner", )" +
           fields + R"(}]}, {"name": "B", "children": [{"name": "C"}, {"name": "C"}]}]})";
}
std::string ObjectScene(const std::string& object) {
    return R"({"scene": "S", "objects": [)" + object + "]}";
}

TEST_F(ContentTest, BrokenFilesNameTheFileAndThePlace) {
    // Place of the Spinner that SpinnerScene builds: first component of the first object.
    const std::string comp = "/objects/0/components/0";
    // Positions count from 1. In the NUL case the valid JSON is 29 bytes long, so the NUL is at
    // column 30, and the length 34 (29 + 1 + 4) keeps "junk" in the string. In the too deep case
    // 26 characters precede the first bracket and the outer object is level 1, so the 256th
    // bracket opens level 257 at column 26 + 256 = 282. The allowed case reaches 201 levels and
    // fails later, for being a list where an object belongs.
    const std::vector<BrokenCase> cases = {
        {"syntax",
         "{\"scene\": \"S\", \"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": \"B\",}\n]}",
         "/objects/1", "invalid JSON at line 3, column 16"},
        {"kind", R"({"scenery": "S"})", "/", "found the keys \"scenery\""},
        {"text after a NUL", std::string("{\"scene\": \"S\", \"objects\": []}\0junk", 34), "/",
         "invalid JSON at line 1, column 30: a NUL byte"},
        {"duplicate key", ObjectScene(R"({"name": "A", "tag": "T", "name": "B"})"),
         "/objects/0/name", "expected each key once in its object, found a second key \"name\""},
        {"object key", ObjectScene(R"({"name": "A", "positon": [0, 0, 0]})"), "/objects/0/positon",
         "expected one of name, prefab, tag, active, position, rotation, scale, components, "
         "children, found an unknown key \"positon\""},
        {"no name", ObjectScene(R"({"tag": "T"})"), "/objects/0",
         "expected a \"name\" for the object, found none"},
        {"vector", ObjectScene(R"({"name": "A", "position": [1, 2]})"), "/objects/0/position",
         "a list of 3 numbers"},
        {"unknown type", ObjectScene(R"({"name": "A", "components": [{"type": "Spiner"}]})"),
         comp + "/type", "the unknown type \"Spiner\" (did you mean \"Spinner\"?)"},
        {"abstract", ObjectScene(R"({"name": "A", "components": [{"type": "Gadget"}]})"),
         comp + "/type", "the abstract class \"Gadget\""},
        {"asset on object", ObjectScene(R"({"name": "A", "components": [{"type": "Level"}]})"),
         comp + "/type", "a data asset class"},
        {"component as asset", R"({"asset": {"type": "Spinner"}})", "/asset/type",
         "expected a data asset class"},
        {"unknown field", SpinnerScene(R"("sped": 1)"), comp + "/sped",
         "expected one of the fields of Spinner: speed, pace, target, buddy, level, found an "
         "unknown field \"sped\""},
        {"runtime state", SpinnerScene(R"("turns": 1)"), comp + "/turns", "runtime state"},
        {"wrong type", SpinnerScene(R"("speed": "fast")"), comp + "/speed",
         "expected a number, found the text \"fast\""},
        {"enum", SpinnerScene(R"("pace": "Fsat")"), comp + "/pace", "expected one of Slow Fast"},
        {"no child", SpinnerScene(R"("target": "B/D")"), comp + "/target",
         "\"B\" has no child named \"D\" (children: C)"},
        {"no root", SpinnerScene(R"("target": "Nobody")"), comp + "/target",
         "the scene has no root object named \"Nobody\" (roots: A, B)"},
        {"dot in scene", SpinnerScene(R"("target": ".")"), comp + "/target", "root of a prefab"},
        {"no prefab", SpinnerScene(R"("target": "prefab:Box")"), comp + "/target",
         "there is no prefab named \"Box\" (prefabs: Crate)"},
        {"no asset", SpinnerScene(R"("level": "asset:Level2")"), comp + "/level",
         "there is no data asset named \"Level2\" (data assets: Level1)"},
        {"no component", SpinnerScene(R"("buddy": "B")"), comp + "/buddy",
         "an object with a Spinner component, found \"B\", which has none"},
        {"ambiguous", SpinnerScene(R"("target": "B/C")"), comp + "/target", "names 2 objects"},
        {"term", R"({"language": "English", "terms": {"Hi": 3}})", "/terms/Hi",
         "expected a text in quotes, found the number 3"},
        {"same prefab", R"({"prefab": {"name": "Crate"}})", "/prefab/name",
         "already the name of prefabs/Crate.json"},
        // Nesting that deep is refused before anything walks it (copying a value
        // 150,000 levels deep for a message overflowed the stack).
        {"too deep",
         "{\"scene\": \"S\", \"objects\": " + std::string(150000, '[') + "1" +
             std::string(150000, ']') + "}",
         "/",
         "expected lists and objects nested at most 256 levels deep, found deeper nesting at "
         "line 1, column 282"},
        {"deep but allowed",
         "{\"scene\": \"S\", \"objects\": " + std::string(200, '[') + std::string(200, ']') + "}",
         "/objects/0", "expected an object with a \"name\", found a list of 1"},
        // Bad bytes of a file are shown escaped.
        {"bad bytes", "{\"scene\": \xff\x1b}", "/scene", "last read: '\"scene\": \\xff'"},
    };
    for (auto& c : cases) {
        // A failed load can leave built objects in its scene, so each case gets its own.
        Scene fresh;
        // The valid prefab and asset come first: messages list them as the known names, and the
        // "same prefab" case needs Crate to be taken already.
        std::vector<ContentFile> files{kCrate, kLevel, {"broken.json", c.text}};
        LoadResult result = LoadContent(fresh, types, files);
        ASSERT_FALSE(result.ok) << c.label;
        EXPECT_EQ(result.problem.file, "broken.json") << c.label;
        EXPECT_EQ(result.problem.pointer, c.pointer) << c.label;
        EXPECT_NE(result.problem.Message().find(c.fragment), std::string::npos)
            << c.label << ": " << result.problem.Message();
    }
    EXPECT_TRUE(journal.empty());
}

// Every scene is checked with the shared templates; the first broken one is
// the problem, whichever place it has among the scenes.
TEST_F(ContentTest, EverySceneIsValidatedWithTheTemplates) {
    std::vector<ContentFile> files{kMain, kHud, kCrate, kLevel, kEnglish};
    EXPECT_TRUE(ValidateEveryScene(types, files).ok);
    files.push_back({"scenes/Two.json", R"({"scene": "Two", "objects": [{"name": "T"}]})"});
    // Crate is the one prefab in the list, so "prefab:Box" cannot resolve. The scenes before this
    // one, Main and Two, are valid.
    files.push_back({"scenes/Three.json", R"({"scene": "Three", "objects": [{"name": "T",
        "components": [{"type": "Spinner", "target": "prefab:Box"}]}]})"});
    LoadResult result = ValidateEveryScene(types, files);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.problem.file, "scenes/Three.json");
    EXPECT_TRUE(journal.empty()) << "a check runs no step";

    std::vector<ContentFile> templates{kCrate, {"data/Bad.json", R"({"asset": {"type": "Nope"}})"}};
    EXPECT_EQ(ValidateEveryScene(types, templates).problem.file, "data/Bad.json")
        << "without scenes the templates are checked alone";
}

// Files are parsed side by side, but the first broken file in file order is
// the one told, whatever broke it.
TEST_F(ContentTest, TheFirstBrokenFileInOrderIsTold) {
    const ContentFile unknownKind{"a/kind.json", R"({"scenery": "S"})"};
    const ContentFile badSyntax{"b/syntax.json", R"({"prefab": {"name": "P",}})"};
    for (bool kindFirst : {true, false}) {
        std::vector<ContentFile> files{kCrate, kLevel, kMain};
        // Gives the order Crate, first broken file, Level1, Main, second broken file. One file is
        // valid JSON of an unknown kind and the other is not JSON at all; swapping them shows that
        // neither sort of error takes precedence over file order.
        files.insert(files.begin() + 1, kindFirst ? unknownKind : badSyntax);
        files.push_back(kindFirst ? badSyntax : unknownKind);
        LoadResult result = LoadContent(scene, types, files);
        ASSERT_FALSE(result.ok);
        EXPECT_EQ(result.problem.file, kindFirst ? "a/kind.json" : "b/syntax.json");
    }
}

TEST_F(ContentTest, MessageIsOneLine) {
    std::vector<ContentFile> files{{"a.json", SpinnerScene(R"("speed": "fast")")}};
    EXPECT_EQ(LoadContent(scene, types, files).problem.Message(),
              "a.json at /objects/0/components/0/speed: expected a number, found the text "
              "\"fast\".");
    files = {{"b.json", "{\n  \"scene\": \"S\"\n  \"objects\": []\n}"}};
    std::string message = ValidateContent(types, files).problem.Message();
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(message.rfind("b.json at /: expected valid JSON, found invalid JSON at line 3", 0),
              0u)
        << message;
}

TEST_F(ContentTest, NothingRunsWhenALaterFileIsBroken) {
    // Every tree of this load is built before the broken field is met, in a
    // later file of the same scene.
    std::string broken = SpinnerScene(R"("speed": true)");
    // Replaces the three characters "S", quotes included, with "Main", so the broken file joins
    // the scene that kMain and kHud build.
    broken.replace(broken.find(R"("S")"), 3, R"("Main")");
    std::vector<ContentFile> files{kMain, kHud, kCrate, kLevel, {"zz.json", broken}};
    LoadResult result = LoadContent(scene, types, files);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.problem.file, "zz.json");
    ASSERT_NE(scene.Find("Wheel"), nullptr);
    // Wheel is active in its file, yet a failed load leaves it inactive in the hierarchy; that is
    // why the two frames below run no step on it.
    EXPECT_FALSE(scene.Find("Wheel")->ActiveInHierarchy());
    Frames(2);
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

// Every "$ref" in the schema must name one of its definitions.
void ExpectRefsResolve(const Json& node, const Json& defs) {
    if (node.is_object()) {
        if (auto it = node.find("$ref"); it != node.end()) {
            // "#/$defs/" has 8 characters, so "#/$defs/Spinner" becomes "Spinner". A shorter
            // reference would make substr throw.
            EXPECT_TRUE(defs.contains(it->get<std::string>().substr(8))) << *it;
        }
        // Goes on through all members, also beside a "$ref". Texts and numbers are neither object
        // nor array and end the recursion.
        for (auto& [key, value] : node.items())
            ExpectRefsResolve(value, defs);
    } else if (node.is_array()) {
        for (auto& value : node)
            ExpectRefsResolve(value, defs);
    }
}

TEST_F(ContentTest, SchemaDescribesEveryClassFromItsRecord) {
    Json schema = ContentSchema(types);
    // Writing the schema out and parsing it again must give an equal value, so nothing is lost in
    // the text form.
    EXPECT_EQ(Json::parse(schema.dump()), schema);
    EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
    const Json& defs = schema["$defs"];
    ExpectRefsResolve(schema, defs);

    const Json& fast = defs["FastSpinner"]["properties"];
    for (const char* field :
         {"type", "enabled", "speed", "pace", "target", "buddy", "level", "boost"})
        EXPECT_TRUE(fast.contains(field)) << field;
    EXPECT_FALSE(fast.contains("turns")) << "runtime state is not configurable";
    EXPECT_EQ(fast["type"]["const"], "FastSpinner");
    EXPECT_EQ(fast["pace"]["enum"], Json({"Slow", "Fast"}));
    EXPECT_EQ(defs["FastSpinner"]["additionalProperties"], false);
    EXPECT_FALSE(defs.contains("Gadget")) << "abstract classes cannot be written";

    // Arrays compare in order: FastSpinner must come before Spinner although the fixture registers
    // Spinner first.
    EXPECT_EQ(defs["component"]["oneOf"],
              Json({{{"$ref", "#/$defs/FastSpinner"}}, {{"$ref", "#/$defs/Spinner"}}}));
    // Json::array keeps the single entry inside a list; plain braces around one element may be
    // taken as that element itself.
    EXPECT_EQ(defs["dataAsset"]["oneOf"], Json::array({{{"$ref", "#/$defs/Level"}}}));
    EXPECT_EQ(defs["plainObject"]["properties"]["children"]["items"]["$ref"], "#/$defs/object");
    EXPECT_EQ(schema["oneOf"].size(), 4u);
}

}  // namespace
}  // namespace fb::test
