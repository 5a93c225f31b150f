// TableView: grid layout, building and recycling cells, touches and scrolling.
#include "engine/nodes/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/renderer.h"

namespace engine {

namespace {
constexpr float kDragThreshold = 16;   // points a finger moves before a press becomes a drag
constexpr float kFlingDecay = 4;       // per second: the fling loses ~98% of its speed in 1 s
constexpr float kFlingStopSpeed = 30;  // points per second
constexpr size_t kMaxRecycled = 16;    // cells kept for dequeueCell
constexpr float kSwipeWindow = 0.1f;   // seconds of drag that give a fling its speed
}  // namespace

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->setAnchorPoint({0, 0});
    cell->autorelease();
    return cell;
}

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    return createAutoreleasedWith<TableView>(
        [&](TableView& table) { return table.initWithViewSize(dataSource, viewSize); });
}

bool TableView::initWithViewSize(TableViewDataSource* dataSource, Size viewSize) {
    dataSource_ = dataSource;
    setAnchorPoint({0, 0});
    setContentSize(viewSize);
    container_ = Node::create();
    container_->setAnchorPoint({0, 0});
    addChild(container_);
    touches_.attach(
        this, {[this](Touch* t) { return pressBegan(t); }, [this](Touch* t) { pressMoved(t); },
               [this](Touch* t) { pressEnded(t); }, [this](Touch*) { endHighlight(); }});
    return true;
}

void TableView::setViewSize(Size size) {
    setContentSize(size);
    reloadData();
}

// --- layout --------------------------------------------------------------------------------

void TableView::reloadData() {
    for (int idx = 0; idx < getNumberOfCells(); ++idx)
        recycle(idx);
    endHighlight();
    layoutSlots();
    setScrollOffset(offset_);
}

void TableView::layoutSlots() {
    int count = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    slots_.assign(static_cast<size_t>(count), Slot{});
    float width = getContentSize().width;
    float cellWidth = dataSource_ ? dataSource_->cellSizeForTable(this).width : 0;
    columns_ = cellWidth > 0 ? std::max(1, static_cast<int>(std::floor(width / cellWidth))) : 1;
    float columnWidth = width / columns_;
    // Rows from the top: first find each row's height, then place the cells below the top.
    std::vector<Size> sizes(slots_.size());
    std::vector<float> rowHeights((slots_.size() + columns_ - 1) / columns_, 0);
    for (int idx = 0; idx < count; ++idx) {
        sizes[idx] = dataSource_->tableCellSizeForIndex(this, idx);
        float& row = rowHeights[idx / columns_];
        row = std::max(row, sizes[idx].height);
    }
    contentHeight_ = 0;
    for (float height : rowHeights)
        contentHeight_ += height;
    float rowTop = contentHeight_;
    for (int idx = 0; idx < count; ++idx) {
        float rowHeight = rowHeights[idx / columns_];
        int column = idx % columns_;
        float x = column * columnWidth + (columnWidth - sizes[idx].width) / 2;
        float y = rowTop - rowHeight + (rowHeight - sizes[idx].height) / 2;
        slots_[idx].rect = Rect(x, y, sizes[idx].width, sizes[idx].height);
        if (column == columns_ - 1) rowTop -= rowHeight;
    }
    container_->setContentSize(Size(width, contentHeight_));
}

float TableView::getMaxScrollOffset() const {
    return std::max(0.0f, contentHeight_ - getContentSize().height);
}

void TableView::setScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, getMaxScrollOffset());
    // The content's top meets the view's top at offset 0; short content stays at the top.
    container_->setPosition(0, getContentSize().height - contentHeight_ + offset_);
    showVisibleCells();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

Rect TableView::rectForIndex(int idx) const {
    if (idx < 0 || idx >= getNumberOfCells()) return Rect();
    Rect rect = slots_[idx].rect;
    rect.origin += container_->getPosition();
    return rect;
}

void TableView::showVisibleCells() {
    Rect view(Vec2(), getContentSize());
    for (int idx = 0; idx < getNumberOfCells(); ++idx) {
        Rect rect = rectForIndex(idx);
        bool shows = rect.getMaxY() > view.getMinY() && rect.getMinY() < view.getMaxY();
        if (!shows) {
            recycle(idx);
            continue;
        }
        if (slots_[idx].cell || !dataSource_) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        if (!cell) continue;
        RefPtr<TableViewCell> keep(cell);
        recycled_.erase(std::remove(recycled_.begin(), recycled_.end(), keep), recycled_.end());
        cell->setIdx(idx);
        cell->setAnchorPoint({0, 0});
        cell->setPosition(slots_[idx].rect.origin);
        cell->setContentSize(slots_[idx].rect.size);
        if (cell->getParent() != container_) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            container_->addChild(cell);
        }
        slots_[idx].cell = cell;
    }
}

