/*
 * Keeps rendered texts in a list ordered by last use, with a hash index from key to list node. A
 * find moves its node to the front; an insert drops nodes from the back until the new image fits
 * the budget, then puts its own at the front. List, index and byte count have to change together.
 */
#include "text_cell_cache.h"

#include <functional>
#include <utility>

namespace lotto {

std::size_t TextCellCache::KeyHash::operator()(const TextCellKey& key) const
{
    std::uint64_t hash = std::hash<std::string_view>{}(key.text);
    const std::uint64_t parts[] = {
        (std::uint64_t{key.textColour} << 32) | key.backColour,
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.scaledRatio)),
        (std::uint64_t{static_cast<std::uint32_t>(key.phaseX)} << 32) |
            static_cast<std::uint32_t>(key.phaseY),
        static_cast<std::uint64_t>(key.format),
    };
    for (const std::uint64_t part : parts)
        hash = (hash ^ part) * 0x9e3779b97f4a7c15u;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

TextCellCache::TextCellCache(std::size_t byteBudget) : byteBudget(byteBudget) {}

const TextCell* TextCellCache::find(const TextCellKey& key)
{
    const auto found = index.find(key);
    if (found == index.end())
        return nullptr;
    entries.splice(entries.begin(), entries, found->second);
    return &found->second->cell;
}

const TextCell& TextCellCache::insert(const TextCellKey& key, TextCell cell)
{
    const std::size_t cellBytes = static_cast<std::size_t>(cell.pixels.sizeInBytes());
    while (!entries.empty() && bytes_ + cellBytes > byteBudget) {
        const Entry& oldest = entries.back();
        bytes_ -= static_cast<std::size_t>(oldest.cell.pixels.sizeInBytes());
        // Erased before the node goes, because the index key views the node's text.
        index.erase(oldest.key);
        entries.pop_back();
    }
    Entry& entry = entries.emplace_front(Entry{std::string(key.text), key, std::move(cell)});
    // The caller's characters may not outlive the call, so the key is pointed at the node's own
    // copy before it is indexed.
    entry.key.text = entry.text;
    index.emplace(entry.key, entries.begin());
    bytes_ += cellBytes;
    return entry.cell;
}

} // namespace lotto
