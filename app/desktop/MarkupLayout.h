#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/TextMarkup.h"

namespace lk {

// Where the pieces of a marked-up label go: one piece per run and line, runs of different sizes
// on one line sharing its baseline. Given a width, lines break after spaces, and inside a word
// only when the word alone is wider than a line (Chinese texts have no spaces to break at).
class MarkupLayout {
  public:
    struct FontMetrics {
        int ascent = 0;    // from the top of a rendered line to its baseline
        int height = 0;    // of a rendered line
        int lineSkip = 0;  // from one baseline to the next
    };
    // The font's measures: a text's width at a pixel size, and the metrics of a size.
    struct Measure {
        std::function<int(std::string_view text, int pixelSize)> width;
        std::function<FontMetrics(int pixelSize)> metrics;
    };
    struct Piece {
        std::string text;
        int pixelSize = 0;
        std::size_t line = 0;
        // From the top left of the block: the rendered line box of its glyphs, its baseline
        // and, when underlined, the line under it.
        int x = 0;
        int top = 0;
        int width = 0;
        int baseline = 0;
        int underlineTop = 0;
        int underlineHeight = 0;
        std::optional<Color> color;
        bool underline = false;
    };

    // pixelSize is the label's size on the screen; canvasScale turns the canvas units of
    // absolute size tags into pixels. A wrapWidth of 0 breaks lines at line feeds only.
    // lineShare places each line in the block's width: 0 left, 0.5 centred, 1 right.
    static MarkupLayout Lay(const TextMarkup& markup, int pixelSize, float canvasScale,
                            int wrapWidth, float lineShare, const Measure& measure);

    int width = 0;
    int height = 0;
    std::vector<int> lineWidths;  // to align each line in the block
    std::vector<Piece> pieces;
};

}  // namespace lk
