#pragma once

namespace lk {

// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Share of the free space that goes before the content: 0 (left/top), 0.5 or 1.
inline float HorizontalShare(TextAnchor a) {
    const int column = static_cast<int>(a) % 3;
    return static_cast<float>(column) * 0.5f;
}
inline float VerticalShareFromTop(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return static_cast<float>(row) * 0.5f;
}

}  // namespace lk
