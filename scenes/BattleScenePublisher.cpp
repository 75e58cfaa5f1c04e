// The battle's rewarded-video offers: a HUD button opening the video panel (the battle pauses
// under it) whose video pays battle gold, and on the results screen the video that adds the
// battle's winnings once more. The HUD's offer lies under the results screen, which covers all.
#include <string>

#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/UiBuild.h"

namespace lk {

namespace {

using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;

const Color kPanel(0.12f, 0.18f, 0.24f, 1.0f);
const Color kGreen(0.15f, 0.68f, 0.38f, 1.0f);
const Color kDark(0.1f, 0.1f, 0.1f, 0.85f);

// The battle's controls use plain shapes (the menu's pictures are not registered here).
Button& PlainButton(const char* name, Transform& parent, Vector2 position, Vector2 size,
                    Color color, std::string_view captionKey, int fontSize,
                    Vector2 anchor = {0.5f, 0.5f}) {
    Image& face = Picture(name, parent, position, size, color, {}, anchor);
    Localise(uibuild::Label("Label", face.transform(), "", fontSize), captionKey);
    return face.gameObject().AddComponent<Button>();
}

template <class F>
void OnClick(Button& button, GameManager& director, F operation) {
    const Ref<GameManager> self(director);
    button.onClick.AddListener([self, operation] {
        if (self) operation(*self);
    });
}

void BuildPanel(Transform& canvas, GameManager& director) {
    Image& panel = Picture("VideoMenu", canvas, {0.0f, 0.0f}, {820.0f, 460.0f}, kPanel);
    director.VideoMenu = uibuild::HiddenGroup(panel.gameObject());
    Transform& t = panel.transform();
    Localise(TextAt("Text", t, {0.0f, 90.0f}, {720.0f, 120.0f}, "", 40), "PubBattleVideoText");
    Button& watch = PlainButton("WatchButton", t, {-160.0f, -110.0f}, {280.0f, 96.0f}, kGreen,
                                "PubBattleVideoWatch", 38);
    watch.onClick.AddListener([] {
        if (GoldManager::instance) GoldManager::instance->VideoAddGold();
    });
    Button& close = PlainButton("CloseButton", t, {160.0f, -110.0f}, {280.0f, 96.0f}, kDark,
                                "PubViewerClose", 38);
    OnClick(close, director, [](GameManager& d) { d.ExitUIVideo(); });
}

}  // namespace

void BattleSceneParts::BuildVideoOffers(Transform& canvas, GameManager& director) {
    Button& open = PlainButton("VideoButton", canvas, {100.0f, 0.0f}, {150.0f, 90.0f}, kGreen,
                               "PubBattleVideoButton", 32, {0.0f, 0.5f});
    OnClick(open, director, [](GameManager& d) { d.OpenUIVideo(); });
    BuildPanel(canvas, director);
}

void BattleSceneParts::BuildResultsVideo(GameManager& director) {
    if (!director.endScreen) return;
    Button& bonus = PlainButton("VideoBonus", director.endScreen->transform(), {560.0f, -80.0f},
                                {320.0f, 90.0f}, kGreen, "PubResultsVideo", 32);
    OnClick(bonus, director, [](GameManager& d) { d.VideoLianDown(); });
    director.videoGame = bonus.gameObject();
}

}  // namespace lk
