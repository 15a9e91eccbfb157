#pragma once

// Small helpers shared by the tests of the store: a draw written as six numbers, the whole
// content of a file as bytes, and a fixture that gives each test a folder of its own.

#include "data/draw.h"
#include "data/draw_store.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace lotto::store_test {

inline Draw draw(int a, int b, int c, int d, int e, int f)
{
    return Draw{{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                 static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                 static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(f)}};
}

inline std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a fresh folder, removed after it, and `path`, where its store goes.
class StoreFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "draw-store-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        path = folder / "draws.sqlite";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The weeks of the store at `file`, opened read-only.
    std::vector<StoredWeek> weeksOf(const std::filesystem::path& file)
    {
        DrawStore::Opened opened = DrawStore::openReadOnly(file.string());
        EXPECT_TRUE(opened.store) << opened.error;
        if (!opened.store)
            return {};
        DrawStore::Read read = opened.store->readWeeks();
        EXPECT_TRUE(read.ok()) << read.error;
        return read.weeks;
    }

    std::filesystem::path folder;
    std::filesystem::path path;
};

} // namespace lotto::store_test
