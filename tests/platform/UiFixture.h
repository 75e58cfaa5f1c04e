/*
 * Gives UI tests a root canvas, scripted touches and short builders for controls. SetUp puts the
 * screen, registered pictures and recent log back to a known state before installing the input
 * source and the canvas. Tests then build objects under root() and script touches, which take
 * effect only as frames are run.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureTable.h"

namespace lk {

// A 1920 x 1080 screen with a canvas at the same reference size, so canvas units are pixels,
// and scripted touches.
class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        PictureTable::Clear();
        Debug::ClearRecent();
        script_ = &Input::UseSource<ScriptedInputSource>();
        // The name is the first part of every path the tests look up, such as
        // "Canvas/PauseMenu/Resume".
        canvasObject_ = &GameObject::CreateUI("Canvas");
        canvas_ = &canvasObject_->AddComponent<Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
        PictureTable::Clear();
    }

    ScriptedInputSource& script() { return *script_; }
    Canvas& canvas() { return *canvas_; }
    Transform& root() { return canvasObject_->transform(); }

    // A control centred at a point given from its parent's lower left corner.
    static GameObject& Control(std::string name, Transform& parent, Vector2 centre, Vector2 size) {
        GameObject& object = GameObject::CreateUI(std::move(name), &parent);
        RectTransform& rt = *object.rectTransform();
        // With both anchors on one corner, anchoredPosition is an offset from that corner and
        // sizeDelta is the whole size, not an addition to the parent's.
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        object.AddComponent<Image>();
        return object;
    }
    // A full-size panel (no graphic of its own).
    static GameObject& Panel(std::string name, Transform& parent) {
        GameObject& object = GameObject::CreateUI(std::move(name), &parent);
        object.rectTransform()->StretchToParent();
        return object;
    }
    static Button& ClickCounter(GameObject& object, int& clicks) {
        Button& button = object.AddComponent<Button>();
        // The counter is captured by reference, so it must outlive any click on the button.
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    void Tap(Vector2 at) {
        script().Tap(at);
        // The pointer is down after the first frame and the click arrives with the second, so
        // counters can be read on return.
        Frames(2);
    }

  private:
    ScriptedInputSource* script_ = nullptr;
    GameObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
};

}  // namespace lk
