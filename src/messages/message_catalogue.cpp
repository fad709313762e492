#include "result_codes.h"
#include "status_sink.h"

namespace kt {

void output_error_message(StatusPanes& panes, const StageResult& result) {
    // The catalogue of texts is filled in with the status-texts work.
    (void)panes;
    (void)result;
}

}  // namespace kt
