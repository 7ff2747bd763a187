/*
 * Builds the row of marks on the rank bar and fills them as bombs are defused. SetupRankBar must
 * come first for each package: it sets numberOfSegments, clears the old marks and makes new ones,
 * and SetSegmentColor then fills one mark per call. Destroyed marks stay listed as children until
 * the end of the frame, so old and new ones can sit side by side; LiveSegmentCount and LiveSegment
 * skip the old ones.
 */
#include "game/screens/progression_bar.h"

#include "engine/errors.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(ProgressionBarUIHelper)

void ProgressionBarUIHelper::Describe(Describer<ProgressionBarUIHelper>& d) {
    d.Field("segmentsParent", &ProgressionBarUIHelper::segmentsParent);
    d.Field("currentLevelText", &ProgressionBarUIHelper::currentLevelText);
    d.Field("nextLevelText", &ProgressionBarUIHelper::nextLevelText);
    d.State("numberOfSegments", &ProgressionBarUIHelper::numberOfSegments);
    d.Field("segmentIcon", &ProgressionBarUIHelper::segmentIcon);
    d.Field("progressionColor", &ProgressionBarUIHelper::progressionColor);
    d.Field("casualHUD", &ProgressionBarUIHelper::casualHUD);
    d.Field("barFilledSprite", &ProgressionBarUIHelper::barFilledSprite);
}

namespace {

void Fail(const Component& c, const std::string& text) {
    c.GetScene().log.Error("ProgressionBarUIHelper." + text, c.Owner().Path());
}

}  // namespace

void ProgressionBarUIHelper::SetupRankBar(int nSegments, int pRank) {
    // The last bomb of a package fills no mark unless casualHUD adds one.
    numberOfSegments = nSegments - 1;
    if (!segmentsParent)
        return EmptyReference(*this, "ProgressionBarUIHelper.SetupRankBar", "segmentsParent");
    // Clearing must come before creating, because ClearSegments destroys every child it finds and
    // would take the new marks too.
    ClearSegments();
    CreateNewSegments();
    if (!currentLevelText)
        return EmptyReference(*this, "ProgressionBarUIHelper.SetupRankBar", "currentLevelText");
    if (!nextLevelText)
        return EmptyReference(*this, "ProgressionBarUIHelper.SetupRankBar", "nextLevelText");
    // pRank counts from 0: rank 0 shows 1 and 2 at the ends of the bar.
    currentLevelText->text = std::to_string(pRank + 1);
    nextLevelText->text = std::to_string(pRank + 2);
}

void ProgressionBarUIHelper::SetSegmentColor(int progress) {
    if (!segmentsParent)
        return EmptyReference(*this, "ProgressionBarUIHelper.SetSegmentColor", "segmentsParent");
    if (progress < 1)
        return Fail(*this, "SetSegmentColor: no mark for progress " + std::to_string(progress));
    // For 5 bombs without casualHUD there are 4 marks, so progress 5 returns here without an
    // error.
    if (LiveSegmentCount() < progress) return;  // the last bomb without casualHUD has no mark
    // Only this one mark changes; earlier marks are filled by their own calls. Progress counts
    // from 1 and the index from 0.
    Object* segment = LiveSegment(progress - 1);
    auto* image = segment ? segment->GetComponent<UIImage>() : nullptr;
    if (!image)
        return Fail(*this,
                    "SetSegmentColor: mark " + std::to_string(progress - 1) + " has no UIImage");
    image->color = progressionColor;
    image->sprite = barFilledSprite;
}

void ProgressionBarUIHelper::ClearSegments() {
    if (!segmentsParent)
        return EmptyReference(*this, "ProgressionBarUIHelper.ClearSegments", "segmentsParent");
    Scene& scene = GetScene();
    // Count once: the children stay listed until the end of the frame.
    const int count = segmentsParent->ChildCount();
    for (int i = 0; i < count; ++i)
        scene.Destroy(segmentsParent->Child(i));
}

void ProgressionBarUIHelper::CreateNewSegments() {
    if (!segmentsParent)
        return EmptyReference(*this, "ProgressionBarUIHelper.CreateNewSegments", "segmentsParent");
    const int count = numberOfSegments + (casualHUD ? 1 : 0);
    // A package of one bomb without casualHUD gives 1 - 1 = 0 marks, which is valid, so this
    // returns before segmentIcon is required.
    if (count <= 0) return;
    if (!segmentIcon)
        return EmptyReference(*this, "ProgressionBarUIHelper.CreateNewSegments", "segmentIcon");
    for (int i = 0; i < count; ++i)
        GetScene().Instantiate(*segmentIcon, segmentsParent.Get());
}

// Callers must have checked segmentsParent, as SetSegmentColor does before it uses either helper.
int ProgressionBarUIHelper::LiveSegmentCount() const {
    int live = 0;
    for (auto& child : segmentsParent->Children())
        if (!child->IsBeingDestroyed()) ++live;
    return live;
}

Object* ProgressionBarUIHelper::LiveSegment(int index) const {
    for (auto& child : segmentsParent->Children()) {
        if (child->IsBeingDestroyed()) continue;
        // The index counts live children only. With two children on their way out followed by A
        // and B, index 1 skips the first two, drops to 0 at A and returns B.
        if (index-- == 0) return child.get();
    }
    return nullptr;
}

}  // namespace fb
