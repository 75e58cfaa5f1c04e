// The game in a real window (under Xvfb in the test suite): the battle's map, its monsters and
// its screen controls must appear where the camera and the canvas say they are, in the colours
// the scene gives them, while the greedy bot plays.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

#include "app/BattleBot.h"
#include "app/PlayCommand.h"
#include "app/desktop/DesktopSession.h"
#include "app/desktop/FlatShading.h"
#include "battle/GameManager.h"
#include "battle/MonsterController.h"
#include "data/SaveSystem.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/MainMenu.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"
#include "platform/ui/UiGeometry.h"
#include "platform/visual/MeshShape.h"
#include "publisher/HeaiUI.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/BattleScenePause.h"
#include "scenes/ContentFolder.h"
#include "scenes/MenuScene.h"
#include "scenes/RegisterScenes.h"
#include "scenes/ResetAllStatics.h"
#include "scenes/StartScene.h"
#include "services/Tutorial.h"
#include "support/TempDir.h"

namespace lk {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

int Near(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Ground {
    Color32 color;
    Vector3 top;  // the point on the top face above (x, z)
};

// What the scene puts on the ground at (x, z): the highest flat box shape there (ground slabs,
// road strips, the plane), as it faces the sun from above.
std::optional<Ground> GroundAt(float x, float z) {
    std::optional<Ground> best;
    float bestY = -1e9f;
    for (const MeshShape* part : FindObjectsOfType<MeshShape>()) {
        const Transform& t = part->transform();
        {
            if (part->kind != MeshShape::Kind::Box || part->size.y > 1.5f) continue;
            Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (int i = 0; i < 8; ++i) {
                const Vector3 corner =
                    part->offset +
                    part->rotation * Vector3::Scale(part->size * 0.5f,
                                                    {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                     i & 4 ? 1.0f : -1.0f});
                const Vector3 w = t.TransformPoint(corner);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
            }
            if (hi.y > 5.0f) continue;  // the tower waiting high above its landing place
            const bool inside =
                x > lo.x + 0.5f && x < hi.x - 0.5f && z > lo.z + 0.5f && z < hi.z - 0.5f;
            if (inside && hi.y > bestY) {
                bestY = hi.y;
                best =
                    Ground{Color32(FlatShading::Shade(part->color, Vector3::up())), {x, hi.y, z}};
            }
        }
    }
    return best;
}

class DesktopWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto content = BattleSceneContent::Load(ContentFolder(), error);
        ASSERT_TRUE(content) << error;
        content_ = std::move(*content);
        ResetAllStatics();
        DesktopSession::Options options;
        options.width = 800;
        options.height = 450;
        options.hidden = true;
        options.sound = false;
        options.vsync = false;
        DesktopSession::Failure failure = DesktopSession::Failure::None;
        session_ = DesktopSession::Open(options, icons_, failure, error);
        if (!session_ && failure == DesktopSession::Failure::NoDisplay) {
            GTEST_SKIP() << "no display here (" << error << "); the suite runs this under Xvfb";
        }
        ASSERT_TRUE(session_) << error;
    }
    void TearDown() override { ResetAllStatics(); }

