#include "completeness_checks.h"
