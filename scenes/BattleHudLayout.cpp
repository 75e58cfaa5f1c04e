/*
 * Recomputes the top row of the battle HUD every frame from the canvas size. Apply finds the parts
 * it lacks, measures the corner blocks with BlockOf, lets Arrange choose one row or two, and
 * writes the result to anchors, positions and scale. The positions as built are remembered on the
 * first full pass, and each later pass starts from them, so repeated passes do not add up.
 */
#include "scenes/BattleHudLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"

namespace lk {

namespace {
constexpr float kWideScreen = 2.0f;  // width over height beyond which corners are inset
}  // namespace

BattleHudLayout::Placement BattleHudLayout::Arrange(Vector2 canvasSize, Block left, Block right) {
    Placement p;
    const float width = canvasSize.x;
    // A canvas of 2400 by 1080 has a ratio of 2.22 and gets the 60-unit inset; a zero height gets
    // none.
    p.sideInset = canvasSize.y > 0.0f && width / canvasSize.y > kWideScreen ? kNotchInset : 0.0f;
    const float leftEdge = left.right + p.sideInset + kGap;
    const float rightEdge = right.left - p.sideInset - kGap;
    const float room = rightEdge - leftEdge;
    // One row needs 0.8 * 1160 = 928 units between the corners. With 1044 the scale is 0.9 and the
    // strip fills the room exactly.
    if (room >= kSecondRowBelow * kStripWidth) {
        p.stripScale = std::min(1.0f, room / kStripWidth);
        const float half = p.stripScale * kStripWidth / 2.0f;
        p.stripCentreX = std::clamp(width / 2.0f, leftEdge + half, rightEdge - half);
        return p;
    }
    p.secondRow = true;
    // The second row has the width to itself: 960 units without an inset leave 912, a scale of
    // about 0.79. The lower limit keeps the scale positive on tiny canvases.
    p.stripScale = std::clamp((width - 2.0f * (p.sideInset + kGap)) / kStripWidth, 0.1f, 1.0f);
    p.stripCentreX = width / 2.0f;
    // The slots' top edge, below the strip's anchor, at this scale.
    const float slotTop = -(kStripCentreY + kStripHeight / 2.0f) * p.stripScale;
    // The slots' top lies 5 units times the scale below the anchor. With the lower corner block
    // ending at 150 and a scale of 0.8, the drop is 150 + 24 - 4 = 170, which puts the slots at
    // 174.
    p.stripDrop = std::max(left.bottom, right.bottom) + kGap - slotTop;
    return p;
}

float BattleHudLayout::SideButtonY(float canvasHeight, float baseY, float height,
                                   float stripBottom) {
    // Centred on the middle: its top is half the canvas less baseY and half its height below
    // the top edge.
    const float highestCentre = canvasHeight / 2.0f - (stripBottom + kGap) - height / 2.0f;
    // Y grows upwards, so the smaller value is the lower place. For a canvas 800 high, a strip
    // bottom of 300 and a button 100 high the limit is 26: a base of 80 moves down to it, a base
    // of 10 stays.
    return std::min(baseY, highestCentre);
}

BattleHudLayout::Block BattleHudLayout::BlockOf(const RectTransform& rect, Vector2 canvasSize,
                                                float baseX) {
    // Takes baseX rather than the current x, which Apply has already shifted by the inset.
    // Position and size hold only for a rect whose two anchors coincide.
    const float pivotX = rect.anchorMin.x * canvasSize.x + baseX;
    const float pivotBelowTop = (1.0f - rect.anchorMin.y) * canvasSize.y - rect.anchoredPosition.y;
    Block b;
    b.left = pivotX - rect.sizeDelta.x * rect.pivot.x;
    b.right = b.left + rect.sizeDelta.x;
    b.bottom = pivotBelowTop + rect.sizeDelta.y * rect.pivot.y;
    return b;
}

void BattleHudLayout::Start() {
    Apply();
}

void BattleHudLayout::LateUpdate() {
    // Repeated because the canvas size and the strip's slide can change while the battle runs.
    Apply();
}

void BattleHudLayout::Apply() {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    // Nothing is remembered or moved until the parts exist; the next frame tries again.
    if (!canvas || !stages || !coins) return;
    if (!pauseGroup) {
        if (Transform* found = transform().Find("PauseGroup")) {
            pauseGroup = found->gameObject().rectTransform();
        }
        if (!pauseGroup) return;
    }
    if (!sideButton) {
        if (Transform* found = transform().Find("VideoButton"))
            sideButton = found->gameObject().rectTransform();
    }
    // Must precede the writes below, or the bases would include an inset.
    if (!based_) {
        coinsBaseX_ = coins->anchoredPosition.x;
        pauseBaseX_ = pauseGroup->anchoredPosition.x;
        if (sideButton) sideBaseY_ = sideButton->anchoredPosition.y;
        based_ = true;
    }
    const Vector2 size = canvas->size();
    Block left = BlockOf(*coins, size, coinsBaseX_);
    if (coinsInfo) {
        // Anchored at the counter's centre.
        const float centreBelowTop = (left.bottom - coins->sizeDelta.y * coins->pivot.y);
        // The readout's y points up while bottom is measured downwards, hence the subtraction.
        left.bottom = std::max(left.bottom, centreBelowTop - coinsInfo->anchoredPosition.y +
                                                coinsInfo->sizeDelta.y * 0.5f);
        left.right =
            std::max(left.right, (left.left + left.right) / 2.0f + coinsInfo->anchoredPosition.x +
                                     coinsInfo->sizeDelta.x * 0.5f);
    }
    const Placement p = Arrange(size, left, BlockOf(*pauseGroup, size, pauseBaseX_));
    coins->anchoredPosition.x = coinsBaseX_ + p.sideInset;
    pauseGroup->anchoredPosition.x = pauseBaseX_ - p.sideInset;
    // Hidden (slid up) the strip leaves the second row too, so nothing of it peeks out.
    const float shown = 1.0f - Mathf::Clamp01(stages->anchoredPosition.y / kStripSlideY);
    // Anchors are fractions measured from the bottom: a full drop of 170 on a height of 850 gives
    // 0.8. The floor of 1 avoids dividing by zero.
    const float anchorY = 1.0f - p.stripDrop * shown / std::max(size.y, 1.0f);
    stages->anchorMin = stages->anchorMax = {p.stripCentreX / std::max(size.x, 1.0f), anchorY};
    stages->gameObject().transform().SetLocalScale({p.stripScale, p.stripScale, 1.0f});
    if (sideButton) {
        // The lowest the strip's row reaches, its previews included (only while it shows).
        const float stripBottom =
            p.stripDrop * shown + (-kStripCentreY + kPreviewBelow) * p.stripScale;
        // Back in a single row the button returns to its built position.
        sideButton->anchoredPosition.y =
            p.secondRow ? SideButtonY(size.y, sideBaseY_, sideButton->sizeDelta.y, stripBottom)
                        : sideBaseY_;
    }
}

}  // namespace lk
