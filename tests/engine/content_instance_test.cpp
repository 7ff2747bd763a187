// Prefab instances in content files: an object that names a prefab, with
// overrides and added children, nested in other prefabs and in scenes.
#include <string>
#include <vector>

#include "engine/content/loader.h"
#include "engine/reflect.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

// A data asset without fields. It is here to be refused as an instance and to be absent from the
// schema's override forms.
class Tune : public DataAsset {
    FB_COMPONENT(Tune, DataAsset)
};
FB_DEFINE_COMPONENT(Tune)

class Part : public Component {
    FB_COMPONENT(Part, Component)
public:
    float speed = 0;
    ObjectRef target;
    // Content names an object here, as for target, and the reference resolves to the Part on it:
    // "Lid" gives the Lid's own Part.
    Ref<Part> buddy;
    std::vector<ObjectRef> parts;
    // Not described below, so content cannot set it; only OnCreate does.
    bool created = false;
    // Error messages list the fields in the order they are described, and one case below compares
    // that list word for word, so a new or moved field changes the expected text.
    static void Describe(Describer<Part>& d) {
        d.Field("speed", &Part::speed).Field("target", &Part::target);
        d.Field("buddy", &Part::buddy).Field("parts", &Part::parts);
        d.Check(&Part::CheckSpeed);
    }
    // The returned text follows "found" in the load error. The check sees the values after an
    // instance's overrides, so a negative speed given there is refused too.
    std::string CheckSpeed() const { return speed < 0 ? "a negative speed" : ""; }

protected:
    void OnCreate() override { created = true; }
};
FB_DEFINE_COMPONENT(Part)

// Its parts refer to each other: the root to its lid, the lid back to the root.
const ContentFile kGizmo{"prefabs/Gizmo.json", R"({"prefab": {
    "name": "Gizmo",
    "components": [{"type": "Part", "speed": 1, "target": "Lid", "buddy": "Lid"},
                   {"type": "Part", "speed": 2}],
    "children": [{"name": "Lid", "components": [{"type": "Part", "target": "."}]},
                 {"name": "Hinge", "active": false}]}})"};

// Two instances of Gizmo; the root refers into both.
const ContentFile kHolder{"prefabs/Holder.json", R"({"prefab": {
    "name": "Holder",
    "components": [{"type": "Part", "parts": ["Left", "Right/Lid", "Right/Extra"]}],
    "children": [
      {"prefab": "Gizmo", "name": "Left", "position": [-1, 0, 0]},
      {"prefab": "Gizmo", "name": "Right", "position": [1, 0, 0], "rotation": [0, 90, 0],
       "scale": [2, 2, 2], "active": false,
       "overrides": [{"type": "Part", "speed": 5},
                     {"type": "Part", "index": 1, "enabled": false, "target": "Left/Lid"},
                     {"path": "Lid", "type": "Part", "speed": 7}],
       "children": [{"name": "Extra", "components": [{"type": "Part", "target": "Right"}]}]}]}})"};

// A prefab whose root is itself an instance.
const ContentFile kBigGizmo{"prefabs/BigGizmo.json", R"({"prefab": {
    "prefab": "Gizmo", "name": "BigGizmo", "scale": [3, 3, 3],
    "overrides": [{"type": "Part", "speed": 9}]}})"};

// Listed before the prefabs it instances: they are built when first needed.
const ContentFile kScene{"scenes/S.json", R"({"scene": "S", "objects": [
    {"prefab": "Holder", "name": "H1"},
    {"prefab": "Holder"},
    {"prefab": "BigGizmo", "name": "Big"}]})"};

const ContentFile kTune{"data/Tune.json", R"({"asset": {"type": "Tune"}})"};

class ContentInstanceTest : public SceneTest {
protected:
    // Both classes must be registered before a load, since the loader and the schema take their
    // component types from this registry.
    ContentInstanceTest() {
        types.Add<Part>();
        types.Add<Tune>();
    }
    // The index counts components of whichever class, not just Parts. The result is null for a
    // null object, an index past the end or a component that is not a Part, so a test can tell a
    // missing Part from a wrong value.
    static Part* PartOf(Object* o, size_t index = 0) {
        if (!o || o->Components().size() <= index) return nullptr;
        return dynamic_cast<Part*>(o->Components()[index].get());
    }
    TypeRegistry types;
};

