#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace lk {

class Canvas;
class RectTransform;

// Fits the battle HUD's top row to the screen's shape, from tablets (4:3) to wide phones
// (21:9): the gold counter keeps the left corner and the pause group the right one, both moved
// in from the edges on screens wider than 2:1 (where notches and rounded corners are); the wave
// strip sits centred between them, shrunk and moved aside where it has to be, and on screens
// too narrow for one row it drops into a second row under them. The director's slide of the
// strip (its anchored position) is left alone: only anchors and scale change here. A larger
// control size (the canvas's UI scale) is a smaller canvas here, and is laid out the same way.
class BattleHudLayout : public Behaviour<BattleHudLayout> {
  public:
    // Canvas units.
    static constexpr float kGap = 24.0f;            // between blocks, and from the edges
    static constexpr float kNotchInset = 60.0f;     // on screens wider than 2:1
    static constexpr float kStripWidth = 1160.0f;   // the wave slots and their previews
    static constexpr float kStripHeight = 90.0f;    // one slot
    static constexpr float kStripCentreY = -50.0f;  // the slots' row inside the strip
    static constexpr float kSecondRowBelow = 0.8f;  // of the strip's width: below, a row of its own
    static constexpr float kStripSlideY = 200.0f;   // the director's hidden position
    static constexpr float kPreviewBelow = 108.0f;  // a slot's preview reaches below its centre

    struct Block {
        float left = 0.0f;  // canvas units from the left edge
        float right = 0.0f;
        float bottom = 0.0f;  // canvas units below the top edge (positive downwards)
    };
    struct Placement {
        float sideInset = 0.0f;
        float stripScale = 1.0f;
        float stripCentreX = 0.0f;  // canvas units from the left edge
        float stripDrop = 0.0f;     // canvas units the strip's anchor moves down (second row)
        bool secondRow = false;
    };
    // left and right are the two corner blocks as built (for no inset).
    static Placement Arrange(Vector2 canvasSize, Block left, Block right);

    Ref<RectTransform> stages;
    Ref<RectTransform> coins;
    Ref<RectTransform> coinsInfo;   // the wave readout under the gold counter (a child of it)
    Ref<RectTransform> pauseGroup;  // found by name under the canvas when missing
    // The video offer's button at the left edge's middle (found by name, "VideoButton"): on
    // a screen small in canvas units (a large control size) a second row of the strip reaches
    // down to it, and then it moves down, clear of the row's previews.
    Ref<RectTransform> sideButton;

    // How far (canvas units) a side button centred at baseY on the left edge's middle moves
    // down so that its top stays kGap under what the strip covers, stripBottom below the top.
    static float SideButtonY(float canvasHeight, float baseY, float height, float stripBottom);

    void Start() override;
    void LateUpdate() override;

  private:
    static Block BlockOf(const RectTransform& rect, Vector2 canvasSize, float baseX);
    void Apply();

    float coinsBaseX_ = 0.0f;
    float pauseBaseX_ = 0.0f;
    float sideBaseY_ = 0.0f;
    bool based_ = false;
};

}  // namespace lk
