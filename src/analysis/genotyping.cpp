#include "genotyping.h"