void TableView::recycle(int idx) {
    TableViewCell* cell = slots_[idx].cell;
    if (!cell) return;
    slots_[idx].cell = nullptr;
    if (delegate_) delegate_->tableCellWillRecycle(this, cell);
    RefPtr<TableViewCell> keep(cell);
    if (highlighted_ == keep) endHighlight();
    cell->removeFromParentAndCleanup(true);
    cell->reset();
    recycled_.push_back(keep);
    if (recycled_.size() > kMaxRecycled) recycled_.erase(recycled_.begin());
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    return idx >= 0 && idx < getNumberOfCells() ? slots_[idx].cell : nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (recycled_.empty()) return nullptr;
    TableViewCell* cell = recycled_.front().get();
    cell->retain();
    cell->autorelease();
    recycled_.erase(recycled_.begin());
    return cell;
}

// --- touches and scrolling -----------------------------------------------------------------

TableViewCell* TableView::cellUnder(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    for (int idx = 0; idx < getNumberOfCells(); ++idx)
        if (slots_[idx].cell && rectForIndex(idx).containsPoint(local)) return slots_[idx].cell;
    return nullptr;
}

bool TableView::pressBegan(Touch* touch) {
    if (!touchEnabled_ || !isShownOnScreen(this) || !isOnNode(this, touch->getLocation()))
        return false;
    pressed_ = true;
    dragging_ = false;
    dragSamples_.clear();
    dragClock_ = 0;
    velocity_ = 0;
    highlighted_ = cellUnder(touch->getLocation());
    if (highlighted_ && delegate_) delegate_->tableCellHighlight(this, highlighted_);
    return true;
}

void TableView::pressMoved(Touch* touch) {
    if (!dragging_ && touch->getLocation().distance(touch->getStartLocation()) > kDragThreshold) {
        dragging_ = true;
        endHighlight();
    }
    if (!dragging_) return;
    if (dragSamples_.empty()) dragSamples_.push_back({dragClock_, offset_});  // where it began
    float dy = touch->getLocation().y - touch->getPreviousLocation().y;
    setScrollOffset(offset_ + dy);
}

void TableView::pressEnded(Touch* touch) {
    pressed_ = false;
    if (dragging_) {
        velocity_ = swipeSpeed();  // update() flings on with it
        return;
    }
    RefPtr<TableViewCell> cell = highlighted_;
    endHighlight();
    if (cell && cellUnder(touch->getLocation()) == cell.get() && delegate_)
        delegate_->tableCellTouched(this, cell);
}

void TableView::endHighlight() {
    RefPtr<TableViewCell> cell = highlighted_;
    highlighted_.reset();
    if (cell && delegate_) delegate_->tableCellUnhighlight(this, cell);
}

void TableView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void TableView::onExit() {
    unscheduleUpdate();
    endHighlight();
    touches_.drop();
    pressed_ = dragging_ = false;
    velocity_ = 0;
    Node::onExit();
}

void TableView::recordDrag(float dt) {
    dragClock_ += dt;
    frameTime_ = dt;
    if (!dragging_ || dragSamples_.empty()) return;
    dragSamples_.push_back({dragClock_, offset_});
    // Keep one sample at or before the window's start, so the window is always spanned.
    while (dragSamples_.size() > 1 && dragSamples_[1].time <= dragClock_ - kSwipeWindow)
        dragSamples_.erase(dragSamples_.begin());
}

float TableView::swipeSpeed() const {
    if (dragSamples_.empty()) return 0;
    // The release comes within the frame after the last one recorded.
    float now = dragClock_ + frameTime_;
    const DragSample& from = dragSamples_.front();
    return now > from.time ? (offset_ - from.offset) / (now - from.time) : 0;
}

void TableView::update(float dt) {
    if (dt <= 0) return;
    if (pressed_) {
        recordDrag(dt);
        return;
    }
    if (velocity_ == 0) return;
    float before = offset_;
    setScrollOffset(offset_ + velocity_ * dt);
    velocity_ *= std::exp(-kFlingDecay * dt);
    if (std::fabs(velocity_) < kFlingStopSpeed || offset_ == before) velocity_ = 0;
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentTransform,
                      uint8_t parentOpacity) {
    if (!isVisible()) return;
    renderer.pushClip(parentTransform * getNodeToParentTransform(), Rect(Vec2(), getContentSize()));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

}  // namespace engine
