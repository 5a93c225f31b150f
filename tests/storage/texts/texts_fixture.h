// A texts document in the search path, and the device language chosen through its setting.
#pragma once

#include <filesystem>

#include "tests/storage/storage_fixture.h"

class TextsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        installSample();
    }
    void installSample() const {
        std::filesystem::copy_file(TEXTS_SAMPLE, path("texts.xml"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void deviceLanguage(const char* tag) {
        engine::settings::set(engine::settings::kLanguage, tag);
    }
};