    // Frames of the window, the bot playing after each, until done() holds.
    void RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames = 60 * 60) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            ASSERT_TRUE(session_->Advance(engine, kFrame));
            if (bot_) bot_->Step();
            session_->Present();
        }
        ASSERT_TRUE(done());
    }
    // Draws one more frame and keeps its pixels.
    void Capture(Engine& engine) {
        ASSERT_TRUE(session_->Advance(engine, kFrame));
        pixels_ = session_->ReadPixels(width_, height_);
        ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(width_ * height_ * 4));
    }
    Color32 PixelAt(Vector3 world) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return ScreenPixel({s.x, s.y});
    }
    // Screen points have their origin at the lower left, as the engine counts them.
    Color32 ScreenPixel(Vector2 at) const {
        const int x = static_cast<int>(at.x), y = height_ - 1 - static_cast<int>(at.y);
        if (x < 0 || x >= width_ || y < 0 || y >= height_) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is off the screen";
            return {};
        }
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    void ExpectGround(float x, float z, const char* what) {
        const auto ground = GroundAt(x, z);
        ASSERT_TRUE(ground) << what;
        const Color32 seen = PixelAt(ground->top);
        const Color32 want = ground->color;
        EXPECT_NEAR(seen.r, want.r, 3) << what;
        EXPECT_NEAR(seen.g, want.g, 3) << what;
        EXPECT_NEAR(seen.b, want.b, 3) << what;
    }
    void ExpectNotBlank(std::size_t atLeast) const {
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < pixels_.size(); i += 4 * 97) {
            colours.insert(pixels_[i] | pixels_[i + 1] << 8 | pixels_[i + 2] << 16);
        }
        EXPECT_GE(colours.size(), atLeast);
    }

    BattleSceneContent content_;
    std::optional<BattleBot> bot_;
    IconLibrary icons_;
    std::unique_ptr<DesktopSession> session_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

// The top face of a monster's flat-topped part (box or cylinder): where its centre lands on the
// screen and the colour the sun gives that face.
struct Face {
    Vector3 at;
    Color32 color;
};
std::vector<Face> MonsterTops() {
    std::vector<Face> faces;
    for (const MonsterController* monster : FindObjectsOfType<MonsterController>()) {
        for (const MeshShape* part : monster->gameObject().GetComponentsInChildren<MeshShape>()) {
            if (part->kind != MeshShape::Kind::Box && part->kind != MeshShape::Kind::Cylinder) {
                continue;
            }
            const Transform& t = part->transform();
            const Vector3 top = part->offset + part->rotation * Vector3{0, part->size.y * 0.5f, 0};
            const Vector3 up = (t.rotation() * part->rotation * Vector3::up()).normalized();
            faces.push_back({t.TransformPoint(top), Color32(FlatShading::Shade(part->color, up))});
        }
    }
    return faces;
}

bool NearMonster(Vector3 p) {
    for (const MonsterController* monster : FindObjectsOfType<MonsterController>()) {
        const Vector3 d = monster->transform().position() - p;
        if (std::abs(d.x) < 3.0f && std::abs(d.z) < 3.0f) return true;
    }
    return false;
}

bool NearTurret(Vector3 p) {
    for (const TurretController* turret : FindObjectsOfType<TurretController>()) {
        const Vector3 d = turret->transform().position() - p;
        if (std::abs(d.x) < 3.0f && std::abs(d.z) < 3.0f) return true;
    }
    return false;
}

