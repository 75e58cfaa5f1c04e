/*
 * Checks the object model by comparing a shared log of lifecycle calls with the exact sequence
 * expected. Recorder appends its label and the hook's name to g_calls, the fixture empties that
 * log before a test body runs, and the tests step the engine between changes. Some effects are due
 * inside the call itself, such as Awake during AddComponent on an active object, while others need
 * a frame, so where Frames stands is part of what is tested. Scene loads, template copies and
 * transforms are also checked through lookups and values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace lk {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour<Recorder> {
  public:
    // Read at the moment a hook runs. On an active object AddComponent has already logged Awake
    // and OnEnable under the default "r" when it returns, so a label set afterwards shows only in
    // later calls.
    std::string label = "r";
    int volume = 1;
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class ObjectModel : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(ObjectModel, LifecycleRunsInOrderAndNothingRunsWhileInactive) {
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.Update"}));
    g_calls.clear();
    object.SetActive(false);
    Frames(3);
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update"}));
}

TEST_F(ObjectModel, AwakeWaitsForFirstActivationAndDisabledComponentsSkipUpdate) {
    GameObject& parent = GameObject::Create("parent");
    // Switched off before the child exists, so the recorder joins an object that is inactive
    // through its parent and Awake must wait.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    auto& recorder = child.AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Disabled before it has seen an active frame, so Start is still owed: it runs after the
    // second OnEnable, just ahead of the first Update.
    recorder.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(g_calls.back(), "r.OnDisable");
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable",
                                                 "r.OnEnable", "r.Start", "r.Update"}));
}

// A class that inherits its hooks from a concrete component, one with only a late hook and
// one with none at all: the engine calls each class's own hooks, in the order they went live.
class LateRecorder : public Behaviour<LateRecorder> {
  public:
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};
class InheritingRecorder : public Behaviour<InheritingRecorder, Recorder> {};
class Silent : public Behaviour<Silent> {};

TEST_F(ObjectModel, EachClassGetsTheFrameHooksItOverridesInOrder) {
    // FrameHooks is a bit mask of per-frame hooks only: InheritingRecorder reports just the Update
    // bit although Recorder also overrides Awake, Start and others. Its own body is empty, so
    // inherited overrides must count.
    EXPECT_EQ(Silent().FrameHooks(), 0u);
    EXPECT_EQ(LateRecorder().FrameHooks(), unsigned{Component::kLateUpdateHook});
    EXPECT_EQ(InheritingRecorder().FrameHooks(), unsigned{Component::kUpdateHook});

    GameObject& object = GameObject::Create("o");
    // Added first, yet its entry comes last: the Update calls of the frame run before LateUpdate,
    // and the order of adding decides only within one phase.
    object.AddComponent<LateRecorder>();
    object.AddComponent<Silent>();
    object.AddComponent<InheritingRecorder>().label = "child";
    object.AddComponent<Recorder>();
    Frames(1);
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Update", "r.Update", "late.LateUpdate"}));
}

TEST_F(ObjectModel, RefReadsNullAfterDeferredAndDelayedDestroy) {
    GameObject& a = GameObject::Create("a");
    Recorder& r = a.AddComponent<Recorder>();
    Ref<GameObject> refA(a);
    Ref<Recorder> refR(r);
    Destroy(a);
    EXPECT_TRUE(refA);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refR);
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");

    GameObject& b = GameObject::Create("b");
    Ref<GameObject> refB(b);
    Destroy(b, 0.5f);
    // 0.45 s falls short of the 0.5 s delay and the further 0.1 s makes 0.55 s, which leaves 0.05
    // s on both sides for frame rounding.
    Seconds(0.45f);
    EXPECT_TRUE(refB);
    Seconds(0.1f);
    EXPECT_FALSE(refB);
}

TEST_F(ObjectModel, SceneLoadDestroysOldObjectsButKeepsPersistentOnes) {
    Ref<Recorder> inScene, persistent;
    SceneManager::Register(1, "Menu", [&](Scene&) {
        auto& r = GameObject::Create("menuThing").AddComponent<Recorder>();
        r.label = "menu";
        inScene = r;
    });
    SceneManager::Register(2, "Battle", [](Scene&) { GameObject::Create("battleThing"); });
    SceneManager::LoadScene("Menu");
    // The builder's fields are set before Awake.
    EXPECT_EQ(g_calls.front(), "menu.Awake");
    GameObject& keeper = GameObject::Create("keeper");
    persistent = keeper.AddComponent<Recorder>();
    DontDestroyOnLoad(keeper);
    // Lets the keeper's Start and first Update pass before the log is cleared, so an "r." entry
    // after the load would mean the persistent object was disturbed.
    Frames(1);
    g_calls.clear();
    SceneManager::LoadScene(2);
    EXPECT_FALSE(inScene);
    EXPECT_TRUE(persistent);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"menu.OnDisable", "menu.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Battle");
    EXPECT_NE(GameObject::Find("battleThing"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("menuThing"), nullptr);
}

TEST_F(ObjectModel, AsyncLoadReportsProgressThenCompletesAFrameLater) {
    SceneManager::Register(2, "Battle", [](Scene&) { GameObject::Create("battleThing"); });
    auto operation = SceneManager::LoadSceneAsync(2);
    std::vector<float> progress{operation->progress};
    // The cap of 10 samples turns a load that never finishes into a failed assertion instead of an
    // endless loop.
    while (!operation->isDone && progress.size() < 10) {
        Frames(1);
        progress.push_back(operation->progress);
    }
    ASSERT_TRUE(operation->isDone);
    // With at least three samples the last but one cannot be the initial 0, so the 0.9 below is a
    // value reported while loading.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_NE(GameObject::Find("battleThing"), nullptr);
}

TEST_F(ObjectModel, CopiesInheritTemplateChangesAndWakeComplete) {
    GameObject& tmpl = engine().CreateTemplate("Monster");
    tmpl.tag = "Enemy";
    auto& sound = tmpl.AddComponent<Recorder>();
    GameObject& bar = GameObject::Create("HealthBar", &tmpl.transform());
    GameObject::Create("Health", &bar.transform());
    EXPECT_TRUE(g_calls.empty());  // templates never run

    sound.volume = 7;  // a later change to the template reaches later copies
    GameObject& copy = Instantiate(tmpl, Vector3{5, 0, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(copy.GetComponent<Recorder>()->volume, 7);
    EXPECT_EQ(copy.tag, "Enemy");
    EXPECT_NE(copy.transform().Find("HealthBar/Health"), nullptr);
    EXPECT_EQ(copy.transform().position(), (Vector3{5, 0, 3}));
    // Both calls come from the copy and are logged inside Instantiate, as no frame has run.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);  // the template is not found
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), &copy);
}

TEST_F(ObjectModel, HierarchyKeepsWorldPoseAndSiblingOrder) {
    GameObject& parent = GameObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 5});
    // Passing true keeps the world pose, so the local position is worked out anew: the parent's 90
    // degree turn maps world +z to local -x, and its scale of 2 halves the offset of 5.
    a.transform().SetParent(&parent.transform(), true);
    const Vector3 p = a.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
    EXPECT_NEAR(a.transform().localPosition().x, -2.5f, 1e-4f);  // 5 north is 2.5 local left
    GameObject& b = GameObject::Create("b", &parent.transform());
    GameObject& c = GameObject::Create("c", &parent.transform());
    // The order goes from a, b, c to c, a, b, and SetAsLastSibling then brings back a, b, c.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(&parent.transform().GetChild(0), &c.transform());
    c.transform().SetAsLastSibling();
    EXPECT_EQ(&parent.transform().GetChild(1), &b.transform());
    EXPECT_EQ(&parent.transform().GetChild(2), &c.transform());

    GameObject& looker = GameObject::Create("looker");
    looker.transform().LookAt(Vector3{0, 0, -10});
    EXPECT_NEAR(looker.transform().eulerAngles().y, 180, 1e-3f);
    EXPECT_EQ(GameObject::Find("p/b"), &b);
}

TEST_F(ObjectModel, RectTransformPlacesItselfInItsParent) {
    GameObject& panel = GameObject::CreateUI("panel");
    RectTransform& rect = *panel.rectTransform();
    rect.anchoredPosition = {0, 300};
    rect.sizeDelta = {400, 100};
    // The parent's centre (960, 540) plus the anchored position (0, 300) gives (960, 840); taking
    // off half the size, 200 and 50, leaves the corner (760, 790).
    const auto r = rect.RectIn({0, 0, 1920, 1080});
    EXPECT_FLOAT_EQ(r.x, 760);
    EXPECT_FLOAT_EQ(r.y, 790);
    EXPECT_FLOAT_EQ(r.width, 400);
    rect.StretchToParent();
    EXPECT_FLOAT_EQ(rect.RectIn({0, 0, 1920, 1080}).width, 1920);
}

}  // namespace
}  // namespace lk