TEST_F(ContentInstanceTest, InstancesCopyThePrefabAndTakeTheirOverrides) {
    std::vector<ContentFile> files{kHolder, kGizmo};
    LoadResult result = LoadContent(scene, types, files);
    ASSERT_TRUE(result.ok) << result.problem.Message();
    Object* holder = scene.FindPrefab("Holder");
    ASSERT_NE(holder, nullptr);
    Object* left = holder->FindChild("Left");
    Object* right = holder->FindChild("Right");
    ASSERT_TRUE(left && right);

    // Each instance's inside references point into that instance.
    for (Object* g : {left, right}) {
        // A copied reference that still pointed into Gizmo, or into the other instance, would fail
        // these comparisons, because both ends are looked up under g.
        Object* lid = g->FindChild("Lid");
        ASSERT_NE(lid, nullptr) << g->name;
        EXPECT_TRUE(lid->IsPrefab()) << "copies inside a prefab stay dormant";
        EXPECT_EQ(PartOf(g)->target.Get(), lid) << g->name;
        EXPECT_EQ(PartOf(g)->buddy.Get(), PartOf(lid)) << g->name;
        EXPECT_EQ(PartOf(lid)->target.Get(), g) << g->name;
        EXPECT_FALSE(g->FindChild("Hinge")->ActiveSelf()) << g->name;
    }
    EXPECT_NE(PartOf(left->FindChild("Lid")), PartOf(right->FindChild("Lid")));

    // Left changes only its name and position, so both speeds are Gizmo's own.
    EXPECT_EQ(left->transform.localPosition, Vec3(-1, 0, 0));
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_EQ(PartOf(left)->speed, 1) << "copied from the prefab";
    EXPECT_EQ(PartOf(left, 1)->speed, 2);
    EXPECT_TRUE(PartOf(left, 1)->Enabled());

    EXPECT_EQ(right->transform.localPosition, Vec3(1, 0, 0));
    EXPECT_EQ(right->transform.localScale, Vec3(2, 2, 2));
    EXPECT_LT(AngleBetween(right->transform.localRotation, Euler(0, 90, 0)), 0.01f);
    EXPECT_FALSE(right->ActiveSelf());
    // The first override gives no index and so lands on the first Part; the second picks index 1
    // and changes only enabled and target.
    EXPECT_EQ(PartOf(right)->speed, 5);
    EXPECT_EQ(PartOf(right)->target.Get(), right->FindChild("Lid")) << "not overridden";
    EXPECT_EQ(PartOf(right, 1)->speed, 2) << "the second Part keeps its other values";
    EXPECT_FALSE(PartOf(right, 1)->Enabled());
    EXPECT_EQ(PartOf(right, 1)->target.Get(), left->FindChild("Lid"))
        << "an override's path starts at its file's root";
    EXPECT_EQ(PartOf(right->FindChild("Lid"))->speed, 7);
    EXPECT_EQ(PartOf(left->FindChild("Lid"))->speed, 0);

    std::vector<std::string> children;
    for (auto& c : right->Children())
        children.push_back(c->name);
    // Children from the prefab come first, in its order, and those added by the instance follow.
    EXPECT_EQ(children, (std::vector<std::string>{"Lid", "Hinge", "Extra"}));
    EXPECT_EQ(PartOf(right->FindChild("Extra"))->target.Get(), right);

    // The outer template refers into its instances.
    auto& parts = PartOf(holder)->parts;
    // The list names Right/Extra, a child that Gizmo does not have, so the root's references can
    // be resolved only once the children added to its instances are in place.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].Get(), left);
    EXPECT_EQ(parts[1].Get(), right->FindChild("Lid"));
    EXPECT_EQ(parts[2].Get(), right->FindChild("Extra"));

    Object* gizmo = scene.FindPrefab("Gizmo");
    EXPECT_EQ(PartOf(gizmo)->speed, 1) << "an override changes the copy, not the prefab";
    EXPECT_EQ(PartOf(gizmo)->target.Get(), gizmo->FindChild("Lid"));
    EXPECT_EQ(gizmo->ChildCount(), 2);
}

