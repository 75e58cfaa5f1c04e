/*
 * Sizes, fits and hit-tests a picture looked up by name in the PictureTable. The hit test uses the
 * rectangle the aspect fit gives, so with an opacity threshold set, taps on the bands beside a
 * fitted picture are refused.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/ui/PictureTable.h"

namespace lk {

void Image::SetFillAmount(float amount) {
    fillAmount = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    const PictureTable::Picture* picture = PictureTable::Find(sprite);
    if (!picture) {
        Debug::LogWarning("Image.SetNativeSize on '" + name() + "': no picture named '" + sprite +
                          "'");
        return;
    }
    if (RectTransform* rt = gameObject().rectTransform()) rt->sizeDelta = picture->size;
}

RectTransform::Rect Image::PictureRect(const RectTransform::Rect& rect) const {
    const PictureTable::Picture* picture = preserveAspect ? PictureTable::Find(sprite) : nullptr;
    // Without a known picture and positive sides there is no usable aspect, so the whole rect is
    // returned.
    if (!picture || picture->size.x <= 0.0f || picture->size.y <= 0.0f || rect.width <= 0.0f ||
        rect.height <= 0.0f) {
        return rect;
    }
    const float pictureAspect = picture->size.x / picture->size.y;
    // A 100x100 picture in a 200x100 rect: 2 > 1, so the width becomes 100 and x moves by 50.
    if (rect.width / rect.height > pictureAspect) {
        const float width = rect.height * pictureAspect;
        return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    }
    const float height = rect.width / pictureAspect;
    return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
}

bool Image::AcceptsHit(Vector2 screen, const RectTransform::Rect& rect) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    const RectTransform::Rect drawn = PictureRect(rect);
    if (!drawn.Contains(screen) || drawn.width <= 0.0f || drawn.height <= 0.0f) return false;
    // Shares of the drawn picture rather than of rect; the check above keeps both divisors
    // positive.
    const Vector2 uv{(screen.x - drawn.x) / drawn.width, (screen.y - drawn.y) / drawn.height};
    return PictureTable::AlphaOf(sprite, uv) >= alphaHitTestMinimumThreshold;
}

}  // namespace lk
