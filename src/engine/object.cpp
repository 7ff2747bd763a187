/*
 * Keeps the tree of scene objects: a parent owns its children, and the scene owns the objects
 * without a parent in its roots or prefabs. World position, rotation and scale are not stored but
 * worked out up the parent chain at each call. Changes of structure first update the tree, then
 * tell the scene and the shown UI, and refresh activation last.
 */
#include "engine/object.h"

#include "engine/physics/physics.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/ui/ui_plan.h"

namespace fb {

Object::Object(Scene& s, std::string n)
    : name(std::move(n)), scene(&s), anchor(std::make_shared<ObjectAnchor>()) {
    anchor->target = this;
}

Object::~Object() {
    // From here on handles to this object read as empty, also while its children and components
    // are being destroyed.
    anchor->target = nullptr;
    // Children and components go first, so their handles are empty before ours.
    children.clear();
    // All anchors are cleared before the first component is freed, so a component's destructor
    // finds handles to its siblings empty whatever the order.
    for (auto& c : components)
        c->anchor->target = nullptr;
    components.clear();
}

void Object::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    scene->StructureChanged();
    scene->ShownUI().ObjectChanged(*this);
    scene->RefreshActivation(*this);
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)].get();
}

// Walks one path part at a time: "../B" goes to the parent, then to its child B. An empty path
// gives this object, and an empty part stays in place, so "/B" equals "B". The first child that
// matches is taken without backtracking: if two are named A and only the second holds B, "A/B"
// gives null.
Object* Object::FindChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        if (part == "..")
            next = at->parent;
        else if (part == "." || part.empty())
            next = at;
        else
            for (auto& c : at->children)
                if (c->name == part && !c->destroying) {
                    next = c.get();
                    break;
                }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

int Object::SiblingIndex() const {
    const auto& list = parent ? parent->children : (prefab ? scene->prefabs : scene->roots);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The walk starts at the parent, so an object is not its own descendant.
bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* o = parent; o; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

std::string Object::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
    if (newParent == parent) return;
    // Moving an object under itself or its own descendant would cut a loop off from the tree, so
    // the call does nothing.
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) return;
    // Must be read before `parent` changes, since it is computed through the old parent.
    Mat4 world = LocalToWorld();
    auto& from = parent ? parent->children : (prefab ? scene->prefabs : scene->roots);
    std::unique_ptr<Object> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    parent = newParent;
    if (newParent) {
        prefab = newParent->prefab;
        newParent->children.push_back(std::move(self));
    } else {
        scene->roots.push_back(std::move(self));
        prefab = false;
    }
    scene->StructureChanged();
    scene->ShownUI().MembersChanged();
    ForgetCastsThrough(*this);
    if (keepWorld) {
        // Solves parentWorld * local = world for the local matrix. With an unrotated, unscaled
        // parent at x = 3 and the object at x = 5, local x becomes 2. Without `keepWorld` the
        // local values stay and the object shifts with its new parent.
        Mat4 parentWorld = parent ? parent->LocalToWorld() : Mat4(1.0f);
        Mat4 local = glm::inverse(parentWorld) * world;
        transform.localPosition = Vec3(local[3]);
        // The lengths of the first three columns are the scale; dividing them out leaves the
        // rotation.
        Vec3 sx(local[0]), sy(local[1]), sz(local[2]);
        transform.localScale = {glm::length(sx), glm::length(sy), glm::length(sz)};
        glm::mat3 r(sx / transform.localScale.x, sy / transform.localScale.y,
                    sz / transform.localScale.z);
        transform.localRotation = glm::normalize(glm::quat_cast(r));
    }
    scene->RefreshActivation(*this);
}

Mat4 Object::LocalToWorld() const {
    Mat4 local = transform.LocalMatrix();
    return parent ? parent->LocalToWorld() * local : local;
}

Vec3 Object::Position() const {
    return Vec3(LocalToWorld()[3]);
}

Quat Object::Rotation() const {
    return parent ? parent->Rotation() * transform.localRotation : transform.localRotation;
}

// Multiplies scales axis by axis and ignores rotations: 3 under a parent of 2 gives 6.
Vec3 Object::LossyScale() const {
    return parent ? parent->LossyScale() * transform.localScale : transform.localScale;
}

void Object::SetPosition(Vec3 world) {
    ForgetCastsThrough(*this);
    // The inverse undoes the parent's transform: under an unrotated parent at x = 10 with scale 2,
    // world x = 14 becomes local x = 2.
    transform.localPosition =
        parent ? Vec3(glm::inverse(parent->LocalToWorld()) * Vec4(world, 1.0f)) : world;
}

void Object::SetRotation(Quat world) {
    ForgetCastsThrough(*this);
    transform.localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

Vec3 Object::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Component& Object::AddComponent(std::unique_ptr<Component> component) {
    // The reference stays valid after the move below, because only the owning pointer moves, not
    // the component.
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    scene->StructureChanged();
    scene->ShownUI().MembersChanged();
    // The owner and the list entry are already set here, so the component can reach its object and
    // siblings when it starts.
    if (activeInHierarchy) scene->CreateAndEnable(c);
    return c;
}

Component* Object::GetComponent(const ClassInfo& type) const {
    for (auto& c : components)
        if (c->Class().IsA(type) && !c->IsBeingDestroyed()) return c.get();
    return nullptr;
}

// Appends parents before their children, this object first, and leaves what `out` already holds.
void Object::CollectSubtree(std::vector<Object*>& out) {
    out.push_back(this);
    for (auto& c : children)
        c->CollectSubtree(out);
}

}  // namespace fb
