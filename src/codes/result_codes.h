/*
 * Plain int constants that fit the error field of a StageResult, where a value or targets text can
 * name the well or targets concerned.
 */
#pragma once
// Result codes: the outcome of a stage, or a message for the status panes.

namespace kt {

inline constexpr int SUCCESS = 0;
inline constexpr int NOT_YET_ANALYZED = -1;

inline constexpr int DATA_FILE_NAME_LOADED_INFO = 1;
inline constexpr int NO_O_FOR_SAMPLE_FOUND = 22;
inline constexpr int NO_EGFR_FOR_SAMPLE_FOUND = 23;
inline constexpr int BAD_PKO_TARGETS_LIST = 30;
inline constexpr int PURE_O_BY_IPC_ERROR = 34;
inline constexpr int PURE_EGFR_BY_IPC_ERROR = 35;
inline constexpr int PURE_SAMPLE_TARGET_PAIR_BY_IPC = 37;
inline constexpr int NO_PKO_FOR_TARGET_O_ERROR = 38;
inline constexpr int NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR = 40;
// Raised only after all rows are read, so it lists every unknown target at once, and ahead of
// WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR.
inline constexpr int WRONG_TARGET_FOUND_ERROR = 41;
// Also covers a well's row with the wrong field count, such as a Cq of 24,5 split in two by a
// comma delimiter.
inline constexpr int WRONG_CQ_READED_ERROR = 42;
inline constexpr int NO_NTC_FOUND_ERROR = 43;
inline constexpr int NO_REPETITION_FOR_QC = 48;
inline constexpr int PURE_O_BY_NTC_ERROR = 49;
inline constexpr int PURE_EGFR_BY_NTC_ERROR = 50;
inline constexpr int PURE_SAMPLE_RESULT_BY_CPCQ_O = 51;
inline constexpr int NO_ALL_FIELDS_OR_WRONG_FILE_ERROR = 52;
inline constexpr int SAMPLE_NAME_EMPTY_ERROR = 53;
inline constexpr int TARGET_NAME_EMPTY_ERROR = 54;
inline constexpr int WRONG_WELL_ID_READ_ERROR = 55;
inline constexpr int DATA_EXCLUDED_IN_FILE_WARNING = 56;
inline constexpr int NO_CHANNEL_FOUND_ERROR = 57;
// The export reader returns this when a column position kept from an earlier marked line lies past
// the accepted header's fields, such as position 7 among 6 fields.
inline constexpr int DATAFILE_LOAD_ERROR = 100;
// The export could not be read because another program holds it open without sharing it.
inline constexpr int DATAFILE_IN_USE_ERROR = 101;
inline constexpr int CPCQ_O_PKO_GT_THRESHOLD_ERROR = 110;
inline constexpr int DCQ_O_PKO_GT_1_ERROR = 111;
inline constexpr int WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR = 114;
inline constexpr int TOO_FEW_TARGETS_LOADED_ERROR = 115;
inline constexpr int QC_COMMON_SUCCESS = 200;
inline constexpr int QC_COMMON_ERROR = 500;
inline constexpr int NO_NTC_PKO_FOUND_ERROR = 4344;

}  // namespace kt