TEST_F(ContentInstanceTest, NestedInstancesInScenesPointIntoTheirOwnCopy) {
    std::vector<ContentFile> files{kScene, kBigGizmo, kHolder, kGizmo};
    LoadResult result = LoadContent(scene, types, files);
    ASSERT_TRUE(result.ok) << result.problem.Message();

    // The second instance has no name in the scene and takes its prefab's, Holder. Find returns
    // the scene object and not the prefab, as the IsPrefab check below shows.
    Object* h1 = scene.Find("H1");
    Object* h2 = scene.Find("Holder");
    ASSERT_TRUE(h1 && h2);
    for (Object* h : {h1, h2}) {
        EXPECT_FALSE(h->IsPrefab()) << h->name;
        Object* leftLid = h->FindChild("Left/Lid");
        ASSERT_NE(leftLid, nullptr) << h->name;
        EXPECT_TRUE(PartOf(leftLid)->created) << "a scene instance runs its steps";
        EXPECT_EQ(PartOf(h->FindChild("Left"))->target.Get(), leftLid) << h->name;
        EXPECT_EQ(PartOf(leftLid)->target.Get(), h->FindChild("Left")) << h->name;
        // This reference was set by an override in Holder's file with the path Left/Lid. It must
        // move along with each copy: H1's Right points to H1's Left/Lid, not to the template's.
        EXPECT_EQ(PartOf(h->FindChild("Right"), 1)->target.Get(), leftLid) << h->name;
        auto& parts = PartOf(h)->parts;
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[1].Get(), h->FindChild("Right/Lid")) << h->name;
        EXPECT_EQ(parts[2].Get(), h->FindChild("Right/Extra")) << h->name;
        EXPECT_EQ(PartOf(h->FindChild("Right/Lid"))->speed, 7) << "overrides carry over";
    }
    EXPECT_NE(h1->FindChild("Left/Lid"), h2->FindChild("Left/Lid"));

    // Three layers meet here: the scene gives the name, BigGizmo the scale of 3 and the speed of
    // 9, and Gizmo the Lid and the reference to it.
    Object* big = scene.Find("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->transform.localScale, Vec3(3, 3, 3));
    EXPECT_EQ(PartOf(big)->speed, 9);
    EXPECT_EQ(PartOf(big)->target.Get(), big->FindChild("Lid"));
    EXPECT_EQ(scene.FindPrefab("BigGizmo")->name, "BigGizmo");

    // Copying the instance at run time keeps it whole, as any template.
    Object* copy = scene.Instantiate(*scene.FindPrefab("Holder"));
    EXPECT_EQ(PartOf(copy)->parts[1].Get(), copy->FindChild("Right/Lid"));
}

// One faulty file and the error it must give: pointer is compared whole, while fragment only has
// to occur in the message.
struct BrokenInstance {
    const char* label;
    std::string text;  // broken.json
    std::string pointer;
    std::string fragment;     // part of the message
    std::string before = "";  // a file listed before broken.json, when the case needs one
};

std::string Scene1(const std::string& object) {
    return R"({"scene": "S", "objects": [)" + object + "]}";
}
// Adds the overrides to an instance of Gizmo in a scene; a single one then sits at
// /objects/0/overrides/0.
std::string Overriding(const std::string& overrides) {
    return Scene1(R"({"prefab": "Gizmo", "overrides": [)" + overrides + "]}");
}

