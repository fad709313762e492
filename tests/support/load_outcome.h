/*
 * Judges a load by rebuilding the expected texts with output_error_message in scratch panes and
 * comparing them with the start and the end of the real ones. The wording is therefore not
 * repeated here, and what stages wrote in between is not examined.
 */
#pragma once
// Whether a finished load_file ended in one of the three ways a load can end: the failed
// read (LAST_ERROR -1 with the texts of code 100), a stopping stage (LAST_ERROR its code),
// or the final verdict (LAST_ERROR 0 with the texts of code 200).

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "codes/result_codes.h"
#include "messages/status_sink.h"
#include "model/name_lists.h"
#include "model/run_model.h"

namespace kt::test {

// The codes with which a stage can end a load.
inline const std::set<int>& stopping_codes() {
    // A static local of an inline function is one object for the whole program, built at the first
    // call.
    static const std::set<int> codes = {
        NO_ALL_FIELDS_OR_WRONG_FILE_ERROR,
        WRONG_WELL_ID_READ_ERROR,
        WRONG_CQ_READED_ERROR,
        TARGET_NAME_EMPTY_ERROR,
        WRONG_TARGET_FOUND_ERROR,
        WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR,
        NO_CHANNEL_FOUND_ERROR,
        SAMPLE_NAME_EMPTY_ERROR,
        TOO_FEW_TARGETS_LOADED_ERROR,
        NO_NTC_PKO_FOUND_ERROR,
        NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR,
        NO_PKO_FOR_TARGET_O_ERROR,
        PURE_O_BY_IPC_ERROR,
        PURE_O_BY_NTC_ERROR,
        CPCQ_O_PKO_GT_THRESHOLD_ERROR,
        DCQ_O_PKO_GT_1_ERROR,
        QC_COMMON_ERROR,
    };
    return codes;
}

inline ::testing::AssertionResult load_ended_consistently(const RunModel& model,
                                                          const StatusPanes& panes,
                                                          const QString& path) {
    // The announcement carries the path, so the caller must pass it exactly as load_file reported
    // it.
    StatusPanes announced;
    output_error_message(announced, {.error = DATA_FILE_NAME_LOADED_INFO, .value = path});
    if (!panes.samples.startsWith(announced.samples)) {
        return ::testing::AssertionFailure() << "the file is not announced first";
    }
    // Stays empty for a stopping stage, whose own text is not rebuilt. The endsWith checks below
    // then hold for whatever the panes contain, and the load is judged by its code and by having
    // shown something.
    StatusPanes tail;
    if (model.LAST_ERROR == NOT_YET_ANALYZED) {
        output_error_message(tail, {.error = DATAFILE_LOAD_ERROR});
    } else if (model.LAST_ERROR == SUCCESS) {
        // Both lists go through the same ordering and quoting before they are compared, so the
        // order inside the set does not matter.
        const QStringList poor(model.poor_targets_set.begin(), model.poor_targets_set.end());
        output_error_message(
            tail, {.error = QC_COMMON_SUCCESS,
                   .targets = quoted_list(report_labels_in_etalon_order(model.good_targets_list)),
                   .poor = quoted_list(report_labels_in_etalon_order(poor))});
    } else if (!stopping_codes().contains(model.LAST_ERROR)) {
        return ::testing::AssertionFailure()
               << "LAST_ERROR " << model.LAST_ERROR << " cannot end a load";
    } else if (panes.samples == announced.samples && panes.qc.isEmpty()) {
        // The announcement alone does not count as an explanation: a stopped load must add text to
        // the samples pane or put some in the qc pane.
        return ::testing::AssertionFailure()
               << "the load stopped with " << model.LAST_ERROR << " but showed nothing";
    }
    if (!panes.samples.endsWith(tail.samples) || !panes.qc.endsWith(tail.qc)) {
        return ::testing::AssertionFailure()
               << "the panes do not end with the texts of LAST_ERROR " << model.LAST_ERROR << "\n"
               << panes.samples.toStdString() << "\n"
               << panes.qc.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kt::test
