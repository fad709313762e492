/*
 * Names the quantities that are charted and draws their values from the controls recorded with a
 * load. The key list, the labels and the extraction build on the same three prefixes, so a value
 * is stored under the key that is later looked up.
 */
#include "qc/qc_quantities.h"

#include <QJsonArray>

#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QString PKO_CQ = u"pko_cq:"_s;
const QString PKO_DCQ = u"pko_dcq:"_s;
const QString IPC = u"ipc:"_s;

bool valid_pko(const QJsonObject& target) {
    // A missing target arrives as an empty object. no_cq must be present and false: when absent it
    // is undefined, which does not equal false, and the target is refused.
    return !target.isEmpty() && target[u"cell"_s].toString() != QC_FAILURE &&
           target[u"no_cq"_s] == QJsonValue(false) && target[u"mean_cq"_s].isDouble();
}

}  // namespace

QStringList qc_quantity_keys() {
    QStringList keys{PKO_CQ + TARGET_O};
    for (const QString& target : research_targets_ordered_list) {
        keys.append(PKO_DCQ + target);
    }
    return keys << IPC + SAMPLE_PKO << IPC + SAMPLE_NTC;
}

bool is_qc_quantity(const QString& key) {
    return qc_quantity_keys().contains(key);
}

// Expects a key from qc_quantity_keys: whatever lacks the first two prefixes is labelled as an IPC
// quantity.
QString qc_quantity_label(const QString& key) {
    if (key.startsWith(PKO_CQ)) {
        return u"PKO: Cq мишени O"_s;
    }
    if (key.startsWith(PKO_DCQ)) {
        return u"PKO: ΔCq %1"_s.arg(targets_names_for_report(key.mid(PKO_DCQ.size())));
    }
    return u"%1: Cq IPC"_s.arg(key.mid(IPC.size()));
}

QMap<QString, double> qc_values(const QJsonObject& controls) {
    QMap<QString, double> values;
    const QJsonObject pko = controls[u"pko"_s].toObject();
    const QJsonObject o = pko[TARGET_O].toObject();
    // Each dCq is measured against O, so without a valid O none of them is kept.
    if (valid_pko(o)) {
        values.insert(PKO_CQ + TARGET_O, o[u"mean_cq"_s].toDouble());
        for (const QString& target : research_targets_ordered_list) {
            const QJsonObject t = pko[target].toObject();
            if (valid_pko(t) && t[u"dcq"_s].isDouble()) {
                values.insert(PKO_DCQ + target, t[u"dcq"_s].toDouble());
            }
        }
    }
    QMap<QString, QList<double>> ipc;
    QSet<QString> without_cq;
    for (const QJsonValue& well : controls[u"ipc"_s].toArray()) {
        const QString sample = well[u"sample"_s].toString();
        if (well[u"cq"_s].isDouble()) {
            ipc[sample].append(well[u"cq"_s].toDouble());
        } else {
            without_cq.insert(sample);
        }
    }
    for (const QString& control : QC_LIST) {
        const QList<double> cqs = ipc.value(control);
        // One well without Cq drops the control's mean altogether: wells of 24 and 25 give 24.5,
        // but 24 and an empty one give nothing.
        if (!cqs.isEmpty() && !without_cq.contains(control)) {
            double sum = 0;
            for (const double cq : cqs) {
                sum += cq;
            }
            values.insert(IPC + control, sum / double(cqs.size()));
        }
    }
    return values;
}

}  // namespace kt
