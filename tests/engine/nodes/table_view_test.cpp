// Table views: the column grid, building cells on demand and reusing them, highlight and
// touch of a cell, and drag scrolling within the content.
#include <gtest/gtest.h>

#include "engine/nodes/table_view.h"
#include "node_test.h"

namespace engine {
namespace {

// A data source and delegate like the game's shop: fixed cell size, new cells on demand.
class Shop : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return cellSize; }
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
        built.push_back(idx);
        if (TableViewCell* cell = table->cellAtIndex(idx)) return cell;
        if (reuse)
            if (TableViewCell* cell = table->dequeueCell()) return cell;
        return TableViewCell::create();
    }
    int numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }

    Size cellSize{420, 500};
    int count = 11;
    bool reuse = false;
    std::vector<int> built, touched;
    std::vector<std::string> events;
};

class TableViewTest : public NodeTest {
protected:
    TableView* makeTable(Size viewSize) {
        TableView* table = TableView::create(&shop, viewSize);
        table->setDelegate(&shop);
        table->setPosition(50, 300);
        scene->addChild(table);
        table->reloadData();
        return table;
    }
    Shop shop;
};

TEST_F(TableViewTest, AsManyColumnsAsWholeCellsFitEachCentred) {
    struct Case {
        float width;
        int columns;
        float firstX, secondX;  // lower-left x of cells 0 and 1
    } cases[] = {
        {1012, 2, 43, 549},  // 506-wide columns
        {839, 1, 209.5f, 209.5f}, {840, 2, 0, 420},
        {1260, 3, 0, 420},        {300, 1, -60, -60},  // narrower than a cell: still one column
    };
    for (const Case& c : cases) {
        TableView* table = makeTable({c.width, 1000});
        EXPECT_EQ(table->getColumns(), c.columns) << c.width;
        EXPECT_FLOAT_EQ(table->rectForIndex(0).origin.x, c.firstX) << c.width;
        EXPECT_FLOAT_EQ(table->rectForIndex(1).origin.x, c.secondX) << c.width;
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, RowsFillFromTheTopDown) {
    TableView* table = makeTable({1012, 1200});
    EXPECT_EQ(table->rectForIndex(0), Rect(43, 700, 420, 500));
    EXPECT_EQ(table->rectForIndex(1), Rect(549, 700, 420, 500));
    EXPECT_EQ(table->rectForIndex(2), Rect(43, 200, 420, 500));
    EXPECT_EQ(table->rectForIndex(10), Rect(43, -1800, 420, 500));  // row 6 of 6
    EXPECT_FLOAT_EQ(table->getMaxScrollOffset(), 3000 - 1200);

    shop.count = 3;  // shorter than the view: still at the top
    table->reloadData();
    EXPECT_EQ(table->rectForIndex(2), Rect(43, 200, 420, 500));
    EXPECT_FLOAT_EQ(table->getMaxScrollOffset(), 0);
}

TEST_F(TableViewTest, OnlyCellsInViewAreBuiltAndScrolledOutOnesAreReused) {
    TableView* table = makeTable({1012, 1200});  // rows 0-2 show (the third in part)
    EXPECT_EQ(shop.built, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getIdx(), 0);
    EXPECT_EQ(first->getPosition(), Vec2(43, 2500));  // container space: content is 3000 high
    EXPECT_EQ(table->cellAtIndex(6), nullptr);

    shop.reuse = true;
    shop.built.clear();
    table->setScrollOffset(1800);  // the bottom: rows 3-5 (cells 6-10) show
    EXPECT_EQ(shop.built, (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(10), nullptr);
    // Recycled cells came back for the new rows.
    bool reused = false;
    for (int idx = 6; idx <= 10; ++idx)
        reused |= table->cellAtIndex(idx) == first;
    EXPECT_TRUE(reused);
    EXPECT_EQ(first->getParent(), table->getContainer());
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderIt) {
    TableView* table = makeTable({1012, 1200});
    Vec2 cell3 = table->convertToWorldSpace(table->rectForIndex(3).origin + Vec2(200, 250));
    driver.touchBegan(1, cell3);
    driver.runFrames(1);
    EXPECT_EQ(shop.events, std::vector<std::string>{"highlight 3"});
    driver.touchMoved(1, cell3 + Vec2(5, 5));  // a little movement is still a tap
    driver.runFrames(1);
    driver.touchEnded(1, cell3 + Vec2(5, 5));
    driver.runFrames(1);
    EXPECT_EQ(shop.events, (std::vector<std::string>{"highlight 3", "unhighlight 3"}));
    EXPECT_EQ(shop.touched, std::vector<int>{3});
}

TEST_F(TableViewTest, ADragScrollsWithinTheContentAndTouchesNothing) {
    TableView* table = makeTable({1012, 1200});
    Vec2 start = table->convertToWorldSpace({300, 600});
    driver.touchBegan(1, start);
    driver.runFrames(1);
    driver.touchMoved(1, start + Vec2(0, 300));  // finger up: the content follows up
    driver.runFrames(1);
    EXPECT_EQ(shop.events, (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
    EXPECT_FLOAT_EQ(table->getScrollOffset(), 300);
    driver.touchMoved(1, start + Vec2(0, 5000));  // far past the end: clamped
    driver.runFrames(1);
    EXPECT_FLOAT_EQ(table->getScrollOffset(), 1800);
    driver.touchMoved(1, start - Vec2(0, 5000));
    driver.runFrames(1);
    EXPECT_FLOAT_EQ(table->getScrollOffset(), 0);
    driver.touchEnded(1, start - Vec2(0, 5000));
    driver.runFrames(1);
    EXPECT_TRUE(shop.touched.empty());
}

TEST_F(TableViewTest, AFlingRunsOnAndStopsAtTheEnd) {
    TableView* table = makeTable({1012, 1200});
    Vec2 start = table->convertToWorldSpace({300, 600});
    driver.touchBegan(1, start);
    driver.runFrames(1);
    for (int i = 1; i <= 3; ++i) {
        driver.touchMoved(1, start + Vec2(0, 40.0f * i));
        driver.runFrames(1);
    }
    driver.touchEnded(1, start + Vec2(0, 120));
    driver.runFrames(1);
    float released = table->getScrollOffset();
    driver.runSeconds(0.5f);
    EXPECT_GT(table->getScrollOffset(), released);
    driver.runSeconds(3);
    float settled = table->getScrollOffset();
    driver.runSeconds(0.5f);
    EXPECT_FLOAT_EQ(table->getScrollOffset(), settled);
    EXPECT_LE(settled, 1800);
}

// Fingers and mice report motion at their own pace: some frames see no move, and the last
// move may come in the frame of the release. The fling follows the swipe all the same,
// and a finger that stopped before it let go leaves the list where it is.
TEST_F(TableViewTest, AFlingFollowsTheSwipeNotItsLastFrame) {
    struct Case {
        const char* what;
        int stillFramesBeforeRelease;
        bool flings;
    } cases[] = {{"released while moving", 0, true}, {"stopped, then released", 12, false}};
    for (const Case& c : cases) {
        TableView* table = makeTable({1012, 1200});
        Vec2 start = table->convertToWorldSpace({300, 600});
        driver.touchBegan(1, start);
        driver.runFrames(1);
        Vec2 at = start;
        for (int i = 0; i < 4; ++i) {
            at += Vec2(0, 40);
            driver.touchMoved(1, at);
            driver.runFrames(2);  // a move every other frame
        }
        at += Vec2(0, 40);
        driver.touchMoved(1, at);
        driver.runFrames(c.stillFramesBeforeRelease);
        driver.touchEnded(1, at);  // with the last move when no frame passed between
        driver.runFrames(1);
        float released = table->getScrollOffset();
        driver.runSeconds(0.5f);
        EXPECT_EQ(table->getScrollOffset() > released + 20, c.flings) << c.what;
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, TouchesOutsideOrOnAHiddenTableAreNotItsOwn) {
    TableView* table = makeTable({1012, 1200});
    driver.tap(1, {40, 200});  // beside the view
    driver.runFrames(1);
    table->setVisible(false);
    driver.tap(1, table->convertToWorldSpace({300, 900}));
    driver.runFrames(1);
    EXPECT_TRUE(shop.events.empty());
    EXPECT_TRUE(shop.touched.empty());
}

}  // namespace
}  // namespace engine
