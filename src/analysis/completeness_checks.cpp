#include "completeness_checks.h"

#include "result_codes.h"
#include "target_catalogue.h"

namespace kt {

StageResult closing_verdict(const RunModel& model) {
    TargetSet left;
    for (const auto& [id, well] : model.d_res) {
        if (well.FAM) {
            left.insert(well.FAM->target);
        }
    }
    if (left.contains(TARGET_O) && left.size() >= 2) {
        return {SUCCESS};
    }
    return {QC_COMMON_ERROR};
}

}  // namespace kt
