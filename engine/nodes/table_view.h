// TableView: a vertically scrolling grid of cells built on demand by a data source.
//
// The grid has as many columns as whole cells (of the data source's cell size) fit in the
// view's width, at least one; each cell is centred in its column, rows run from the top
// down, a row as high as its tallest cell. Only the cells that show are built; cells that
// scroll out are recycled and can be taken back with `dequeueCell`. A touch inside the view
// is claimed: it highlights the cell under it, a release without much movement touches the
// cell, a drag scrolls (within the content) and a quick drag flings on.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/nodes/touch_claim.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    // The cell's index in the table; -1 while it is recycled.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    void reset() { idx_ = -1; }

private:
    int idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size that decides the columns (and every cell's size unless the next says otherwise).
    virtual Size cellSizeForTable(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
    virtual void scrollViewDidScroll(TableView*) {}
    virtual void scrollViewDidZoom(TableView*) {}
};

class TableView : public Node {
public:
    // The view's size is its content size; its cells are clipped to it.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);
    using Node::init;
    bool initWithViewSize(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // Asks the data source again for everything; keeps the scroll offset where it fits.
    void reloadData();
    // The cell built for an index, or null when it is not built (out of view).
    TableViewCell* cellAtIndex(int idx) const;
    // A recycled cell for the data source to fill again, or null.
    TableViewCell* dequeueCell();

    int getColumns() const { return columns_; }
    int getNumberOfCells() const { return static_cast<int>(slots_.size()); }
    // Where a cell of an index sits in the view's node space at the current offset.
    Rect rectForIndex(int idx) const;
    // How far the content is scrolled up: 0 shows the first row at the top.
    float getScrollOffset() const { return offset_; }
    float getMaxScrollOffset() const;
    void setScrollOffset(float offset);
    // The content node the cells are children of.
    Node* getContainer() const { return container_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               uint8_t parentOpacity) override;

private:
    struct Slot {
        Rect rect;  // in the container, origin at its bottom left
        TableViewCell* cell = nullptr;
    };
    void layoutSlots();
    void showVisibleCells();
    void recycle(int idx);
    TableViewCell* cellUnder(Vec2 worldPoint) const;
    bool pressBegan(Touch* touch);
    void pressMoved(Touch* touch);
    void pressEnded(Touch* touch);
    void endHighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Node* container_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<RefPtr<TableViewCell>> recycled_;
    int columns_ = 1;
    float contentHeight_ = 0;
    float offset_ = 0;
    bool touchEnabled_ = true;

    // Where the drag had scrolled to, frame by frame: the fling takes the swipe's speed over
    // its last moments, not over one frame that may have seen no move.
    struct DragSample {
        float time, offset;
    };
    void recordDrag(float dt);
    float swipeSpeed() const;

    TouchClaim touches_;
    RefPtr<TableViewCell> highlighted_;
    bool dragging_ = false;
    std::vector<DragSample> dragSamples_;
    float dragClock_ = 0;  // seconds since the press, as of the last frame
    float frameTime_ = 1.0f / 60;
    float velocity_ = 0;  // points per second, while flinging
    bool pressed_ = false;
};

}  // namespace engine
