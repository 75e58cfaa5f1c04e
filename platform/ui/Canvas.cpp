#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"

namespace lk {

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending the logarithms keeps 0.5 fair to both sides: twice as wide and half as high
    // gives a scale of 1.
    const float byWidth = std::log2(Screen::safeWidth() / referenceResolution.x);
    const float byHeight = std::log2(Screen::safeHeight() / referenceResolution.y);
    const float fitted =
        std::exp2(Mathf::Lerp(byWidth, byHeight, Mathf::Clamp01(matchWidthOrHeight)));
    return followsUiScale ? fitted * uiScale : fitted;
}

void Canvas::SetUiScale(float scale) {
    // NaN fails both comparisons and ends at the smallest scale.
    uiScale = scale >= kMinUiScale ? std::min(scale, kMaxUiScale) : kMinUiScale;
}

Vector2 Canvas::size() const {
    const float scale = scaleFactor();
    return {Screen::safeWidth() / scale, Screen::safeHeight() / scale};
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = detail::ParentObject(gameObject()); o;
         o = detail::ParentObject(*o)) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void Canvas::Awake() {
    if (!gameObject().rectTransform()) {
        Debug::LogError("Canvas on '" + name() +
                        "' needs a screen object (GameObject::CreateUI); it will not be drawn");
    }
    // Screens with controls need someone to hand out taps.
    if (Engine::HasCurrent()) Engine::Current().GetSystem<EventSystem>();
}

}  // namespace lk
