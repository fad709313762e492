#pragma once
// The results as a lab information system is given them, in the CSV and in HL7: per research
// sample (in the protocols' order) its call on each research target of the run, with the
// target's codes and the numbers behind the call. Both writers read this one table.

#include <QList>
#include <QString>
#include <optional>

#include "model/run_model.h"
#include "results/lis_codes.h"

namespace kt {

struct ReplicateDcq {
    QString well;               // as the well store keyed it
    std::optional<double> dcq;  // Cq minus the sample's mean Cq of O; absent without a Cq
};

struct LisCall {
    QString key;                       // canonical target key
    QString label;                     // report label
    QString region;                    // the protocol's genomic coordinates of the target
    QString cell;                      // the cell code as printed
    std::optional<CodedValue> gene;    // HGNC
    std::optional<CodedValue> answer;  // of LOINC 69548-6; absent for "—"
    // The numbers behind the call, all absent (and no replicates) for "—": the sample's mean
    // Cq of O, the ΔCq of each replicate the call was made on (store order), the PKO's ΔCq.
    std::optional<double> o_mean;
    QList<ReplicateDcq> replicates;
    std::optional<double> pko_dcq;
};

struct LisSample {
    QString sample;  // the name exactly as read from the export
    QList<LisCall> calls;
};

// Empty unless the run's analysis succeeded.
QList<LisSample> lis_results(const RunModel& model);

// A number as both writers give it: two decimals with a point, as the results window shows.
QString lis_number(double value);

}  // namespace kt
