#include "app/WindowProgram.h"

#include <iostream>
#include <memory>
#include <random>

#include "app/BattleJournalKeeper.h"
#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "app/desktop/IconLibrary.h"
#include "data/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSource.h"
#include "platform/math/Random.h"
#include "platform/storage/Resources.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"
#include "scenes/RegisterScenes.h"
#include "scenes/StartScene.h"

namespace lk {

int RunWindowProgram(const CommandLine& commandLine, const std::filesystem::path& dataDir) {
    std::string error;
    auto loaded = BattleSceneContent::Load(ContentFolder(), error);
    if (!loaded) {
        std::cerr << "lanekeep: the content has problems ('lanekeep content --check' lists "
                     "them):\n"
                  << error;
        return 1;
    }
    // Owned by the window's start, which the window keeps: in a browser its frames outlive
    // this call.
    const auto content = std::make_shared<BattleSceneContent>(std::move(*loaded));
    const auto icons = std::make_shared<IconLibrary>();
    icons->Add(content->units);
    GameWindow::Options window;
    window.width = commandLine.width;
    window.height = commandLine.height;
    window.screenshot = commandLine.screenshot;
    window.after = commandLine.after;
    // Without a seed every run builds other maps; with one (and a screenshot) a run repeats.
    const std::uint32_t seed = commandLine.seed.value_or(std::random_device{}());
    // Battles keep their journal in the data folder (DATA/battle.journal, then DATA/replays/).
    const auto journal = std::make_shared<BattleJournalKeeper>(*content, dataDir);
    window.wrapInput = [journal](std::unique_ptr<InputSource> in) {
        return journal->Wrap(std::move(in));
    };
    window.beforeFrame = [journal](float dt) { return journal->BeforeFrame(dt); };
    const auto afterFrame = [journal] { journal->AfterFrame(); };
    return GameWindow::Run(
        window, *icons, "",
        [content, icons, dataDir, seed, journal] {
            journal->Attach();
            // The window starts on fresh statics, which forget the profile's folder.
            SaveSystem::UseFolder(dataDir);
            Resources::SetContentDir(content->folder);
            Random::InitState(seed);
            Engine::Current().GetSystem<EventSystem>();
            RegisterScenes(*content);
            SceneManager::LoadScene(StartScene::kBuildIndex);
        },
        afterFrame);
}

}  // namespace lk
