/*
 * Keeps the wells in a vector, for their order, and maps each id to its position there, for
 * lookup. Every change to the vector must leave each position in the index correct.
 */
#include "model/well_store.h"

namespace kt {

// The pointer leads into the vector, so inserting or removing a well can invalidate it.
WellRecord* WellStore::find(QStringView id) {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const WellRecord* WellStore::find(QStringView id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// When the id is already stored, `sample` is ignored and the first name stays.
WellRecord& WellStore::insert_if_absent(QStringView id, QStringView sample) {
    if (WellRecord* existing = find(id)) {
        return *existing;
    }
    const QString key = id.toString();
    // Taken before the append, the size is the position that the new entry will get.
    index_.emplace(key, entries_.size());
    entries_.push_back({key, WellRecord{sample.toString(), std::nullopt, std::nullopt}});
    return entries_.back().second;
}

void WellStore::remove(const QString& id) {
    const auto it = index_.find(id);
    if (it == index_.end()) {
        return;
    }
    const std::size_t pos = it->second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    index_.erase(it);
    // Ids are plate positions, so the store stays small; reindexing the tail is cheap.
    for (std::size_t i = pos; i < entries_.size(); ++i) {
        // Each later entry has moved down by one: after removing position 1 of four, positions 2
        // and 3 become 1 and 2.
        index_.find(entries_[i].first)->second = i;
    }
}

void WellStore::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_.emplace(entries_[i].first, i);
    }
}

void WellStore::clear() {
    entries_.clear();
    index_.clear();
}

QStringList WellStore::keys() const {
    QStringList out;
    out.reserve(size());
    for (const auto& [id, record] : entries_) {
        out.append(id);
    }
    return out;
}

}  // namespace kt
