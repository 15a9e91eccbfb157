#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lotto {

// Everything besides the program's font that decides the pixels of a rendered text. The font's
// size is given in pixels, so the surface's dots per inch play no part.
struct TextCellKey
{
    // The characters drawn, Latin-1.
    std::string_view text;
    // 0xRRGGBB.
    std::uint32_t textColour = 0;
    std::uint32_t backColour = 0;
    // Device pixels per client pixel, in 1/65536ths.
    int scaledRatio = 0;
    // Where the cell's top-left corner falls inside a device pixel, in 1/65536ths: glyphs are
    // placed on the device grid, so the same text looks different at a different offset.
    int phaseX = 0;
    int phaseY = 0;
    QImage::Format format = QImage::Format_Invalid;

    bool operator==(const TextCellKey&) const = default;
};

// A text rendered once: its opaque character cells in device pixels, starting at the device
// pixel that holds the cell's top-left corner, and the cells' width in client pixels.
struct TextCell
{
    QImage pixels;
    int advance = 0;
};

// The texts the surface canvases have rendered, so that the labels a chart draws on every paint
// are shaped and rasterised once rather than on every paint. The program keeps one for all its
// windows (every text is drawn in the one program font). Bounded by the bytes of its images: the
// cells used longest ago are dropped first. Used from the UI thread only, so not thread-safe.
class TextCellCache
{
public:
    explicit TextCellCache(std::size_t byteBudget);
    TextCellCache(const TextCellCache&) = delete;
    TextCellCache& operator=(const TextCellCache&) = delete;
    // Moving keeps every stored cell where it is, so the keys' views stay valid.
    TextCellCache(TextCellCache&&) = default;
    TextCellCache& operator=(TextCellCache&&) = default;

    // The cell stored for `key`, now the most recently used, or null.
    const TextCell* find(const TextCellKey& key);
    // Stores `cell` for `key` (which must not be stored yet), dropping the least recently used
    // cells while the images exceed the budget; the new cell itself always stays. The result is
    // valid until the next insert.
    const TextCell& insert(const TextCellKey& key, TextCell cell);

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries.size(); }

private:
    struct Entry
    {
        // Owns the characters that `key.text` views; a list node never moves.
        std::string text;
        TextCellKey key;
        TextCell cell;
    };
    struct KeyHash
    {
        std::size_t operator()(const TextCellKey& key) const;
    };

    std::size_t byteBudget;
    std::size_t bytes_ = 0;
    // Most recently used first.
    std::list<Entry> entries;
    std::unordered_map<TextCellKey, std::list<Entry>::iterator, KeyHash> index;
};

} // namespace lotto
