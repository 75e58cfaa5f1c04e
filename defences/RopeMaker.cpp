#include "defences/RopeMaker.h"

#include <string_view>

#include "battle/Barrier.h"
#include "battle/BattleContent.h"
#include "battle/GoldManager.h"
#include "data/TextIds.h"
#include "defences/RopeBridge.h"
#include "defences/TurretSpawn.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiGeometry.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {
// The far end's trigger box, in the far end's own units: it runs from the far end towards the
// near end over a fifth of the rope's length, hanging a little below the anchor.
constexpr float kBoxLengthShare = 0.2f;
constexpr float kBoxDrop = -0.35f;
constexpr float kBoxHeight = 1.0f;
constexpr float kBoxThickness = 0.01f;

void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

int Gold() {
    return GoldManager::instance ? GoldManager::instance->GoldCount() : 0;
}

void RemoveObject(Ref<GameObject>& object) {
    if (object) Destroy(*object);
    object.Reset();
}
}  // namespace

void RopeMaker::Start() {
    xuanzhong(kHeroHighlight);
    cam = Camera::main();
    if (!cam) Debug::LogError("RopeMaker: no main camera; the rope marker cannot follow");
    turretSpawn = FindObjectOfType<TurretSpawn>();
    if (gaTips) gaTips->SetActive(false);
}

void RopeMaker::ApplyContent(const BattleContent& content) {
    ropePrice = content.ropePrice;
    barrierDamagePerTick = content.barrierDamagePerTick;
    RopeBridge* chain = ropeEnd1 ? ropeEnd1->GetComponent<RopeBridge>() : nullptr;
    if (!chain) {
        Debug::LogError("RopeMaker: the near-end template has no RopeBridge for the rope values");
        return;
    }
    chain->segmentLength = content.ropePointCount;
    chain->ropeSegLen = content.ropePointSpacing;
    chain->lineWidth = content.ropeLineWidth;
    chain->timer = content.ropeSettleSeconds;
}

void RopeMaker::Update() {
    FollowFinger();
    ShowPointer();
}

// The marker shows only while it stands for the finger: a confirmed or cancelled rope, or rope
// mode left, must not leave it on the map.
void RopeMaker::ShowPointer() {
    if (!mousePointer) return;
    const bool shown = makeRope && !SetRope && (firstPointSet || Input::touchCount() > 0);
    if (mousePointer->activeSelf() != shown) mousePointer->SetActive(shown);
}

void RopeMaker::FollowFinger() {
    if (!makeRope || SetRope || !cam || !mousePointer || Input::touchCount() == 0) return;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(Input::GetTouch(0).position), hit)) return;
    mousePointer->transform().SetPosition(hit.point);
}

void RopeMaker::xuanzhong(int id) {
    for (std::size_t i = 0; i < MakeRokeCanv.size(); ++i) {
        if (MakeRokeCanv[i]) MakeRokeCanv[i]->alpha = static_cast<int>(i) == id ? 1.0f : 0.0f;
    }
}

void RopeMaker::StartRope() {
    xuanzhong(kRopeHighlight);
    makeRope = true;
    if (turretSpawn) turretSpawn->turretSpawnClicked = false;
}

void RopeMaker::PlayJuese() {
    xuanzhong(kHeroHighlight);
    makeRope = false;
    if (turretSpawn) turretSpawn->turretSpawnClicked = false;
}

Vector3 RopeMaker::MousePointerPosition() const {
    return mousePointer ? mousePointer->transform().position() : secondP;
}

bool RopeMaker::CanPay() const {
    return Gold() - ropePrice >= 0;
}

void RopeMaker::Refuse() const {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(TextIds::kNoGoldForRope, false);
    PlaySound(ERROR_BTN);
}

