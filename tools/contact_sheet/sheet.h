// A sheet: a grid of captioned cells on a node tree, drawn to PNG by the SDL renderer.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace contact_sheet {

class Sheet {
public:
    Sheet(int columns, float cellWidth, float cellHeight, int rows, const std::string& title);

    // The centre of cell (column, row), row 0 at the top, in sheet points.
    engine::Vec2 centre(int column, int row) const;
    // A checkered cell background with a caption under the cell's picture.
    void cell(int column, int row, const std::string& caption);
    // Adds a node drawn over the cells.
    void add(engine::Node* node, int z = 1);
    engine::Node* root() { return root_.get(); }

    // Draws the sheet at one pixel per point and writes it; false on failure.
    bool write(const std::string& pngPath);

private:
    int columns_, rows_;
    float cellWidth_, cellHeight_, top_;
    engine::Size size_;
    engine::RefPtr<engine::Node> root_;
};

// A label in the pack's font, dark, centred on `at`.
engine::Node* caption(const std::string& text, engine::Vec2 at, float size = 19);

}  // namespace contact_sheet
