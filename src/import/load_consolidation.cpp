#include "load_consolidation.h"
