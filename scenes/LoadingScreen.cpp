/*
 * Builds the loading screen's objects in code and hands them to the loader. The root carries the
 * canvas and the loader, the full-size screen hangs below it, and the card pictures and the bar
 * hang below the screen. Because the loader sits on the root, hiding the screen does not
 * deactivate the loader's own object.
 */
#include "scenes/LoadingScreen.h"

#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "services/LoadingScript.h"

namespace lk {

namespace {

// One tint per level card until the cards have their own artwork.
constexpr std::array<Color, LoadingScreen::kCardPictures> kCardTints{
    Color{0.18f, 0.32f, 0.2f, 1.0f}, Color{0.35f, 0.27f, 0.15f, 1.0f},
    Color{0.2f, 0.2f, 0.36f, 1.0f}};

GameObject& FullScreen(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.rectTransform()->StretchToParent();
    return object;
}

// The card number indexes kCardTints, so it must lie from 0 to kCardPictures - 1. The picture
// starts fully transparent, and its group is returned because the loader's list is filled with
// groups.
CanvasGroup& CardPicture(int card, Transform& screen) {
    GameObject& picture = FullScreen("Card" + std::to_string(card), screen);
    Image& image = picture.AddComponent<Image>();
    image.color = kCardTints[card];
    image.raycastTarget = false;
    CanvasGroup& group = picture.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    return group;
}

ProgressBar& Bar(Transform& screen) {
    GameObject& bar = GameObject::CreateUI("Bar", &screen);
    RectTransform& rect = *bar.rectTransform();
    // Both anchors meet in one point, centred and a tenth of the way up, so sizeDelta is the bar's
    // real size and not a difference from the screen's.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.1f};
    rect.sizeDelta = {1200.0f, 40.0f};
    Image& track = bar.AddComponent<Image>();
    track.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    track.raycastTarget = false;
    ProgressBar& progress = bar.AddComponent<ProgressBar>();
    progress.speed = 0.0f;  // the loader sets it; it never runs on its own
    return progress;
}

}  // namespace

LoadingScript& LoadingScreen::Build() {
    GameObject& loaderObject = GameObject::CreateUI(kLoaderName);
    Canvas& canvas = loaderObject.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;

    GameObject& screen = FullScreen("LoadingScreen", loaderObject.transform());
    // The screen blocks taps on the scene underneath while it is shown.
    screen.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 1.0f};

    LoadingScript& loader = loaderObject.AddComponent<LoadingScript>();
    loader.loadingScreen = Ref(&screen);
    // Added in rising order, so the picture's place in the loader's list is also its place in
    // kCardTints.
    for (int card = 0; card < kCardPictures; ++card) {
        loader.screens.emplace_back(&CardPicture(card, screen.transform()));
    }
    loader.bar = Ref(&Bar(screen.transform()));
    // Hidden last, when the pictures and the bar are built and wired.
    screen.SetActive(false);
    return loader;
}

}  // namespace lk
