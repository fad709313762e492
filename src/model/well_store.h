#pragma once
// The well store: well id (as written in the file) to well record, iterating in the
// order in which each well was first stored.

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kt {

// Hashes QString and QStringView alike, so maps keyed by QString can be searched with views.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(QStringView text) const noexcept { return qHash(text); }
};

// The Cq of a row without one: a very late Cq, no amplification.
inline constexpr double NO_CQ = 255.0;

struct ChannelEntry {
    QString target;  // canonical key
    double cq = 0;   // NO_CQ where the row had no Cq
};

struct WellRecord {
    QString SAMPLE;                   // sample name of the well's first stored row
    std::optional<ChannelEntry> FAM;  // channel entry "FAM"
    std::optional<ChannelEntry> VIC;  // channel entry of the second channel ("VIC")
};

class WellStore {
  public:
    using Entry = std::pair<QString, WellRecord>;

    bool contains(QStringView id) const { return index_.find(id) != index_.end(); }
    WellRecord* find(QStringView id);
    const WellRecord* find(QStringView id) const;
    // Returns the record under `id`, appending a new one (with `sample`) when there is none.
    WellRecord& insert_if_absent(QStringView id, QStringView sample);
    void remove(const QString& id);
    // Removes every well for which `pred(record)` holds, keeping the order of the rest.
    template <typename Pred>
    void remove_if(Pred pred) {
        const auto removed = std::remove_if(entries_.begin(), entries_.end(),
                                            [&pred](const Entry& e) { return pred(e.second); });
        if (removed != entries_.end()) {
            entries_.erase(removed, entries_.end());
            reindex();
        }
    }
    void clear();

    // A copy of the ids in store order, for walks that remove wells.
    QStringList keys() const;
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    void reindex();

    std::vector<Entry> entries_;
    std::unordered_map<QString, std::size_t, TextHash, std::equal_to<>> index_;
};

}  // namespace kt
