// Reference counting: create factories, the autorelease pool and owning pointers.
#include <gtest/gtest.h>

#include "engine/core/engine_string.h"
#include "engine/core/ref.h"

namespace engine {
namespace {

// Counts its destructions.
class Counted : public Ref {
public:
    explicit Counted(int* deaths = nullptr) : deaths_(deaths) {}
    ~Counted() override {
        if (deaths_) ++*deaths_;
    }
    bool init(int* deaths) {
        deaths_ = deaths;
        return true;
    }

private:
    int* deaths_;
};

class Failing : public Ref {
public:
    bool init() { return false; }
};

TEST(Ref, CreatedObjectsLiveUntilThePoolDrainsUnlessRetained) {
    AutoreleasePool& pool = AutoreleasePool::current();
    pool.clear();
    int deaths = 0;
    Counted* loose = createAutoreleased<Counted>(&deaths);
    Counted* kept = createAutoreleased<Counted>(&deaths);
    kept->retain();
    EXPECT_TRUE(pool.contains(loose));
    EXPECT_EQ(pool.size(), 2u);
    pool.clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(createAutoreleased<Failing>(), nullptr);
    EXPECT_EQ(pool.size(), 0u);
}

// Autoreleases a new object from its destructor.
class Chain : public Ref {
public:
    bool init(int depth) {
        depth_ = depth;
        return true;
    }
    ~Chain() override {
        if (depth_ > 0) createAutoreleased<Chain>(depth_ - 1);
    }

private:
    int depth_ = 0;
};

TEST(Ref, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    AutoreleasePool& pool = AutoreleasePool::current();
    pool.clear();
    createAutoreleased<Chain>(2);
    pool.clear();
    EXPECT_EQ(pool.size(), 1u);
    pool.clear();
    EXPECT_EQ(pool.size(), 1u);
    pool.clear();
    EXPECT_EQ(pool.size(), 0u);
}

TEST(RefPtr, RetainsWhileItHolds) {
    int deaths = 0;
    auto* object = new Counted(&deaths);  // one reference, ours
    {
        RefPtr<Counted> a = object;
        RefPtr<Counted> b = a;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        a = nullptr;
        EXPECT_EQ(object->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 0);
    object->release();
    EXPECT_EQ(deaths, 1);
}

TEST(String, HoldsItsText) {
    RefPtr<String> text = String::create("gift_ready");
    EXPECT_STREQ(text->getCString(), "gift_ready");
    EXPECT_EQ(text->length(), 10u);
    AutoreleasePool::current().clear();
    EXPECT_EQ(text->getReferenceCount(), 1u);
}

}  // namespace
}  // namespace engine
