/*
 * Clears what a finished run left in static state by calling the modules' own resets, group by
 * group, and by writing the few bare statics directly. The random generator returns to a copied
 * start state rather than a new seed, so each run after a reset draws from the same sequence. A
 * module that gains a static needs its reset called here, or the value carries over into the next
 * battle. RegisterScenes has to run after this, since the host class and advertising service it
 * sets are dropped.
 */
#include "scenes/ResetAllStatics.h"

#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "battle/GoldManager.h"
#include "data/PlayerSettings.h"
#include "data/SaveSystem.h"
#include "levelgen/MapDraws.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/BattleResumeOffer.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/audio/AudioBackend.h"
#include "platform/camera/Screen.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/host/AdvertisingService.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostClassRegistry.h"
#include "platform/log/Debug.h"
#include "platform/math/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PictureTable.h"
#include "platform/visual/AnimationClipTable.h"
#include "publisher/EventCenter.h"
#include "publisher/HeaiUI.h"
#include "publisher/OrvelCallAndroid.h"
#include "publisher/StandInHost.h"
#include "publisher/StandInVideo.h"
#include "publisher/TimeManager.h"
#include "publisher/UtlisManager.h"
#include "services/LanguageManager.h"
#include "services/LoadingScript.h"
#include "services/ObjectTool.h"
#include "services/SFX.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"

namespace lk {

namespace {
// The shared generator's state before anything drew from it (it is constant-initialised, so
// this copy is taken before any dynamic initialiser could draw).
const Random::State kProgramStartRandom = Random::state();
}  // namespace

void ResetAllStatics() {
    // Level choice and profile statics.
    ModeDetails::ResetStatics();
    BattleResumeOffer::ResetStatics();
    MainMenu::ResetStatics();
    PlayerSettings::ResetStatics();
    SaveSystem::ResetStatics();
    GameUtlits::ResetStatics();
    Tutorial::ResetStatics();
    // Scene singletons and services.
    GameManager::ResetStatics();
    GoldManager::ResetStatics();
    ProceduralGeneration::ResetStatics();
    TextPopup::ResetStatics();
    SFX::ResetStatics();
    LoadingScript::ResetStatics();
    ObjectTool::ResetStatics();
    LanguageManager::ResetStatics();
    // Removes a source the last run may have installed, so the next map is not drawn from it.
    MapDraws::SetSource(nullptr);
    // Publisher services.
    OrvelCallAndroid::ResetStatics();
    HeaiUI::ResetStatics();
    TimeManager::ResetStatics();
    UtlisManager::ResetStatics();
    EventCenter::ResetStatics();
    StandInVideo::Reset();
    // A bare static without a reset of its own: this literal has to follow its initial value, as
    // does the uiScale below.
    StandInHost::documentsShown = true;
    AdvertisingService::Reset();
    // The engine layer's tables and seams.
    Application::Reset();
    Time::Reset();
    Screen::Reset();
    PictureTable::Clear();
    Canvas::uiScale = 1.0f;
    Clock::Reset();
    AudioBackend::Reset();
    AnimationClipTable::Reset();
    // RegisterStandIns skips a class name it finds registered, so without this the next run would
    // keep a factory holding the last run's content.
    HostClassRegistry::Reset();
    HostBridge::Reset();
    // Placed after the module resets, so a draw made during one of them could not shift the next
    // run's sequence.
    Random::SetState(kProgramStartRandom);
    // Whoever watched the last run (a script) watches no more.
    TextPopup::onShown.Clear();
    // These lists are static too: a handler left in one would be called in the next run with
    // whatever it captured in the last.
    SFX::onPlayed.Clear();
    SceneManager::onSceneLoaded.Clear();
    Debug::onLine.Clear();
    SaveSystem::onWritten.Clear();
    EventSystem::onPress.Clear();
}

}  // namespace lk
