#include "well_store.h"

namespace kt {

WellRecord* WellStore::find(const QString& id) {
    const auto it = index_.constFind(id);
    return it == index_.cend() ? nullptr : &entries_[*it].second;
}

const WellRecord* WellStore::find(const QString& id) const {
    const auto it = index_.constFind(id);
    return it == index_.cend() ? nullptr : &entries_[*it].second;
}

WellRecord& WellStore::insert_if_absent(const QString& id, const QString& sample) {
    if (WellRecord* existing = find(id)) {
        return *existing;
    }
    index_.insert(id, entries_.size());
    entries_.push_back({id, WellRecord{sample, std::nullopt, std::nullopt}});
    return entries_.back().second;
}

void WellStore::remove(const QString& id) {
    const auto it = index_.constFind(id);
    if (it == index_.cend()) {
        return;
    }
    const std::size_t pos = *it;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    index_.erase(it);
    // Ids are plate positions, so the store stays small; reindexing the tail is cheap.
    for (std::size_t i = pos; i < entries_.size(); ++i) {
        index_[entries_[i].first] = i;
    }
}

void WellStore::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_.insert(entries_[i].first, i);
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
