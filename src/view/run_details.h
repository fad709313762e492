#pragma once
// The values behind the calls of a shown run, gathered once: each sample's Cq values per
// target as read (wells the checks removed marked), its mean Cq of target O, the PKO's dCq and
// reference range of each target, and the samples-pane texts that name a sample or target.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/target_catalogue.h"

namespace kt {

struct ReplicateCq {
    QString well;          // as the well store keyed it
    double cq = 0;         // 255 where the well had no Cq
    bool removed = false;  // a check took the well out of the analysis
};

struct CellDetails {
    QList<ReplicateCq> replicates;  // the sample's wells of the target, in store order
    std::optional<double> o_mean;   // the sample's mean Cq of target O, where it was taken
    std::optional<double> pko_dcq;  // the PKO's dCq of the target, where it was taken
    std::optional<DmoRange> range;  // the target's reference range of the PKO's dCq
};

class RunDetails {
  public:
    RunDetails() = default;
    RunDetails(const RunModel& model, const StatusPanes& panes);

    CellDetails cell(const QString& sample, const QString& target) const;

    // The samples-pane texts about `sample` on `target`, in the order appended: those that
    // name the sample and either name `target` or no target at all, and those that name
    // `target` and no sample other than the controls.
    QStringList messages_about(const QString& sample, const QString& target) const;

    // Appends those texts to the lines of a tooltip: a blank line, then the texts a blank line
    // apart; nothing when there are none.
    void append_messages_about(QStringList& lines, const QString& sample,
                               const QString& target) const;

  private:
    QHash<QString, QHash<QString, QList<ReplicateCq>>> replicates_;  // sample -> key -> wells
    QMap<QString, double> o_means_;
    QMap<QString, double> pko_dcqs_;
    QList<PaneMessage> messages_;
};

}  // namespace kt