void RopeMaker::RopeFirstPoint(Vector3 firstPoint) {
    if (SetRope) return;
    if (!CanPay()) {
        Refuse();
        return;
    }
    if (!ropeEnd1 || !mousePointer) {
        Debug::LogError("RopeMaker: the near-end template or the finger marker is not set");
        return;
    }
    PlaySound(WINDOW_BTN);
    firstP = firstPoint;
    GameObject& nearEnd =
        Instantiate(*ropeEnd1, {firstPoint.x, kRopeHeight, firstPoint.z}, Quaternion::identity());
    ropeEnd1ces = nearEnd;
    rope = nearEnd.GetComponent<RopeBridge>();
    if (!rope) {
        Debug::LogError("RopeMaker: the near-end template carries no RopeBridge");
        RemoveObject(ropeEnd1ces);
        return;
    }
    rope->firstPoint = nearEnd.transform();
    // Until the finger comes up the rope follows it.
    rope->secondPoint = mousePointer->transform();
    firstPointSet = true;
}

void RopeMaker::RopeSecondPoint(Vector3 secondPoint) {
    if (SetRope || !firstPointSet) return;
    if (!ropeEnd2 || !rope) {
        Debug::LogError("RopeMaker: the far-end template or the started rope is missing");
        firstPointSet = false;
        RemoveLatestRope();
        return;
    }
    secondP = secondPoint;
    LayFarEnd(secondPoint);
    firstPointSet = false;
    // The gold may have gone on turrets while the finger was down. A rope that cannot be paid
    // must not stay as a free barrier.
    if (!CanPay()) {
        RemoveLatestRope();
        Refuse();
        return;
    }
    ShowTipAt(secondPoint);
    SetRope = true;
}

void RopeMaker::LayFarEnd(Vector3 at) {
    GameObject& farEnd = Instantiate(*ropeEnd2, {at.x, kRopeHeight, at.z}, Quaternion::identity());
    ropeEnd2ces = farEnd;
    Transform& t = farEnd.transform();
    // Facing the near end and then turned a quarter: the local x axis runs along the rope.
    t.LookAt(firstP);
    t.SetLocalEulerAngles({0.0f, t.localEulerAngles().y - 90.0f, 0.0f});
    rope->secondPoint = t;
    rope->turnOffNow = true;

    const float d = Vector3::Distance(firstP, secondP);
    auto& box = farEnd.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {d * kBoxLengthShare / 2.0f, kBoxDrop, 0.0f};
    box.size = {d * kBoxLengthShare, kBoxHeight, kBoxThickness};
    auto& barrier = farEnd.AddComponent<Barrier>();
    barrier.damagePerTick = barrierDamagePerTick;
    barrier.lightningParticle = lightningParticle;
}

void RopeMaker::ShowTipAt(Vector3 world) {
    if (!gaTips) {
        Debug::LogWarning("RopeMaker: no confirmation tip; the rope waits for YesRope or NoRope");
        return;
    }
    if (cam) {
        const Vector3 screen = cam->WorldToScreenPoint(world);
        UiGeometry::SetScreenPosition(*gaTips, {screen.x, screen.y});
    }
    gaTips->SetActive(true);
}

void RopeMaker::YesRope() {
    if (!SetRope) return;
    SetRope = false;
    if (gaTips) gaTips->SetActive(false);
    // Gold spent elsewhere while the tip was open would otherwise be overdrawn.
    if (!CanPay()) {
        RemoveLatestRope();
        Refuse();
        return;
    }
    if (GoldManager::instance) GoldManager::instance->UpdateGoldCount(-ropePrice);
}

void RopeMaker::NoRope() {
    // Only the rope on the tip may go: a confirmed one is paid for.
    if (!SetRope) return;
    SetRope = false;
    if (gaTips) gaTips->SetActive(false);
    RemoveLatestRope();
}

void RopeMaker::RemoveLatestRope() {
    RemoveObject(ropeEnd1ces);
    RemoveObject(ropeEnd2ces);
    rope.Reset();
}

}  // namespace lk
