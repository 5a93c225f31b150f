// Text layout: paragraphs, greedy wrapping at spaces and alignment inside the box.
#include "engine/media/text_layout.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Blank lines survive as empty paragraphs: "a\n\nb" gives "a", "" and "b", and a trailing newline
// adds one empty paragraph at the end.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        // Without a further newline, end is npos and the count is huge; substr cuts it to the rest
        // of the text.
        paragraphs.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return paragraphs;
        start = end + 1;
    }
}

// Breaks a paragraph at spaces so that each line fits `maxWidth`; a word wider than that
// keeps a line of its own.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t start = 0;
    // The test includes the size itself so that an empty paragraph or a trailing space still
    // yields one empty word. The loop then ends because start becomes size + 1.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        // The whole candidate line is measured, not the sum of its words. A word starting a line
        // is accepted unmeasured, which is how an overlong word stays whole and why no empty line
        // is pushed before it.
        if (!line.empty() && measureLine(font, candidate) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    lines.push_back(line);
}

// The alignment is the enum's position: 0 is left or top, 1 centre, 2 right or bottom. A room of
// 40 gives 0, 20 or 40. Room is negative when the text exceeds the box, so centred text then
// spills over both edges.
float alignedOffset(float room, int alignment) {
    return alignment == 0 ? 0 : alignment == 1 ? room / 2 : room;
}

}  // namespace

int measureLine(TTF_Font* font, const std::string& line) {
    int width = 0, height = 0;
    // An empty line and a failed measurement both count as zero width.
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) return 0;
    return width;
}

float layoutText(TTF_Font* font, const TextLayoutRequest& request, TextBlock& block) {
    const int pad = 2 * request.outline;
    std::vector<std::string> lines;
    // Empty text must skip the split, which would return one empty paragraph and give the label a
    // line's height.
    if (!request.text.empty()) {
        for (const std::string& paragraph : splitParagraphs(request.text)) {
            if (request.dimensions.width > 0) {
                // The outline takes its share of the width first: a width of 200 with an outline
                // of 3 wraps at 194.
                wrapParagraph(font, paragraph, int(request.dimensions.width) - pad, lines);
            } else {
                lines.push_back(paragraph);
            }
        }
    }

    int widest = 0;
    std::vector<int> widths;
    for (const std::string& line : lines) {
        widths.push_back(measureLine(font, line));
        widest = std::max(widest, widths.back());
    }
    const float lineHeight = float(TTF_FontLineSkip(font));
    const float glyphHeight = float(TTF_FontHeight(font) + pad);
    // The last line counts with its full glyph height instead of the line skip: three lines with
    // skip 24 and glyph height 28 make 2 * 24 + 28 = 76. The empty case is split off because
    // size() - 1 would wrap around.
    const float textHeight = lines.empty() ? 0 : (lines.size() - 1) * lineHeight + glyphHeight;
    block.box = Size(request.dimensions.width > 0 ? request.dimensions.width
                     : lines.empty()              ? 0
                                                  : float(widest + pad),
                     request.dimensions.height > 0 ? request.dimensions.height : textHeight);

    float top = alignedOffset(block.box.height - textHeight, int(request.vAlignment));
    block.lines.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        float left =
            alignedOffset(block.box.width - float(widths[i] + pad), int(request.hAlignment));
        // Each line is aligned by its own width plus outline, while successive tops are one line
        // skip apart.
        block.lines.push_back({lines[i], Vec2(left, top + i * lineHeight)});
    }
    return lineHeight;
}

}  // namespace engine
