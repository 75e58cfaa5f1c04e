/*
 * Assembles the sound and popup services as game objects and fills their component fields by hand.
 * Each BuildSound call makes a new sound service, while BuildPopups does nothing once a popup
 * service exists.
 */
#include "scenes/SceneServices.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "scenes/LookContent.h"
#include "services/PopupTemplate.h"
#include "services/SFX.h"
#include "services/TextPopup.h"

namespace lk::sceneservices {

namespace {
constexpr int kPopupCanvasOrder = 100;  // popups show over every other control
}  // namespace

// openSound and closeSound index LookContent::kSounds; one past its end makes at() throw
// std::out_of_range.
SFX& BuildSound(const LookContent& looks, const AudioClip& music, std::size_t openSound,
                std::size_t closeSound) {
    GameObject& object = GameObject::Create("SFX");
    auto& effects = object.AddComponent<AudioSource>();
    // This source starts with no clip of its own, so it must stay silent until an effect is
    // requested.
    effects.playOnAwake = false;
    GameObject& musicObject = GameObject::Create("Music", &object.transform());
    auto& musicSource = musicObject.AddComponent<AudioSource>();
    musicSource.loop = true;
    musicSource.clip = music;
    auto& sfx = object.AddComponent<SFX>();
    sfx.audioSource = effects;
    sfx.musicSource = musicSource;
    // Keeps the order of kSounds, so a sound's index is also its place in singleClips;
    // soundLengths must run parallel to it.
    for (std::size_t i = 0; i < LookContent::kSounds.size(); ++i) {
        sfx.singleClips.push_back({std::string(LookContent::kSounds[i]), looks.soundLengths[i]});
    }
    sfx.openClips = {sfx.singleClips.at(openSound)};
    sfx.closeClips = {sfx.singleClips.at(closeSound)};
    return sfx;
}

void BuildPopups() {
    if (TextPopup::instance) return;
    Engine& engine = Engine::Current();
    // A template the engine already holds is used again; one is made only when the search finds
    // none.
    GameObject* popup = engine.FindTemplate(kPopupTemplateName);
    if (popup == nullptr) popup = &MakePopupTemplate(engine);
    GameObject& canvasObject = GameObject::CreateUI("PopupCanvas");
    canvasObject.AddComponent<Canvas>().sortingOrder = kPopupCanvasOrder;
    auto& popups = canvasObject.AddComponent<TextPopup>();
    popups.popupTextObject = *popup;
    popups.canvasObj = canvasObject.rectTransform();
}

}  // namespace lk::sceneservices