TEST_F(ContentInstanceTest, BrokenInstancesNameTheFileAndThePlace) {
    const std::string o = "/objects/0";
    const std::string first = o + "/overrides/0";
    // The pointer names the narrowest place to blame: the offending key or value when there is
    // one, otherwise the object that lacks something, such as a name or a type. A failed check
    // after an override is reported at the override itself, since it concerns the Part as a whole
    // and not one key.
    const std::vector<BrokenInstance> cases = {
        {"unknown prefab", Scene1(R"({"prefab": "Gizmoo"})"), o + "/prefab",
         "expected the name of a prefab (Gizmo), found the unknown prefab \"Gizmoo\""},
        {"reference form", Scene1(R"({"prefab": "prefab:Gizmo"})"), o + "/prefab",
         "(write \"Gizmo\")"},
        {"not a name", Scene1(R"({"prefab": 3})"), o + "/prefab", "found the number 3"},
        {"data asset", Scene1(R"({"prefab": "Tune"})"), o + "/prefab", "\"Tune\", a data asset"},
        {"components", Scene1(R"({"prefab": "Gizmo", "components": []})"), o + "/components",
         "expected no \"components\" on a prefab instance"},
        {"unknown key", Scene1(R"({"prefab": "Gizmo", "overides": []})"), o + "/overides",
         "expected one of prefab, name, tag, active, position, rotation, scale, overrides, "
         "children, found an unknown key \"overides\""},
        {"bad name", Scene1(R"({"prefab": "Gizmo", "name": "a/b"})"), o + "/name", "no \"/\""},
        {"root without a name", R"({"prefab": {"prefab": "Gizmo"}})", "/prefab",
         "expected a \"name\" for the object, found none"},
        {"overrides not a list", Scene1(R"({"prefab": "Gizmo", "overrides": {}})"),
         o + "/overrides", "expected a list of overrides"},
        {"override not an object", Overriding("3"), first, "expected an override"},
        {"no type", Overriding(R"({"speed": 1})"), first,
         "expected a \"type\" naming a component of the instance \"Gizmo\" (components: Part, "
         "Part), found none"},
        {"type not there", Overriding(R"({"path": "Hinge", "type": "Part"})"), first + "/type",
         "a component of \"Hinge\" (it has no components), found \"Part\", which it does not "
         "have"},
        {"index", Overriding(R"({"type": "Part", "index": 2})"), first + "/index",
         "expected an index from 0 to 1 (the instance \"Gizmo\" has 2 Part), found the number 2"},
        {"no such path", Overriding(R"({"path": "Lidd", "type": "Part"})"), first + "/path",
         "\"Lidd\": the instance \"Gizmo\" has no child named \"Lidd\" (children: Lid, Hinge)"},
        {"path leaves", Overriding(R"({"path": "prefab:Gizmo/Lid", "type": "Part"})"),
         first + "/path", "which leaves the instance"},
        {"unknown field", Overriding(R"({"type": "Part", "sped": 1})"), first + "/sped",
         "one of the fields of Part: speed, target, buddy, parts, found an unknown field "
         "\"sped\""},
        {"wrong value", Overriding(R"({"type": "Part", "speed": "x"})"), first + "/speed",
         "expected a number"},
        {"dangling reference", Overriding(R"({"type": "Part", "target": "Nobody"})"),
         first + "/target", "no root object named \"Nobody\""},
        {"check after override", Overriding(R"({"type": "Part", "speed": -1})"), first,
         "expected a consistent Part, found a negative speed"},
        {"itself", R"({"prefab": {"name": "Loop", "children": [{"prefab": "Loop"}]}})",
         "/prefab/children/0/prefab",
         "expected a prefab that does not hold an instance of itself, found \"Loop\", which "
         "leads back to itself: Loop -> Loop"},
        {"cycle", R"({"prefab": {"name": "A", "children": [{"prefab": "B"}]}})",
         "/prefab/children/0/prefab", "found \"B\", which leads back to itself: B -> A -> B",
         R"({"prefab": {"name": "B", "children": [{"name": "X", "children": [{"prefab": "A"}]}]}})"},
    };
    for (auto& c : cases) {
        Scene fresh;
        // The known names are fixed because messages list them: an unknown prefab is answered with
        // (Gizmo) alone, though Tune is loaded as well.
        std::vector<ContentFile> files{kGizmo, kTune};
        if (!c.before.empty()) files.push_back({"before.json", c.before});
        files.push_back({"broken.json", c.text});
        LoadResult result = LoadContent(fresh, types, files);
        ASSERT_FALSE(result.ok) << c.label;
        // The cycle is met in broken.json although before.json is listed first: building B needs
        // A, A is then built from broken.json, and its child B is still being built. The chain
        // therefore starts at B.
        EXPECT_EQ(result.problem.file, "broken.json") << c.label;
        EXPECT_EQ(result.problem.pointer, c.pointer) << c.label;
        EXPECT_NE(result.problem.Message().find(c.fragment), std::string::npos)
            << c.label << ": " << result.problem.Message();
    }
}

