#include "control_checks.h"
