// The menu's offer to go on with a battle cut short (BattleResumeOffer): a panel over the lobby
// with the question and two buttons, hidden unless the front end found such a battle.
#include "data/TextIds.h"
#include "meta/BattleResumeOffer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"

namespace lk {

void MenuSceneParts::BuildResume(MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    GameObject& dim = uibuild::Stretch(std::string(kResumeOffer), build.canvas);
    dim.AddComponent<Image>().color = Of(c.dim);
    BattleResumeOffer& offer = dim.AddComponent<BattleResumeOffer>();
    offer.group = uibuild::HiddenGroup(dim);
    offer.difficultyKeys = build.menuContent.difficulties;
    Image& panel = uibuild::Picture("Panel", dim.transform(), {0.0f, 0.0f}, {900.0f, 520.0f},
                                    Of(c.panel), "Panel");
    Transform& t = panel.transform();
    offer.question = uibuild::TextAt("Question", t, {0.0f, 70.0f}, {780.0f, 280.0f}, "", 40);
    Button& yes = uibuild::TextButton("YesButton", t, {-180.0f, -170.0f}, {280.0f, 100.0f},
                                      Of(c.primary), TextIds::kYes, 40);
    Button& no = uibuild::TextButton("NoButton", t, {180.0f, -170.0f}, {280.0f, 100.0f},
                                     Of(c.button), TextIds::kNo, 40);
    const Ref<BattleResumeOffer> answer(offer);
    yes.onClick.AddListener([answer] {
        if (answer) answer->Answer(true);
    });
    no.onClick.AddListener([answer] {
        if (answer) answer->Answer(false);
    });
}

}  // namespace lk