TEST_F(DesktopWindow, DrawsTheBattleWhereCameraAndCanvasPutItWhileTheBotPlays) {
    Engine engine;
    session_->Attach(engine);
    bot_.emplace(BattleBot::Kind::Greedy, Input::UseSource<ScriptedInputSource>());
    PlayOptions level;
    level.seed = 7;
    StartBattleScene(level, {0}, content_);
    ProceduralGeneration* gen = ProceduralGeneration::instance.get();
    ASSERT_NE(gen, nullptr);

    // The intro: the map is complete and hidden, the ground plane waits under it.
    RunUntil(engine, [&] { return gen->over; });
    Capture(engine);
    ExpectNotBlank(3);  // sky, the plane's top and sides, the fog
    ExpectGround(0.0f, 0.0f, "map centre at the intro");
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(session_->WriteScreenshot((dir / "intro.png").string(), error)) << error;
    std::ifstream png(dir / "intro.png", std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    session_->Present();

    // Mid-wave: the bot has placed a turret and monsters walk the road.
    const TurretSpawn* spawn = nullptr;
    RunUntil(
        engine,
        [&] {
            spawn = FindObjectOfType<TurretSpawn>();
            return spawn && !spawn->turretControllers.empty() &&
                   FindObjectsOfType<MonsterController>().size() >= 2;
        },
        60 * 240);
    RunUntil(
        engine, [&] { return FindObjectsOfType<MonsterController>().size() >= 3; }, 60 * 60);
    Capture(engine);
    ExpectNotBlank(20);

    // At least one monster shows its own colour where the camera puts it (others may stand
    // behind one another, a shot or a bar).
    int shown = 0;
    const auto tops = MonsterTops();
    for (const Face& face : tops)
        shown += Near(PixelAt(face.at), face.color) <= 4 ? 1 : 0;
    EXPECT_GE(shown, 1) << "of " << tops.size() << " monster parts";

    // A stretch of road with no monster on it and a bare field far from the turrets, both on
    // the screen and outside the controls.
    const auto free = [&](Vector3 p) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(p);
        if (s.x < 10 || s.y < 10 || s.x > width_ - 10 || s.y > height_ - 10) return false;
        return EventSystem::Raycast({s.x, s.y}) == nullptr && !NearTurret(p) && !NearMonster(p);
    };
    bool road = false;
    const Vector3 tower = gen->capturePoint->position();
    for (const auto& unit : gen->units) {
        // The tower's own platform covers the road where it stands.
        if (Vector3::Distance(unit.pos, tower) < 2.0f * ProceduralGeneration::kCellSize ||
            !free(unit.pos)) {
            continue;
        }
        ExpectGround(unit.pos.x, unit.pos.z, "road");
        road = true;
        break;
    }
    EXPECT_TRUE(road);
    const auto expectField = [&](const char* what) {
        for (const Ref<GameObject>& filler : gen->fillUpTiles) {
            // A bare field, nothing standing on it: its only shape is the ground slab.
            if (filler && filler->GetComponentsInChildren<MeshShape>().size() == 1 &&
                free(filler->transform().position())) {
                const Vector3 p = filler->transform().position();
                ExpectGround(p.x, p.z, what);
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(expectField("a field"));
    // The ground's picture is kept from frame to frame: a pan shows the ground where the camera
    // now puts it, on the frame it moves and on the next, when the picture is made anew.
    session_->Present();
    Camera::main()->transform().Translate({4.0f, 0.0f, 0.0f});
    Capture(engine);
    EXPECT_TRUE(expectField("a field, as the camera pans"));
    session_->Present();
    Capture(engine);
    EXPECT_TRUE(expectField("a field, after the pan"));

    // The speed button: its dark face, three quarters opaque over the map, fills its
    // rectangle (away from its caption) and ends at its edge.
    const GameObject* button = GameObject::Find(BattleScenePause::kSpeedButton);
    ASSERT_NE(button, nullptr);
    const auto rect = UiGeometry::ScreenRect(*button);
    const Vector2 inside[] = {{rect.x + rect.width * 0.1f, rect.y + rect.height * 0.1f},
                              {rect.x + rect.width * 0.9f, rect.y + rect.height * 0.1f},
                              {rect.x + rect.width * 0.1f, rect.y + rect.height * 0.9f},
                              {rect.x + rect.width * 0.9f, rect.y + rect.height * 0.9f}};
    for (const Vector2 at : inside) {
        const Color32 face = ScreenPixel(at);
        for (const int channel : {face.r, face.g, face.b}) {
            EXPECT_GE(channel, 17) << at.x << ", " << at.y;
            EXPECT_LE(channel, 86) << at.x << ", " << at.y;
        }
    }
    const Color32 beside = ScreenPixel({rect.x - 12.0f, rect.center().y});
    EXPECT_GT(Near(beside, ScreenPixel(inside[0])), 10) << "the map beside the button";
    ASSERT_TRUE(session_->WriteScreenshot((dir / "wave.png").string(), error)) << error;
}

// A control centred at a point of its parent, in canvas units (pixels here).
GameObject& Control(const char* name, Transform& parent, Vector2 centre, Vector2 size, Color color,
                    std::string sprite = {}) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rt = *object.rectTransform();
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return object;
}

TEST_F(DesktopWindow, DrawsScreenControlsWithTheirLooks) {
    Engine engine;
    session_->Attach(engine);
    GameObject& root = GameObject::CreateUI("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {800.0f, 450.0f};
    const Color backdrop{0.2f, 0.2f, 0.2f};
    GameObject& back = Control("Backdrop", root.transform(), {400, 225}, {800, 450}, backdrop);
    const Color orange{0.9f, 0.5f, 0.1f};
    Control("Panel", back.transform(), {100, 350}, {160, 120}, orange, "Panel");
    GameObject& faded = Control("Faded", back.transform(), {300, 350}, {100, 100}, Color::white());
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& mask = GameObject::CreateUI("Mask", &back.transform());
    mask.rectTransform()->anchorMin = mask.rectTransform()->anchorMax = {0.0f, 0.0f};
    mask.rectTransform()->anchoredPosition = {500, 350};
    mask.rectTransform()->sizeDelta = {60, 60};
    mask.AddComponent<RectMask2D>();
    Control("Masked", mask.transform(), {30, 30}, {200, 200}, Color::red());
    GameObject& off = Control("Disabled", back.transform(), {700, 350}, {100, 60}, Color::white());
    off.AddComponent<Button>().interactable = false;
    GameObject& label = GameObject::CreateUI("Label", &back.transform());
    label.rectTransform()->anchorMin = label.rectTransform()->anchorMax = {0.0f, 0.0f};
    label.rectTransform()->anchoredPosition = {200, 200};
    label.rectTransform()->sizeDelta = {300, 80};
    auto& text = label.AddComponent<Text>();
    text.text = "开始 Lanekeep";
    text.fontSize = 40;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    GameObject& slider = GameObject::CreateUI("Slider", &back.transform());
    slider.rectTransform()->anchorMin = slider.rectTransform()->anchorMax = {0.0f, 0.0f};
    slider.rectTransform()->anchoredPosition = {600, 200};
    slider.rectTransform()->sizeDelta = {200, 30};
    slider.AddComponent<Slider>().SetValue(0.75f);
    GameObject& bar = Control("Progress", back.transform(), {400, 80}, {300, 30}, backdrop);
    bar.AddComponent<ProgressBar>().currentPercent = 50.0f;

    Capture(engine);
    test::TempDir dir;
    std::string error;
    EXPECT_TRUE(session_->WriteScreenshot((dir / "controls.png").string(), error)) << error;

    const Color32 grey(backdrop);
    EXPECT_LE(Near(ScreenPixel({100, 350}), Color32(orange)), 2) << "the panel's face";
    EXPECT_LE(Near(ScreenPixel({100, 291}), Color32(Color{0.54f, 0.3f, 0.06f})), 3)
        << "its darker rim";
    EXPECT_LE(Near(ScreenPixel({300, 350}), Color32(Color{0.6f, 0.6f, 0.6f})), 3)
        << "half the group's alpha over the backdrop";
    EXPECT_LE(Near(ScreenPixel({500, 350}), Color32(Color::red())), 2) << "inside the mask";
    EXPECT_LE(Near(ScreenPixel({560, 350}), grey), 2) << "clipped by the mask";
    EXPECT_LT(ScreenPixel({700, 350}).r, 200) << "a disabled button is greyed and faded";

    int lit = 0;
    for (int y = 170; y < 230; ++y) {
        for (int x = 60; x < 340; ++x)
            lit += ScreenPixel({static_cast<float>(x), static_cast<float>(y)}).r > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 300) << "the label's glyphs";
    // The slider's knob stands at three quarters, the bar is filled half way.
    EXPECT_GT(ScreenPixel({650, 200}).r, 230);
    EXPECT_LE(Near(ScreenPixel({470, 80}), Color32(Color{0.13f, 0.13f, 0.13f})), 2) << "track";
    EXPECT_GT(ScreenPixel({330, 80}).g, 150);
}

// A label placed by its lower left corner, in canvas units (pixels here).
GameObject& Label(const char* name, Transform& parent, Vector2 corner, Vector2 size,
                  std::string text, int fontSize, TextAnchor alignment = TextAnchor::MiddleLeft) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rt = *object.rectTransform();
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.anchoredPosition = corner + size * 0.5f;
    rt.sizeDelta = size;
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = Color::white();
    label.alignment = alignment;
    return object;
}

// Where some pixels lie, in screen pixels (origin lower left).
struct Extent {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    int count = 0;
};

TEST_F(DesktopWindow, DrawsMarkupAsColourUnderlineAndSizeNeverAsTags) {
    Engine engine;
    session_->Attach(engine);
    GameObject& root = GameObject::CreateUI("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {800.0f, 450.0f};
    const Color backdrop{0.2f, 0.2f, 0.2f};
    Transform& back =
        Control("Backdrop", root.transform(), {400, 225}, {800, 450}, backdrop).transform();
    const GameObject& colored =
        Label("Colored", back, {10, 405}, {380, 40}, "<color=red>RRRR</color> wwww", 28);
    const GameObject& plain = Label("Plain", back, {10, 360}, {180, 40}, "mmmm", 28);
    const GameObject& underlined =
        Label("Underlined", back, {210, 360}, {180, 40}, "<u>mmmm</u>", 28);
    // Marked-up texts and the same texts without their tags, one under the other.
    const char* const marked[] = {"<u>Attack Speed</u>: 1.5", "<color=#00FF00>Range</color> 12",
                                  "<color=#FF0000AA><size=100%>Damage</size></color>: <u>30</u>",
                                  "<b>kept</b> <color=grey>as</color> written"};
    std::vector<std::pair<const GameObject*, const GameObject*>> pairs;
    for (std::size_t i = 0; i < std::size(marked); ++i) {
        const float y = 320.0f - 60.0f * static_cast<float>(i);
        pairs.emplace_back(
            &Label("Marked", back, {10, y}, {380, 28}, marked[i], 18),
            &Label("Bare", back, {10, y - 28}, {380, 28}, TextMarkup::PlainText(marked[i]), 18));
    }
    const GameObject& narrow = Label("Narrow", back, {420, 300}, {160, 140},
                                     "<u>Attack Speed</u>: 1.5 <color=red>and a tail of words "
                                     "that has to wrap</color>",
                                     20, TextAnchor::UpperLeft);
    // The turret shop's detail text, built as the shop builds it.
    const GameObject& detail = Label("Detail", back, {420, 10}, {370, 280},
                                     "<u>Attack Speed</u>: 1.5\n<u>Attack Range</u>: 12\n<u>Attack "
                                     "Damage</u>: 30\n\n<u>Target Type</u>:   Ground\n<u>Build "
                                     "Cost</u>:   40\n\n<color=red><size=125%>Price: 250",
                                     20, TextAnchor::UpperLeft);
    Capture(engine);
    test::TempDir dir;
    std::string error;
    EXPECT_TRUE(session_->WriteScreenshot((dir / "markup.png").string(), error)) << error;

    // The pixels that pass a test in a control's rectangle, widened sideways by a margin.
    const auto where = [&](const GameObject& label, auto&& is, int margin = 0) {
        const auto r = UiGeometry::ScreenRect(label);
        Extent e;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x) - margin;
                 x < static_cast<int>(r.x + r.width) + margin; ++x) {
                if (!is(ScreenPixel({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})))
                    continue;
                e.x0 = std::min(e.x0, x), e.x1 = std::max(e.x1, x);
                e.y0 = std::min(e.y0, y), e.y1 = std::max(e.y1, y);
                ++e.count;
            }
        }
        return e;
    };
    const auto red = [](Color32 c) { return c.r > 200 && c.g < 70 && c.b < 70; };
    const auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const Color32 grey(backdrop);
    const auto inked = [&](Color32 c) { return Near(c, grey) > 40; };

    // The red run is where it stands, at the start of the label; the rest is the label's white.
    const Extent r = where(colored, red), w = where(colored, white);
    EXPECT_GT(r.count, 40);
    EXPECT_GT(w.count, 40);
    EXPECT_LT(r.x1, w.x0) << "red glyphs right of white ones";
    EXPECT_LE(r.x0, 10 + 6) << "the red run starts the label";

    // Under the underlined glyphs, lower than anything the bare ones draw, runs a line.
    const Extent bare = where(plain, white);
    ASSERT_GT(bare.count, 40);
    const float shift = UiGeometry::ScreenRect(underlined).x - UiGeometry::ScreenRect(plain).x;
    const int span = bare.x1 - bare.x0 + 1;
    int line = -1;
    for (int y = bare.y0 - 1; y > bare.y0 - 10 && line < 0; --y) {
        int lit = 0;
        for (int x = bare.x0; x <= bare.x1; ++x)
            lit += white(ScreenPixel({static_cast<float>(x) + shift + 0.5f, y + 0.5f}));
        if (lit >= span * 9 / 10) line = y;
    }
    EXPECT_GE(line, 0) << "no line within 9 pixels under the glyphs, lowest at " << bare.y0;

    // Tags take no room: each marked-up label ends where its bare text does.
    for (const auto& [with, without] : pairs) {
        const Extent a = where(*with, inked), b = where(*without, inked);
        const std::string text = with->GetComponent<Text>()->text;
        EXPECT_LE(a.x1 - a.x0, b.x1 - b.x0 + 1) << text;
        EXPECT_GE(a.x1 - a.x0, b.x1 - b.x0 - 4) << text;
        EXPECT_LE(std::abs(a.x0 - b.x0), 1) << text;
    }

    // A label wider than its rectangle wraps inside it, its runs keeping their looks.
    const auto nr = UiGeometry::ScreenRect(narrow);
    const Extent n = where(narrow, inked, 20);
    EXPECT_GE(n.x0, static_cast<int>(nr.x));
    EXPECT_LE(n.x1, static_cast<int>(nr.x + nr.width) + 2);
    EXPECT_GT(n.y1 - n.y0, 3 * 22) << "four lines of a 20 pixel font";
    EXPECT_GT(where(narrow, red).count, 40);

    // Its price line, red and larger, stands under every white line.
    const Extent price = where(detail, red), stats = where(detail, white);
    EXPECT_GT(price.count, 60);
    EXPECT_LT(price.y1, stats.y0);
    EXPECT_GE(price.y1 - price.y0, 16) << "125% of a 20 pixel font";
}

