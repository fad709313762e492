#include "qc/journal_history_reader.h"

#include <QDateTime>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "platform/readable_file.h"
#include "qc/qc_quantities.h"
#include "results/journal_reader.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

std::optional<qint64> entry_time(const QJsonObject& entry) {
    const QDateTime time = QDateTime::fromString(entry[u"time"_s].toString(), Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time.toMSecsSinceEpoch();
}

QString run_key(const HistoryRun& run) {
    return run.sha256 + u'\n' + run.rdml_run;
}

// The runs of `runs` in `index`, the latest load of each run standing (a later one of the
// same time too).
void keep_run(HistoryRun run, std::vector<HistoryRun>& runs, QHash<QString, std::size_t>& index) {
    const QString key = run_key(run);
    const auto found = index.constFind(key);
    if (found == index.cend()) {
        index.insert(key, runs.size());
        runs.push_back(std::move(run));
    } else if (runs[*found].time_ms <= run.time_ms) {
        runs[*found] = std::move(run);
    }
}

size_t with_line(size_t digest, size_t fingerprint) {
    const std::array<size_t, 2> both{digest, fingerprint};
    return qHashBits(both.data(), sizeof(both), QHashSeed::globalSeed());
}

}  // namespace

namespace {

// What one whole entry gives the history, made on the journal reader's threads.
struct Unreadable {};
struct WithoutControls {};
using EntryFacts =
    std::variant<std::monostate, Unreadable, WithoutControls, HistoryRun, LotStart, LabLimits>;

EntryFacts facts_of(const QString& event, const QJsonObject& entry) {
    const std::optional<qint64> time = entry_time(entry);
    if (!time || event.isEmpty()) {
        return Unreadable{};
    }
    if (event == u"load") {
        const QString sha256 = entry[u"sha256"_s].toString();
        if (sha256.isEmpty()) {
            return {};  // nothing was read: not a run
        }
        if (!entry[u"controls"_s].isObject()) {
            return WithoutControls{};
        }
        const QJsonObject controls = entry[u"controls"_s].toObject();
        return HistoryRun{
            .time_ms = *time,
            .time = entry[u"time"_s].toString(),
            .file = entry[u"path"_s].toString(),
            .sha256 = sha256,
            .rdml_run = entry[u"rdml_choice"_s].toString(),
            .lot = {},
            .last_error = controls[u"passed"_s].toBool() ? 0 : controls[u"stop_code"_s].toInt(-1),
            .values = qc_values(controls)};
    }
    if (event == u"lot") {
        const QString lot = entry[u"lot"_s].toString();
        if (!lot.isEmpty()) {
            return LotStart{*time, entry[u"time"_s].toString(), lot,
                            entry[u"account"_s].toString()};
        }
    } else if (event == u"limits") {
        const double mean = entry[u"mean"_s].toDouble(NAN);
        const double sd = entry[u"sd"_s].toDouble(NAN);
        const QString quantity = entry[u"quantity"_s].toString();
        if (std::isfinite(mean) && std::isfinite(sd) && sd > 0 && is_qc_quantity(quantity)) {
            return LabLimits{entry[u"lot"_s].toString(), quantity, mean, sd,
                             entry[u"time"_s].toString()};
        }
    }
    return {};
}

}  // namespace

void JournalPart::add(const JournalLine& line) {
    if (!line.whole) {
        if (line.bytes > 0) {
            ++unreadable_lines;  // an empty line is no entry, and no damage either
        }
        return;
    }
    const auto* made = std::any_cast<EntryFacts>(&line.made);
    // A copy of what was made shares its texts and values.
    EntryFacts facts = made ? *made : facts_of(line.event, line.entry.value_or(QJsonObject()));
    if (std::holds_alternative<Unreadable>(facts)) {
        ++unreadable_lines;
    } else if (std::holds_alternative<WithoutControls>(facts)) {
        ++loads_without_controls;
    } else if (auto* run = std::get_if<HistoryRun>(&facts)) {
        keep_run(std::move(*run), runs, index);
    } else if (auto* lot = std::get_if<LotStart>(&facts)) {
        lots.append(std::move(*lot));
    } else if (auto* limit = std::get_if<LabLimits>(&facts)) {
        limits.append(std::move(*limit));
    }
}

