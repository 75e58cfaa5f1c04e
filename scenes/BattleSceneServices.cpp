// The services of the battle scene: sound, popups, localisation and battle gold.
#include <string>

#include "battle/GoldManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "scenes/BattleSceneParts.h"
#include "services/LanguageManager.h"
#include "services/PopupTemplate.h"
#include "services/SFX.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

constexpr int kPopupCanvasOrder = 100;  // popups show over every other control

void BuildSound(const LookContent& looks) {
    GameObject& object = GameObject::Create("SFX");
    auto& effects = object.AddComponent<AudioSource>();
    effects.playOnAwake = false;
    GameObject& musicObject = GameObject::Create("Music", &object.transform());
    auto& music = musicObject.AddComponent<AudioSource>();
    music.loop = true;
    music.clip = {"BattleMusic", 60.0f};
    auto& sfx = object.AddComponent<SFX>();
    sfx.audioSource = effects;
    sfx.musicSource = music;
    for (std::size_t i = 0; i < LookContent::kSounds.size(); ++i) {
        sfx.singleClips.push_back({std::string(LookContent::kSounds[i]), looks.soundLengths[i]});
    }
    // The turret panel's open and close sounds, one toggle.
    sfx.openClips = {{"TWEEN_OPEN_TURRET", looks.soundLengths[TWEEN_OPEN_TURRET]}};
    sfx.closeClips = {{"TWEEN_CLOSE_TURRET", looks.soundLengths[TWEEN_CLOSE_TURRET]}};
}

// The popup service outlives the scene (it keeps itself), so only the first battle makes it,
// on a canvas of its own that goes along with it.
void BuildPopups() {
    if (TextPopup::instance) return;
    Engine& engine = Engine::Current();
    GameObject* popup = engine.FindTemplate(kPopupTemplateName);
    if (popup == nullptr) popup = &MakePopupTemplate(engine);
    GameObject& canvasObject = GameObject::CreateUI("PopupCanvas");
    canvasObject.AddComponent<Canvas>().sortingOrder = kPopupCanvasOrder;
    auto& popups = canvasObject.AddComponent<TextPopup>();
    popups.popupTextObject = *popup;
    popups.canvasObj = canvasObject.rectTransform();
}

}  // namespace

void BattleSceneParts::BuildServices(const BattleSceneContent& content) {
    BuildSound(content.looks);
    BuildPopups();
    // The table is filled once, when the service is first made.
    LanguageManager::_instance();
    GameObject& gold = GameObject::Create("GoldManager");
    gold.AddComponent<GoldManager>().startGoldCount = content.battle.startGoldCount;
}

}  // namespace lk
