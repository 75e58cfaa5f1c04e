/*
 * Splits marked-up text into lines and gives each piece its place in a block. Lay feeds the runs
 * to Lines, which measures words, wraps them and writes pieces without positions into the result.
 * Lay then goes over the pieces again for widths, line metrics and baselines, and last for
 * alignment and underlines, which need the finished block width and baselines.
 */
#include "app/desktop/MarkupLayout.h"

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

// A word with the spaces after it: a line may break after any of them.
std::vector<std::string_view> Words(std::string_view text) {
    // The words are views into the text and together cover all of it: "aa  b" gives "aa  " and
    // "b", and leading spaces form a word of their own.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        while (i < text.size() && text[i] == ' ')
            ++i;
        words.push_back(text.substr(start, i - start));
        start = i;
    }
    if (start < text.size()) words.push_back(text.substr(start));
    return words;
}

std::string_view WithoutTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::size_t NextCharacter(std::string_view s, std::size_t i) {
    ++i;
    // Skips UTF-8 continuation bytes (10xxxxxx), so a cut does not fall inside a character: from
    // the start of a three-byte character the index moves on by 3.
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Builds the lines piece by piece; pieces of one run next to each other on a line are one.
class Lines {
  public:
    Lines(MarkupLayout& out, int wrapWidth, const MarkupLayout::Measure& measure)
        : out_(out), wrap_(wrapWidth), measure_(measure) {}

    void Start(int emptyPixels) {
        // One entry per laid-out line, wrapped ones included, so the list's size is also the line
        // count.
        emptyPixels_.push_back(emptyPixels);
        line_ = emptyPixels_.size() - 1;
        x_ = 0;
    }
    void Add(const TextMarkup::Run& run, std::size_t runIndex, int pixels) {
        if (wrap_ <= 0) {
            Append(run.text, run, runIndex, pixels);
            return;
        }
        for (std::string_view rest : Words(run.text)) {
            while (!rest.empty()) {
                // Only the ink has to fit; trailing spaces may hang over the edge. At x = 60 with
                // a wrap of 100, a word 40 wide still goes on the line, and its space pushes the
                // next word down.
                const std::string_view ink = WithoutTrailingSpaces(rest);
                const int inkWidth = ink.empty() ? 0 : measure_.width(ink, pixels);
                if (x_ + inkWidth <= wrap_) {
                    Append(rest, run, runIndex, pixels);
                    break;
                }
                if (x_ > 0) {
                    // Break sets x_ back to 0, so the same word is tried again on an empty line
                    // and does not come here twice.
                    Break(pixels);
                    continue;
                }
                // Wider than a whole line: as much of it as fits, at least one character.
                std::size_t cut = NextCharacter(ink, 0);
                // The first character is taken unmeasured, so each round uses up some text even if
                // the line is narrower than that character. With a wrap of 50 and characters 20
                // wide, each line gets two.
                while (cut < ink.size()) {
                    const std::size_t next = NextCharacter(ink, cut);
                    if (measure_.width(ink.substr(0, next), pixels) > wrap_) break;
                    cut = next;
                }
                Append(rest.substr(0, cut), run, runIndex, pixels);
                Break(pixels);
                rest = rest.substr(cut);
                // Spaces left after the last cut are dropped instead of starting the new line.
                if (WithoutTrailingSpaces(rest).empty()) break;
            }
        }
    }
    std::size_t count() const { return emptyPixels_.size(); }
    int emptyPixels(std::size_t line) const { return emptyPixels_[line]; }

  private:
    void Append(std::string_view text, const TextMarkup::Run& run, std::size_t runIndex,
                int pixels) {
        if (text.empty()) return;
        x_ += measure_.width(text, pixels);
        // Rejoins words that were split only for measuring. The line is checked too, because a
        // wrapped run needs a new piece on its next line.
        if (!out_.pieces.empty() && out_.pieces.back().line == line_ && runOfLast_ == runIndex) {
            out_.pieces.back().text += text;
            return;
        }
        MarkupLayout::Piece piece;
        piece.text = std::string(text);
        piece.pixelSize = pixels;
        piece.line = line_;
        piece.color = run.color;
        piece.underline = run.underline;
        out_.pieces.push_back(std::move(piece));
        runOfLast_ = runIndex;
    }
    // A wrapped line ends without the spaces before the break, so it aligns by its words. A
    // line that held nothing but spaces is not left behind empty: the word starts it instead.
    void Break(int pixels) {
        if (!out_.pieces.empty() && out_.pieces.back().line == line_) {
            std::string& text = out_.pieces.back().text;
            text.resize(WithoutTrailingSpaces(text).size());
            if (text.empty()) out_.pieces.pop_back();
        }
        if (out_.pieces.empty() || out_.pieces.back().line != line_) {
            x_ = 0;
            return;
        }
        Start(pixels);
    }

    MarkupLayout& out_;
    int wrap_;
    const MarkupLayout::Measure& measure_;
    std::vector<int> emptyPixels_;
    std::size_t line_ = 0;
    // Where the next word starts, as a sum of separately measured widths; used for wrapping only.
    int x_ = 0;
    std::size_t runOfLast_ = 0;
};

}  // namespace