// A wave slot's picture stays empty of monsters until its wave comes up: the slot must then show
// a quiet mark on a dark plate, not a white square, and its kill ring the share of kills.
TEST_F(DesktopWindow, WaveSlotsShowAMarkUntilTheirWaveAndTheirKillsAsARing) {
    Engine engine;
    session_->Attach(engine);
    Resources::SetContentDir(content_.folder);
    icons_.Add(content_.units);
    const BattleHud hud = BattleSceneParts::BuildHud(content_);
    hud.stages->anchoredPosition = Vector2::zero();  // where the director slides it
    const Ref<GameObject>& revealed = hud.waveIcons[0];
    revealed->transform().GetChild(GameManager::kIconPictureChild).GetComponent<Image>()->sprite =
        content_.units.monsters[0].monster->icon;
    auto* kills = revealed->GetComponent<ProgressBar>();
    kills->currentPercent = kills->maxValue * 0.5f;
    Capture(engine);
    test::TempDir dir;
    std::string error;
    EXPECT_TRUE(session_->WriteScreenshot((dir / "slots.png").string(), error)) << error;

    const auto white = [](Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    for (std::size_t s = 1; s < hud.waveIcons.size(); ++s) {
        const auto rect = UiGeometry::ScreenRect(*hud.waveIcons[s]);
        int light = 0, samples = 0;
        for (float u = 0.05f; u < 1.0f; u += 0.1f) {
            for (float v = 0.05f; v < 1.0f; v += 0.1f) {
                light += white(ScreenPixel({rect.x + rect.width * u, rect.y + rect.height * v}));
                ++samples;
            }
        }
        EXPECT_EQ(light, 0) << "slot " << s << ": " << light << " of " << samples << " white";
        const Color32 plate = ScreenPixel({rect.x + rect.width * 0.3f, rect.center().y});
        EXPECT_LT(static_cast<int>(std::max({plate.r, plate.g, plate.b})), 60)
            << "slot " << s << "'s plate";
    }
    // Half the kills, clockwise from the top: the right of the ring is lit, the left is not.
    const auto rect = UiGeometry::ScreenRect(*revealed);
    const float band = rect.width * 0.44f;
    const Color32 right = ScreenPixel({rect.center().x + band, rect.center().y});
    const Color32 left = ScreenPixel({rect.center().x - band, rect.center().y});
    EXPECT_GT(right.g, right.r + 60) << "the lit part of the ring";
    EXPECT_GT(right.g, right.b + 60) << "the lit part of the ring";
    EXPECT_LT(static_cast<int>(left.g), 60) << "the ring's track";
}

// The lobby as a fresh profile sees it: each big control's face in its colour where the canvas
// puts it, at 1600 x 900 as at any size (a point inside its rim, clear of its caption).
TEST_F(DesktopWindow, DrawsTheLobbyWhereTheCanvasPutsItsControls) {
    Tutorial::dontPlayTutorial = true;  // the lobby as it looks once the tutorial is over
    test::TempDir data;
    PlayerPrefs::UseMemoryStore();
    // A player who agreed before: the lobby shows once the 2 s health advisory is over.
    PlayerPrefs::SetString(HeaiUI::kConsentKey, "1");
    SaveSystem::UseFolder(data.path());
    Engine engine;
    session_->Attach(engine);
    Resources::SetContentDir(content_.folder);
    engine.GetSystem<EventSystem>();
    RegisterScenes(content_);
    SceneManager::LoadScene(StartScene::kBuildIndex);
    RunUntil(engine, [] { return FindObjectOfType<MainMenu>() != nullptr; });
    RunUntil(engine, [] {
        HostBridge::DeliverPending();
        return Time::unscaledTime > 2.6f;
    });
    Capture(engine);
    ExpectNotBlank(6);
    const MenuContent::Colours& c = content_.menu.colours;
    const struct {
        std::string path;
        Color32 colour;
        float across = 0.06f;  // where, from the left edge, no caption or icon covers it
    } faces[] = {
        {std::string(MenuScene::kPlayButton), c.primary},
        {std::string(MenuScene::kEquipmentButton), c.button},
        {std::string(MenuScene::kShopButton), c.button},
        {std::string(MenuScene::kCarouselStrip) + "/Page0", content_.menu.pages[0].color},
        {std::string(MenuScene::kCashButton), c.panel, 0.75f},
    };
    for (const auto& face : faces) {
        const GameObject* control = GameObject::Find(face.path);
        ASSERT_NE(control, nullptr) << face.path;
        const auto rect = UiGeometry::ScreenRect(*control);
        const Color32 seen = ScreenPixel({rect.x + rect.width * face.across, rect.center().y});
        EXPECT_LE(Near(seen, face.colour), 4) << face.path;
    }
    // Between the carousel and the buttons the menu's background shows.
    const auto carousel =
        UiGeometry::ScreenRect(*GameObject::Find(std::string(MenuScene::kLobby) + "/Carousel"));
    const auto play = UiGeometry::ScreenRect(*GameObject::Find(MenuScene::kPlayButton));
    EXPECT_LE(Near(ScreenPixel({(carousel.x + carousel.width + play.x) * 0.5f, play.center().y}),
                   c.background),
              4);
    PlayerPrefs::UseMemoryStore();
}

}  // namespace
}  // namespace lk
