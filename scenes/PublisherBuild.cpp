/*
 * Creates the bridge's canvas with its mask, tip and exit panel, and puts the desktop replacements
 * for host, advertising and video in place. RegisterStandIns leaves factories and callbacks
 * behind, so the host and the video panel are built only when something asks for them. BuildBridge
 * hands the objects it hides to the bridge's public fields, through which they can be shown later.
 * Button handlers hold Refs and test them on each tap, because a handler runs long after the
 * function that made it.
 */
#include "scenes/PublisherBuild.h"

#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/host/AdvertisingService.h"
#include "platform/host/HostClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/OrvelCallAndroid.h"
#include "publisher/PublisherContent.h"
#include "publisher/StandInAdvertising.h"
#include "publisher/StandInHost.h"
#include "publisher/StandInVideoPanel.h"
#include "scenes/UiBuild.h"
#include "services/LanguageChoice.h"

namespace lk::publisherbuild {

namespace {

using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;

// Over every screen and the popups: while a video or the exit question shows, nothing under
// it takes a tap.
constexpr int kBridgeCanvasOrder = 110;
// Higher than the bridge's order, so a running video also covers the ad mask, the message tip and
// the exit question.
constexpr int kVideoCanvasOrder = 120;
// Both the name BuildVideoPanel gives its root and the key playInWindow searches by; with two
// different names each video would build another panel.
constexpr const char* kVideoObject = "StandInVideo";
const Color kDim(0.0f, 0.0f, 0.0f, 0.75f);
const Color kPanel(0.12f, 0.18f, 0.24f, 1.0f);
const Color kButton(0.18f, 0.44f, 0.71f, 1.0f);
const Color kDanger(0.75f, 0.22f, 0.17f, 1.0f);

// Callers put their content under the returned object, so switching the layer off hides the
// content and frees the taps in one step.
GameObject& DimLayer(const char* name, Transform& parent) {
    GameObject& layer = uibuild::Stretch(name, parent);
    layer.AddComponent<Image>().color = kDim;  // takes the taps meant for what it covers
    return layer;
}

// The bridge lives in every scene: its controls use plain shapes, not the pictures one scene
// registers.
Button& PlainButton(const char* name, Transform& parent, Vector2 position, Vector2 size,
                    Color color, std::string_view captionKey, int fontSize,
                    Vector2 anchor = {0.5f, 0.5f}) {
    Image& face = Picture(name, parent, position, size, color, {}, anchor);
    Localise(uibuild::Label("Label", face.transform(), "", fontSize), captionKey);
    return face.gameObject().AddComponent<Button>();
}

// Stay only hides the panel, so the same object serves the next exit question; Quit goes through
// the bridge.
void BuildExitPanel(OrvelCallAndroid& bridge, Transform& canvas) {
    GameObject& panel = DimLayer("ExitGame", canvas);
    Image& box = Picture("Box", panel.transform(), {0.0f, 0.0f}, {820.0f, 440.0f}, kPanel);
    Transform& t = box.transform();
    Localise(TextAt("Question", t, {0.0f, 80.0f}, {720.0f, 160.0f}, "", 46), "PubExitQuestion");
    // The click handlers outlive this call, so they copy these Refs instead of capturing the C++
    // references, which could dangle.
    const Ref<OrvelCallAndroid> self(bridge);
    const Ref<GameObject> shown(panel);
    // The two buttons are 300 wide with positions 360 apart (-180 and 180), which leaves a gap of
    // 60 between them.
    PlainButton("QuitButton", t, {-180.0f, -120.0f}, {300.0f, 100.0f}, kDanger, "PubExitQuit", 40)
        .onClick.AddListener([self] {
            if (self) self->quit();
        });
    PlainButton("StayButton", t, {180.0f, -120.0f}, {300.0f, 100.0f}, kButton, "PubExitStay", 40)
        .onClick.AddListener([shown] {
            if (shown) shown->SetActive(false);
        });
    // Built in full and then hidden, so the question stays out of sight until it is asked.
    panel.SetActive(false);
    bridge.ExitGame = panel;
}

// The root survives scene loads, so a scene change does not cut a video short. The seconds are
// stored once, when the panel is built; later videos reuse that panel and its length.
StandInVideoPanel& BuildVideoPanel(float seconds) {
    GameObject& root = GameObject::CreateUI(kVideoObject);
    root.AddComponent<Canvas>().sortingOrder = kVideoCanvasOrder;
    DontDestroyOnLoad(root);
    GameObject& screen = uibuild::Stretch("Screen", root.transform());
    // Opaque, unlike kDim: nothing of the game shows through during a video.
    screen.AddComponent<Image>().color = Color(0.02f, 0.02f, 0.05f, 1.0f);
    Transform& t = screen.transform();
    Localise(TextAt("Title", t, {0.0f, 200.0f}, {1400.0f, 120.0f}, "", 64), "PubVideoTitle");
    Localise(TextAt("Note", t, {0.0f, 80.0f}, {1400.0f, 80.0f}, "", 36), "PubVideoNote");
    auto& panel = root.AddComponent<StandInVideoPanel>();
    panel.seconds = seconds;
    panel.countdown = TextAt("Countdown", t, {0.0f, -80.0f}, {400.0f, 200.0f}, "", 150);
    const Ref<StandInVideoPanel> self(panel);
    // Anchored to the top right corner, so the negative offsets move the button left and down into
    // the screen.
    PlainButton("CloseButton", t, {-130.0f, -90.0f}, {220.0f, 90.0f}, kDanger, "PubVideoClose", 36,
                {1.0f, 1.0f})
        .onClick.AddListener([self] {
            if (self) self->Close();
        });
    return panel;
}

}  // namespace

// A host class or advertising service that is already present stays, but playInWindow is replaced
// on each call.
void RegisterStandIns(const PublisherContent& content) {
    if (!HostClassRegistry::IsRegistered(content.AndroidPaht)) {
        // The content is captured by copy because the factory may run after the caller's object is
        // gone. The language is resolved inside it, so it is the one in force when the host is
        // created, not at registration.
        HostClassRegistry::Register(content.AndroidPaht, [content] {
            // The host's texts are in the run's language, as a phone's would be.
            const bool english = LanguageChoice::Resolve().language == Language::En;
            return std::make_unique<StandInHost>(content, english);
        });
    }
    if (!AdvertisingService::Current())
        AdvertisingService::Use(std::make_shared<StandInAdvertising>(content.adReadySeconds));
    const float seconds = content.videoSeconds;
    // The panel is looked up for each video rather than held by pointer. A missing root and a root
    // without the component both lead to a new panel.
    StandInVideo::playInWindow = [seconds](std::function<void(StandInVideo::Outcome)> done) {
        GameObject* root = GameObject::Find(kVideoObject);
        StandInVideoPanel* panel = root ? root->GetComponent<StandInVideoPanel>() : nullptr;
        if (!panel) panel = &BuildVideoPanel(seconds);
        panel->Play(std::move(done));
    };
}

// The guard depends on OrvelCallAndroid setting its own Instance; nothing in this function does.
void BuildBridge(const PublisherContent& content) {
    if (OrvelCallAndroid::Instance) return;
    GameObject& object = GameObject::CreateUI(content.bridgeObject);
    object.AddComponent<Canvas>().sortingOrder = kBridgeCanvasOrder;
    auto& bridge = object.AddComponent<OrvelCallAndroid>();
    bridge.AndroidPaht = content.AndroidPaht;
    Transform& canvas = object.transform();

    GameObject& mask = DimLayer("AdMask", canvas);
    Localise(TextAt("Label", mask.transform(), {0.0f, 0.0f}, {1200.0f, 120.0f}, "", 48),
             "PubAdMask");
    mask.SetActive(false);
    bridge._adTip = mask;

    Image& tip =
        Picture("MsgTip", canvas, {0.0f, -200.0f}, {900.0f, 100.0f}, kPanel, {}, {0.5f, 1.0f});
    // The tip is only for reading: taps pass through it to the controls below, where the mask and
    // the exit panel stop them.
    tip.raycastTarget = false;
    // No Localise here, unlike the other labels: a message has no fixed text key.
    TextAt("Label", tip.transform(), {0.0f, 0.0f}, {860.0f, 90.0f}, "", 36);
    tip.gameObject().SetActive(false);
    bridge._msgTip = tip.gameObject();

    BuildExitPanel(bridge, canvas);
}

}  // namespace lk::publisherbuild