// E1 is one object; each Ek holds two instances of E(k-1), so E40 alone would
// be a trillion objects made from a few kilobytes of files. The load stops at
// its object limit, before it makes them, and names the chain of instances.
TEST_F(ContentInstanceTest, InstanceChainsStopAtTheObjectLimit) {
    // Listing the largest first makes the first file need all the others, so the load goes down
    // the chain from E40 to E1 before it can finish a template.
    std::vector<ContentFile> files;
    for (int k = 40; k >= 1; --k) {
        std::string name = "E" + std::to_string(k), inner = "E" + std::to_string(k - 1);
        // E1 has no children, so for k = 1 the name E0 is made but not used.
        std::string children = k == 1 ? ""
                                      : R"(, "children": [{"prefab": ")" + inner +
                                            R"(", "name": "a"}, {"prefab": ")" + inner +
                                            R"(", "name": "b"}])";
        files.push_back({"prefabs/" + name + ".json",
                         R"({"prefab": {"name": ")" + name + "\"" + children + "}}"});
    }
    LoadResult result = ValidateContent(types, files, {}, 10000);
    ASSERT_FALSE(result.ok);
    // Ek has 1 + 2 * E(k-1) = 2^k - 1 objects, so E12 has 4095, of which 4094 lie below its root.
    // Templates E1 to E12 make 8178 together, and one object for each of the 28 templates above
    // them, E13 to E40, gives 8206. Copying 4094 more would make 12300, past 10000, so the first
    // child of E13 is refused.
    EXPECT_EQ(result.problem.file, "prefabs/E13.json");
    EXPECT_EQ(result.problem.pointer, "/prefab/children/0/prefab");
    EXPECT_EQ(result.problem.expected, "content that makes at most 10000 objects in one load");
    EXPECT_EQ(result.problem.found,
              "the instance chain E40 -> ... -> E20 -> E19 -> E18 -> E17 -> E16 -> E15 -> E14 -> "
              "E13 -> E12, where an instance of \"E12\" copies 4094 more objects after 8206");

    // The same tree within the limit loads whole.
    files.erase(files.begin(), files.begin() + 28);  // E12 .. E1
    Scene fresh;
    // Dropping the first 28 files leaves E1 to E12, 8178 objects in all, which the same limit
    // allows.
    LoadResult fits = LoadContent(fresh, types, files, {}, 10000);
    ASSERT_TRUE(fits.ok) << fits.problem.Message();
    // Both loads above pass 10000 as their limit; this pins the value of the engine's own
    // constant.
    EXPECT_EQ(kMaxLoadObjects, 1000000u);
}

TEST_F(ContentInstanceTest, SchemaTellsInstancesFromPlainObjects) {
    Json defs = ContentSchema(types)["$defs"];
    // An object in content takes one form or the other: an instance must have the prefab key, and
    // a plain object does not list it.
    EXPECT_EQ(defs["object"]["oneOf"],
              Json({{{"$ref", "#/$defs/plainObject"}}, {{"$ref", "#/$defs/instance"}}}));
    const Json& instance = defs["instance"];
    EXPECT_EQ(instance["required"], Json({"prefab"}));
    EXPECT_FALSE(instance["properties"].contains("components"));
    // Children added to an instance may again be of either form.
    EXPECT_EQ(instance["properties"]["children"]["items"]["$ref"], "#/$defs/object");
    EXPECT_FALSE(defs["plainObject"]["properties"].contains("prefab"));
    const Json& overrides = defs["override"]["oneOf"];
    ASSERT_EQ(overrides.size(), 1u) << "one per component class, none for data assets";
    // The first four keys belong to the override form itself, while speed and target come from
    // Part's description.
    for (const char* key : {"type", "path", "index", "enabled", "speed", "target"})
        EXPECT_TRUE(overrides[0]["properties"].contains(key)) << key;
}

}  // namespace
}  // namespace fb::test