std::optional<QString> JournalHistoryReader::read_one(const QString& path, bool* trailing) {
    *trailing = false;
    if (path_kind(path) == PathKind::missing) {
        kept_.erase(path);
        return u"%1: файл не найден"_s.arg(path);
    }
    // A FIFO or a device would block or never end: only a regular file is a journal.
    std::optional<ReadableFile> file = ReadableFile::open(path);
    if (!file) {
        kept_.erase(path);
        return u"%1: не читается как журнал"_s.arg(path);
    }
    Kept& kept = kept_[path];
    // Another file under the name, or one cut back, is read from its start. So is one that
    // only grew but whose earlier lines differ from those read: see below.
    if (!kept.whole_read || kept.identity != file->identity() || file->size() < kept.bytes) {
        kept = Kept{};
        kept.identity = file->identity();
    }
    const qint64 known = kept.lines;
    kept.whole_read = false;
    // The entries are sifted on the reader's threads: only what the history keeps reaches
    // this one.
    JournalReader reader(
        std::move(*file),
        [](const JournalLine& line, const QJsonObject& entry) {
            return std::any(facts_of(line.event, entry));
        },
        known + 1);
    size_t digest = 0;
    qint64 bytes = 0;
    qint64 lines = 0;
    bool changed = false;
    while (const JournalLine* line = reader.next()) {
        if (!line->ended) {
            changed = line->number <= known;
            *trailing = !changed;
            break;
        }
        digest = with_line(digest, line->fingerprint);
        bytes += line->bytes + 1;
        lines = line->number;
        if (line->number < known) {
            continue;
        }
        if (line->number == known) {
            changed = digest != kept.digest;
            if (changed) {
                break;
            }
            continue;
        }
        ++lines_parsed_;
        kept.part.add(*line);
    }
    if (changed || lines < known) {
        kept_.erase(path);
        return read_one(path, trailing);
    }
    kept.lines = lines;
    kept.bytes = bytes;
    kept.digest = digest;
    if (reader.failed()) {
        // What was read stands, and the operator is told it is not all; the next read starts
        // again.
        *trailing = false;
        return u"%1: журнал прочитан не до конца (ошибка чтения)"_s.arg(path);
    }
    kept.whole_read = true;
    return std::nullopt;
}

JournalHistory JournalHistoryReader::read(const QStringList& paths) {
    lines_parsed_ = 0;
    JournalHistory out;
    QHash<QString, std::size_t> index;
    for (const QString& path : paths) {
        bool trailing = false;
        if (const std::optional<QString> reason = read_one(path, &trailing)) {
            out.unreadable_journals.append(*reason);
        }
        const auto kept = kept_.find(path);
        if (kept == kept_.end()) {
            continue;
        }
        const JournalPart& part = kept->second.part;
        if (out.runs.empty()) {
            out.runs = part.runs;  // each run once already
            index = part.index;
        } else {
            for (const HistoryRun& run : part.runs) {
                keep_run(run, out.runs, index);
            }
        }
        out.lots += part.lots;
        out.limits += part.limits;
        out.loads_without_controls += part.loads_without_controls;
        // A last line not yet whole is no entry, but is not kept: its writer may finish it.
        out.unreadable_lines += part.unreadable_lines + (trailing ? 1 : 0);
    }
    std::stable_sort(
        out.runs.begin(), out.runs.end(),
        [](const HistoryRun& a, const HistoryRun& b) { return a.time_ms < b.time_ms; });
    std::stable_sort(out.lots.begin(), out.lots.end(),
                     [](const LotStart& a, const LotStart& b) { return a.time_ms < b.time_ms; });
    std::stable_sort(out.limits.begin(), out.limits.end(),
                     [](const LabLimits& a, const LabLimits& b) { return a.time < b.time; });
    // A run belongs to the lot started last before it.
    qsizetype lot = -1;
    for (HistoryRun& run : out.runs) {
        while (lot + 1 < out.lots.size() && out.lots[lot + 1].time_ms <= run.time_ms) {
            ++lot;
        }
        run.lot = lot < 0 ? QString() : out.lots[lot].lot;
    }
    return out;
}

}  // namespace kt