MarkupLayout MarkupLayout::Lay(const TextMarkup& markup, int pixelSize, float canvasScale,
                               int wrapWidth, float lineShare, const Measure& measure) {
    const auto pixelsOf = [&](TextMarkup::Size size) {
        // An absolute 30 at a canvasScale of 1.5 becomes 45 pixels; a relative 0.5 of a 40-pixel
        // label becomes 20.
        const float pixels =
            size.absolute ? size.value * canvasScale : static_cast<float>(pixelSize) * size.value;
        return std::max(1, static_cast<int>(std::lround(pixels)));
    };
    MarkupLayout out;
    Lines lines(out, wrapWidth, measure);
    std::size_t runIndex = 0;
    for (const TextMarkup::Line& line : markup.lines()) {
        lines.Start(pixelsOf(line.size));
        for (const TextMarkup::Run& run : line.runs)
            lines.Add(run, runIndex++, pixelsOf(run.size));
    }

    // Widths of the merged pieces (a piece measures a little differently from its words
    // apart), then each line's baseline from the tallest of its pieces.
    out.lineWidths.assign(lines.count(), 0);
    for (Piece& piece : out.pieces) {
        piece.width = measure.width(piece.text, piece.pixelSize);
        // Pieces come in reading order, so the line's width so far is where this one starts.
        piece.x = out.lineWidths[piece.line];
        out.lineWidths[piece.line] += piece.width;
    }
    std::vector<FontMetrics> lineMetrics(lines.count());
    std::vector<bool> hasPieces(lines.count(), false);
    for (const Piece& piece : out.pieces) {
        const FontMetrics m = measure.metrics(piece.pixelSize);
        FontMetrics& l = lineMetrics[piece.line];
        // Ascent and descent grow separately, and the descent must be taken before l.ascent
        // changes. Ascent 20 with height 30 beside ascent 30 with height 36 gives descent 10 and a
        // line height of 40, more than either.
        const int descent = std::max(l.height - l.ascent, m.height - m.ascent);
        l.ascent = std::max(l.ascent, m.ascent);
        l.height = l.ascent + descent;
        l.lineSkip = std::max(l.lineSkip, m.lineSkip);
        hasPieces[piece.line] = true;
    }
    std::vector<int> baselines(lines.count(), 0);
    int top = 0;
    for (std::size_t l = 0; l < lines.count(); ++l) {
        // A line without pieces still takes up the height of its own text size.
        if (!hasPieces[l]) lineMetrics[l] = measure.metrics(lines.emptyPixels(l));
        baselines[l] = top + lineMetrics[l].ascent;
        // The last line counts with its height, the ones before with their skip: two lines of
        // height 36 and skip 40 make 76.
        out.height = top + lineMetrics[l].height;
        top += lineMetrics[l].lineSkip;
    }
    // Relies on the markup having at least one line.
    out.width = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
    for (Piece& piece : out.pieces) {
        piece.x += static_cast<int>(
            std::lround(static_cast<float>(out.width - out.lineWidths[piece.line]) * lineShare));
        piece.baseline = baselines[piece.line];
        // Smaller text starts lower so that baselines meet: baseline 30 and ascent 20 give a top
        // of 10.
        piece.top = piece.baseline - measure.metrics(piece.pixelSize).ascent;
        if (!piece.underline) continue;
        // Clear of the glyphs' feet, within the line's descent.
        const float pixels = static_cast<float>(piece.pixelSize);
        piece.underlineTop =
            piece.baseline + std::max(1, static_cast<int>(std::lround(pixels / 10)));
        piece.underlineHeight = std::max(1, static_cast<int>(std::lround(pixels / 16)));
        // An underline can reach below the last line's box, and the block grows to hold it.
        out.height = std::max(out.height, piece.underlineTop + piece.underlineHeight);
    }
    return out;
}

}  // namespace lk
