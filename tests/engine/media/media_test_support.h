// Shared by the media tests: a clean engine state with the fixture folder on the search
// path, captured log lines, a temporary folder, and a renderer that records draws.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/renderer.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"

namespace engine::testing {

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::resetInstance();
        TextureCache::resetInstance();
        SpriteFrameCache::resetInstance();
        temp_ = std::filesystem::temp_directory_path() /
                ("tindra_media_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(temp_);
        FileUtils::getInstance()->setSearchPaths({MEDIA_FIXTURES "/", temp_.string() + "/"});
        setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }

    void TearDown() override {
        AutoreleasePool::current().clear();
        setLogSink(nullptr);
        SpriteFrameCache::resetInstance();
        TextureCache::resetInstance();
        FileUtils::resetInstance();
        std::filesystem::remove_all(temp_);
    }

    // Writes a file into the temporary folder and returns its full path.
    std::string writeTemp(const std::string& name, const std::string& content) {
        std::string path = (temp_ / name).string();
        FileUtils::getInstance()->writeStringToFile(content, path);
        FileUtils::getInstance()->purgeCachedEntries();
        return path;
    }

    // Log lines that mention `text`.
    int linesMentioning(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines_)
            n += line.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path temp_;
    std::vector<std::string> logLines_;
};

// Keeps every quad and triangle list drawn, with its transform.
class RecordingRenderer : public Renderer {
public:
    struct Quad {
        AffineTransform transform;
        TexturedQuad quad;
    };

    void beginFrame(Size, Color4B) override {}
    void endFrame() override {}
    void drawSolidRect(const AffineTransform&, Size, Color4B) override {}
    void drawQuad(const AffineTransform& transform, const TexturedQuad& quad) override {
        quads.push_back({transform, quad});
    }
    void drawTriangles(const AffineTransform&, const ColoredVertex*, size_t count) override {
        triangleVertices += count;
    }
    void drawText(const AffineTransform&, const TextBlock&, Color4B, RenderSlot&) override {
        ++texts;
    }

    std::vector<Quad> quads;
    size_t triangleVertices = 0;
    int texts = 0;
};

}  // namespace engine::testing
